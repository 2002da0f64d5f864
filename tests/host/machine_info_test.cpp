/*
 * Checks the key=value text built from a machine description and the description gathered from the
 * running system. The first test fills the struct by hand and parses the text back with splitMap,
 * so a separator left inside a value would show as a wrong field. The second sets locale variables
 * and reads the language.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "ScopedEnv.h"
#include "host/MachineInfo.h"
#include "zul/StringSplit.h"

namespace {

TEST(MachineInfo, ValuesCannotBreakTheKeyValueList) {
  host::MachineInfo info;
  info.name = "station";
  info.language = "ja";
  info.os = "Linux 6.1=x";
  // Comma, newline and "=" each become one blank, so "Maker, Inc." returns with two blanks: the
  // replaced comma and the one that followed it.
  info.hardware = "Maker, Inc.\nModel=7";
  info.version = "1.0,beta";
  info.screenWidth = 1920;
  info.screenHeight = 1080;
  const auto fields = zul::util::splitMap(host::appInfoText(info));
  const std::map<std::string, std::string> expected = {
      {"vadu_name", "station"},   {"vadu_lang", "ja"},
      {"vadu_os", "Linux 6.1 x"}, {"vadu_hard", "Maker  Inc. Model 7"},
      {"vadu_ver", "1.0 beta"},   {"vadu_scw", "1920"},
      {"vadu_sch", "1080"}};
  EXPECT_EQ(fields, expected);
}

TEST(MachineInfo, LanguageComesFromTheLocale) {
  struct Case {
    const char* all;
    const char* lang;
    const char* expected;
  };
  // LC_ALL wins over LANG, but "C" names no language and is passed over, so the third case gives
  // "ja"; with nothing usable the answer is "en".
  const Case cases[] = {{nullptr, "de_DE.UTF-8", "de"},
                        {"pt_BR@euro", "de_DE.UTF-8", "pt"},
                        {"C", "ja_JP.UTF-8", "ja"},
                        {nullptr, "C.UTF-8", "en"},
                        {nullptr, nullptr, "en"}};
  for (const Case& c : cases) {
    hosttest::ScopedEnv env;
    env.set("LC_ALL", c.all);
    // Keeps a value from the tester's own session from deciding the language.
    env.set("LC_MESSAGES", nullptr);
    env.set("LANG", c.lang);
    const host::MachineInfo info = host::collectMachineInfo("station", "1.0", 800, 600);
    EXPECT_EQ(info.language, c.expected) << (c.all ? c.all : "-") << " " << (c.lang ? c.lang : "-");
    EXPECT_FALSE(info.os.empty());
    EXPECT_FALSE(info.hardware.empty());
  }
}

}  // namespace
