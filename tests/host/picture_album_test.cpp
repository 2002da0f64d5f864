/*
 * Checks how a picture file is copied into an album folder and how the user's pictures folder is
 * found. The copies are compared byte for byte with the source, and the album is counted
 * afterwards to catch leftovers. The folder lookup runs with its own HOME and XDG_CONFIG_HOME,
 * first without and then with a user-dirs file.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "ScopedEnv.h"
#include "host/PictureAlbum.h"
#include "support/Files.h"
#include "support/StationTest.h"

namespace {

using stationtest::readAll;
using stationtest::writeAll;

namespace fs = std::filesystem;

TEST(PictureAlbum, CopiesArriveWholeUnderFreshNames) {
  const std::string root = stationtest::writableDir();
  // The explicit length 16 keeps the zero bytes; built from the bare literal, the string would end
  // after the 8 signature bytes.
  const std::string picture =
      std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16) + std::string(5000, 'x');
  writeAll(root + "shot.PNG", picture);
  const std::string album = root + "Pictures/Station";  // not there yet

  const std::string first = host::savePictureCopy(root + "shot.PNG", album);
  // The same source again, with a trailing slash on the album: the folder must be the same and the
  // name a new one.
  const std::string second = host::savePictureCopy(root + "shot.PNG", album + "/");
  ASSERT_FALSE(first.empty());
  ASSERT_FALSE(second.empty());
  EXPECT_NE(first, second);
  for (const std::string& saved : {first, second}) {
    EXPECT_EQ(fs::path(saved).parent_path(), fs::path(album));
    EXPECT_EQ(fs::path(saved).extension(), ".png");
    // rfind with position 0 can match only at the start, so this tests the prefix.
    EXPECT_EQ(fs::path(saved).filename().string().rfind("station-", 0), 0u);
    EXPECT_EQ(readAll(saved), picture);
  }
  EXPECT_EQ(std::distance(fs::directory_iterator(album), fs::directory_iterator()),
            2);  // no temporary left
}

TEST(PictureAlbum, NothingIsSavedFromWhatIsNoReadablePicture) {
  const std::string root = stationtest::writableDir();
  fs::create_directory(root + "folder.png");
  for (const std::string& source : {root + "missing.png", root + "folder.png", std::string()})
    EXPECT_EQ(host::savePictureCopy(source, root + "album"), "") << source;
  // Passes when the album was never made and also when it was made but holds nothing.
  EXPECT_FALSE(fs::exists(root + "album") && !fs::is_empty(root + "album"));
}

TEST(PictureAlbum, PicturesFolderFollowsTheUserDirsFile) {
  const std::string root = stationtest::writableDir();
  hosttest::ScopedEnv env;
  env.set("HOME", (root + "home").c_str());
  env.set("XDG_CONFIG_HOME", (root + "config").c_str());
  EXPECT_EQ(host::userPicturesDir(), root + "home/Pictures");
  fs::create_directories(root + "config");
  // The comment and the desktop entry must be skipped, and $HOME replaced by the HOME set above.
  writeAll(root + "config/user-dirs.dirs",
           "# written by the desktop\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
           "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n");
  EXPECT_EQ(host::userPicturesDir(), root + "home/Bilder");
}

}  // namespace
