/// @file The host's --log-level option: each level by name, and a bad or missing value refused.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/Options.h"

namespace {

// The program name goes in before any pointer is taken, since inserting moves the strings. The
// pointers lead into args, which lives until the call returns.
bool parse(std::vector<std::string> args, host::Options& options, std::string& error) {
  args.insert(args.begin(), "station");
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  return host::parseOptions(static_cast<int>(argv.size()), argv.data(), options, error);
}

TEST(LogLevelOption, NamesALevelOrIsRefused) {
  struct Case {
    std::vector<std::string> args;
    bool ok;
    engine::LogLevel level;
  };
  // Names are matched in lower case only, so "DEBUG" is refused. The level in a refused row is not
  // compared.
  const Case cases[] = {
      {{"--log-level", "debug"}, true, engine::LogLevel::Debug},
      {{"--log-level", "info"}, true, engine::LogLevel::Info},
      {{"--log-level", "warning"}, true, engine::LogLevel::Warning},
      {{"--log-level", "error"}, true, engine::LogLevel::Error},
      {{"--log-level", "DEBUG"}, false, engine::LogLevel::Info},
      {{"--log-level"}, false, engine::LogLevel::Info},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.size() > 1 ? c.args[1] : "no value");
    host::Options options;
    std::string error;
    EXPECT_EQ(parse(c.args, options, error), c.ok);
    EXPECT_EQ(options.hasLogLevel, c.ok);
    if (c.ok) {
      EXPECT_EQ(options.logLevel, c.level);
    } else {
      // The message has to name the option, so the user can tell which argument was refused.
      EXPECT_NE(error.find("--log-level"), std::string::npos);
    }
  }
  // An unrelated option must leave the flag unset, so that a level not asked for can be told from
  // one that was.
  host::Options plain;
  std::string error;
  EXPECT_TRUE(parse({"--headless"}, plain, error));
  EXPECT_FALSE(plain.hasLogLevel);
}

}  // namespace
