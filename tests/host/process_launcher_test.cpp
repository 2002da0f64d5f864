/*
 * Checks that a started program gets its arguments unchanged, using touch so that the argument
 * shows up as a file name, and that a missing program is reported to the caller.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <filesystem>
#include <string>
#include <vector>

#include "host/ProcessLauncher.h"
#include "support/StationTest.h"

namespace {

std::vector<std::string> namesIn(const std::string& dir) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir))
    names.push_back(entry.path().filename());
  return names;
}

TEST(ProcessLauncher, EachArgumentArrivesWholeWithNoShellBetween) {
  const std::string dir = stationtest::writableDir();
  // A shell would split this at the blanks and the ";", and run the "$(...)" and the backquotes.
  const std::string name = "a b;touch c $(touch d) `touch e` 'f' \"g\" *";
  const pid_t pid = host::startProcess("touch", {dir + name});
  ASSERT_GT(pid, 0);
  int status = -1;
  // The folder may be read only after touch has ended; before that the file might not exist yet.
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  // Exactly one entry with the full name: a split argument or a run command would leave other
  // files.
  EXPECT_EQ(namesIn(dir), std::vector<std::string>{name});
}

TEST(ProcessLauncher, AMissingProgramIsReportedAsNotStarted) {
  EXPECT_EQ(host::startProcess("station-no-such-program", {"x"}), -1);
  EXPECT_FALSE(host::launchDetached("station-no-such-program", {"x"}));
}

}  // namespace
