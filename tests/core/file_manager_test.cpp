/*
 * Runs core::FileManager against real files in the test folder and checks its path handling, its
 * file operations and the prefs it holds in memory. FileObject and PrefsFile act as a second way
 * to the same files, so a test can compare what the manager answers with what the disk holds.
 * Changes to prefs reach the disk through flashPrefs.
 */
#include "core/FileManager.h"

#include <gtest/gtest.h>

#include <string>

#include "core/PrefsFile.h"
#include "support/StationTest.h"

namespace {

std::string root() { return stationtest::writableDir(); }

TEST(FileManager, FileOperationsFollowTheCurrentFolder) {
  core::FileManager files;
  EXPECT_TRUE(files.init());
  EXPECT_EQ(files.getLocalPath(), root());
  EXPECT_EQ(files.getCurrentPath(), root());
  files.changeExternalCurrent();
  EXPECT_EQ(files.getCurrentPath(), root());
  EXPECT_EQ(files.getExternalPath(), "");

  files.createDir("data/sub/");
  ASSERT_TRUE(core::FileObject(root()).save("data/sub/a.txt", "abc", 3));
  EXPECT_TRUE(files.isEntity("data/sub/a.txt"));
  EXPECT_FALSE(files.isEntity("data/sub/b.txt"));
  core::SharedBuffer text = files.loadFile("data/sub/a.txt");
  ASSERT_TRUE(text);
  // Comparing as a C string relies on a zero after the three loaded bytes; save was given none.
  EXPECT_STREQ(reinterpret_cast<const char*>(text.get()), "abc");
  EXPECT_TRUE(files.deleteFile("data/sub/a.txt"));
  EXPECT_FALSE(files.deleteFile("data/sub/a.txt"));
  ASSERT_TRUE(core::FileObject(root()).save("data/sub/c.txt", "c", 1));
  // The count is of files: c.txt is one, and the folder sub adds nothing.
  EXPECT_EQ(files.deleteDir("data"), 1);
  EXPECT_FALSE(files.isEntity("data"));
  EXPECT_EQ(files.deleteDir("data"), 0);
}

TEST(FileManager, PrefsStayInMemoryUntilFlashed) {
  core::PrefsFile existing;
  existing.create("hrut.syf");
  existing.setData("flag", 3);
  ASSERT_TRUE(existing.save());

  core::FileManager files;
  files.init();
  EXPECT_EQ(files.getPrefsData<int>("hrut.syf", "flag"), 3);
  files.setPrefsData("hrut.syf", "flag", 4);
  files.setPrefsData("hrut.syf", "name", "駅");
  EXPECT_EQ(files.getPrefsData<int>("hrut.syf", "flag"), 4);
  core::PrefsFile onDisk;
  ASSERT_TRUE(onDisk.load("hrut.syf"));
  // The manager already answers 4 while the disk still says 3.
  EXPECT_EQ(onDisk.getData("flag", 0), 3);

  EXPECT_TRUE(files.flashPrefs("hrut.syf"));
  ASSERT_TRUE(onDisk.load("hrut.syf"));
  EXPECT_EQ(onDisk.getData("flag", 0), 4);
  EXPECT_EQ(onDisk.getData("name", std::string()), "駅");

  std::string name;
  files.getPrefsData2<std::string>(name, "hrut.syf", "name");
  EXPECT_EQ(name, "駅");
  // Starts at 0, so 0.5 can come only from the default.
  double ratio = 0;
  files.getPrefsData2(ratio, "hrut.syf", "ratio", 0.5);
  EXPECT_EQ(ratio, 0.5);
}

TEST(FileManager, UnknownPrefsFileGivesDefaultsAndFlashesAsHeaderOnly) {
  core::FileManager files;
  files.init();
  files.changeLocalCurrent();
  EXPECT_EQ(files.getPrefsData<int>("new.evf", "x"), 0);
  EXPECT_EQ(files.getPrefsData<const char*>("new.evf", "x"), nullptr);
  EXPECT_EQ(files.getPrefsData("new.evf", "x", 7L), 7L);
  // Asking with a default of 7 must not store the 7, or the flash below would write an entry
  // nobody set.
  EXPECT_FALSE(files.hasPrefsData("new.evf", "x"));
  EXPECT_FALSE(files.isEntity("new.evf"));
  EXPECT_TRUE(files.flashPrefs("new.evf"));
  core::PrefsFile onDisk;
  EXPECT_TRUE(onDisk.load("new.evf"));
  EXPECT_TRUE(onDisk.getMap().empty());
}

}  // namespace
