#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cwchar>
#include <string>

#include "ScopedEnv.h"
#include "host/TextLocale.h"

namespace {

/// Puts the process's locale back to the C library's default after each test.
class TextLocale : public ::testing::Test {
 protected:
  void TearDown() override { std::setlocale(LC_ALL, "C"); }
};

TEST_F(TextLocale, TypedUmlautsSurviveAPlainCEnvironment) {
  for (const char* environment : {"C", "POSIX", ""}) {
    SCOPED_TRACE(environment);
    hosttest::ScopedEnv env;
    env.set("LC_ALL", environment);
    env.set("LC_CTYPE", environment);
    env.set("LANG", environment);
    env.set("LC_NUMERIC", nullptr);
    std::setlocale(LC_ALL, "C");
    EXPECT_FALSE(host::useUtf8TextLocale().empty());
    // "ü" as the input method hands it over: two bytes, one character.
    const char umlaut[] = "\xC3\xBC";
    auto decodesUmlaut = [&] {
      std::mbstate_t state{};
      wchar_t decoded = 0;
      return std::mbrtowc(&decoded, umlaut, 2, &state) == 2u && decoded == L'\u00FC';
    };
    EXPECT_TRUE(decodesUmlaut());
    // The window system opens its input method from the environment's locale, all of it.
    std::setlocale(LC_ALL, "");
    EXPECT_TRUE(decodesUmlaut());
    EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
  }
}

TEST_F(TextLocale, DecimalsKeepTheirPoint) {
  hosttest::ScopedEnv env;
  env.set("LC_ALL", nullptr);
  env.set("LC_NUMERIC", "de_DE.UTF-8");
  env.set("LANG", "de_DE.UTF-8");
  (void)host::useUtf8TextLocale();  // whether that locale is installed or not
  EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
  char printed[16];
  std::snprintf(printed, sizeof printed, "%.1f", 2.5);
  EXPECT_STREQ(printed, "2.5");
}

}  // namespace
