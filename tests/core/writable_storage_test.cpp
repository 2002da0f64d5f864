/*
 * Checks how the writable folder is chosen and how folders are created in it, against the real
 * file system and process environment. The tests change process-wide state (environment variables,
 * the path override, the umask) and put it back before they end, since later tests rely on the
 * same writable folder.
 */
#include "core/WritableStorage.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <string>

#include "core/FileObject.h"
#include "support/StationTest.h"

namespace {

// Gives 0 for a missing path and for anything that is not a folder, so a nonzero result also
// proves that the folder exists.
mode_t modeOf(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) ? st.st_mode & 07777 : 0;
}

TEST(WritableStorage, DefaultFollowsTheEnvironment) {
  EXPECT_EQ(core::writablePath(), stationtest::writableDir());
  EXPECT_TRUE(core::FileObject().save("probe", "x", 1));
  struct stat st {};
  EXPECT_EQ(::stat((stationtest::writableDir() + "probe").c_str(), &st), 0);

  // Copied into a string because the pointer from getenv may not survive the unsetenv and setenv
  // calls below. The variable has to be set at this point.
  const std::string saved = std::getenv("STATION_WRITABLE");
  const char* xdg = std::getenv("XDG_DATA_HOME");
  const std::string savedXdg = xdg ? xdg : "";
  ::unsetenv("STATION_WRITABLE");
  ::setenv("XDG_DATA_HOME", (stationtest::writableDir() + "xdg").c_str(), 1);
  EXPECT_EQ(core::writablePath(), stationtest::writableDir() + "xdg/station/");
  EXPECT_NE(modeOf(stationtest::writableDir() + "xdg/station"), 0u);
  ::setenv("STATION_WRITABLE", saved.c_str(), 1);
  // The pointer is only tested for null here, which tells a variable that was unset from one set
  // to an empty value.
  if (xdg)
    ::setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
  else
    ::unsetenv("XDG_DATA_HOME");
}

TEST(WritableStorage, SettingOverridesTheDefaultUntilCleared) {
  core::setWritablePath(stationtest::writableDir() + "elsewhere");
  EXPECT_EQ(core::writablePath(), stationtest::writableDir() + "elsewhere/");
  core::setWritablePath("");
  EXPECT_EQ(core::writablePath(), stationtest::writableDir());
}

TEST(WritableStorage, FoldersAre0755UnderTheUmaskWhichStaysAsItWas) {
  struct Case {
    mode_t umask;
    mode_t expected;
  };
  // The mask is taken off 0755: 0755 & ~077 leaves 0700. The folder names end in the decimal
  // value, m0 and m63, so the cases don't share a folder.
  for (const Case c : {Case{0, 0755}, Case{077, 0700}}) {
    const mode_t before = ::umask(c.umask);
    const std::string top = stationtest::writableDir() + "m" + std::to_string(c.umask);
    EXPECT_TRUE(core::makeDirectories(top + "/a/b/"));
    // umask returns the mask it replaces, so this one call restores the old mask and shows that
    // makeDirectories left the case's mask in place.
    EXPECT_EQ(::umask(before), c.umask);
    EXPECT_EQ(modeOf(top), c.expected);
    EXPECT_EQ(modeOf(top + "/a/b"), c.expected);
  }
  EXPECT_TRUE(core::makeDirectories(stationtest::writableDir()));
  EXPECT_FALSE(core::makeDirectories(""));
  // A plain file in the middle of the path cannot hold a folder, so creation must fail.
  ASSERT_TRUE(core::FileObject().save("plain", "x", 1));
  EXPECT_FALSE(core::makeDirectories(stationtest::writableDir() + "plain/sub"));
}

}  // namespace
