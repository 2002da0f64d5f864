/*
 * Runs the file helpers against real files in the test's writable folder and confirms results with
 * stat and plain streams where it can. Two path conventions meet here: makeDir, save and open take
 * paths relative to the writable folder, while getFileSize, getList and remove are given full
 * ones.
 */
#include "gc/File.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/Files.h"
#include "support/StationTest.h"

namespace {

using stationtest::readAll;

using Strings = std::vector<std::string>;

std::string root() { return stationtest::writableDir(); }

bool isFolder(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Directory listings come in no fixed order, so they are sorted before being compared.
Strings sorted(Strings list) {
  std::sort(list.begin(), list.end());
  return list;
}

TEST(GcFile, MonsSplitKeepsInnerEmptyPieces) {
  struct Case {
    const char* text;
    const char* delimiters;
    Strings pieces;
  };
  // Each delimiter character closes a piece, even an empty one, and the rest is added only if it
  // is not empty. So "/" gives one empty piece, "" gives none, and the final slash of "a/b//c/"
  // adds nothing.
  const Case cases[] = {
      {"a/b//c/", "/", {"a", "b", "", "c"}},
      {"/a", "/", {"", "a"}},
      {"a\\b/c", "\\/", {"a", "b", "c"}},
      {"", "/", {}},
      {"abc", "", {"abc"}},
      {"/", "/", {""}},
  };
  for (const Case& c : cases) EXPECT_EQ(gc::monsSplit(c.text, c.delimiters), c.pieces) << c.text;
}

TEST(GcFile, MakeDirCreatesEachLevelAndSkipsDottedOnes) {
  // With no mask, the 0755 checked below is the mode makeDir asked for; a usual mask of 022 would
  // turn 0777 into the same value.
  const mode_t before = ::umask(0);
  gc::File::makeDir("gamesys/cash/");
  gc::File::makeDir("data/v1.2/sub/file.bin");
  // Restores the old mask and, through the value returned, checks that makeDir left the mask at 0.
  EXPECT_EQ(::umask(before), 0u);
  EXPECT_TRUE(isFolder(root() + "gamesys/cash"));
  // "v1.2" is left out of the path itself, so "sub" lands directly under "data".
  EXPECT_TRUE(isFolder(root() + "data/sub"));
  EXPECT_FALSE(isFolder(root() + "data/v1.2"));
  EXPECT_FALSE(isFolder(root() + "data/sub/file.bin"));
  struct stat st {};
  ASSERT_EQ(::stat((root() + "gamesys/cash").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0755u);
}

TEST(GcFile, SaveAndOpenWorkBelowTheWritablePath) {
  gc::File::makeDir("gamesys/cash/");
  EXPECT_TRUE(gc::File::save("gamesys/cash/0000.tmp", "picture", 7));
  EXPECT_EQ(readAll(root() + "gamesys/cash/0000.tmp"), "picture");
  EXPECT_EQ(gc::File::getFileSize(root() + "gamesys/cash/0000.tmp"), 7);
  EXPECT_EQ(gc::File::getFileSize(root() + "gamesys/cash/none.tmp"), -1);
  // Saving zero bytes reports failure, even though the folder exists.
  EXPECT_FALSE(gc::File::save("gamesys/cash/0001.tmp", "", 0));
  EXPECT_FALSE(gc::File::save("no/folder/0002.tmp", "x", 1));
  EXPECT_FALSE(isFolder(root() + "no"));
  std::FILE* file = gc::File::open("gamesys/cash/0000.tmp", "rb");
  ASSERT_NE(file, nullptr);
  std::fclose(file);
  EXPECT_EQ(gc::File::open("no/folder/x", "wb"), nullptr);
}

TEST(GcFile, ListingsAndRemovalByName) {
  // The folder's own path contains the pattern, which must not match every file in it.
  const std::string dir = root() + "x.tmp/";
  ASSERT_EQ(::mkdir(dir.c_str(), 0755), 0);
  ASSERT_EQ(::mkdir((dir + "sub").c_str(), 0755), 0);
  for (const char* name : {"0000.tmp", "0001.tmp", "index.dat", "sub/0002.tmp"})
    std::ofstream(dir + name) << "x";
  Strings all;
  gc::File::getList(dir, false, all);
  EXPECT_EQ(sorted(all), (Strings{dir + "0000.tmp", dir + "0001.tmp", dir + "index.dat"}));
  Strings deep;
  gc::File::getList(dir, true, deep);
  // Four files: the folder "sub" is searched but not listed itself.
  EXPECT_EQ(deep.size(), 4u);
  EXPECT_NE(std::find(deep.begin(), deep.end(), dir + "sub/0002.tmp"), deep.end());
  Strings names;
  // The overload with a pattern returns bare names, even for files found in subfolders.
  gc::File::getList(dir, ".tmp", true, names);
  EXPECT_EQ(sorted(names), (Strings{"0000.tmp", "0001.tmp", "0002.tmp"}));
  Strings missing{"kept"};
  gc::File::getList(root() + "missing/", true, missing);
  gc::File::getList(root() + "missing/", "", true, missing);
  EXPECT_EQ(missing, Strings{"kept"});

  // Removal stays at the top level, so the matching file in "sub" survives; an empty pattern, used
  // further down, matches each file there.
  gc::File::remove(dir, ".tmp");
  Strings left;
  gc::File::getList(dir, true, left);
  EXPECT_EQ(sorted(left), (Strings{dir + "index.dat", dir + "sub/0002.tmp"}));
  gc::File::remove(dir, "");
  left.clear();
  gc::File::getList(dir, true, left);
  EXPECT_EQ(left, Strings{dir + "sub/0002.tmp"});
}

TEST(GcFile, PathsAndGlobals) {
  EXPECT_EQ(gc::File::GC_TMP, "tmp/");
  EXPECT_EQ(gc::File::GC_DL_DIR, "dl/");
  EXPECT_EQ(gc::File::GC_DL_LOCAL_DIR, "");
  EXPECT_EQ(gc::File::getDlPath("data/system.bin"), "data/system.bin");
  EXPECT_EQ(gc::File::getCachePath("gamesys/cash/0000.tmp"), root() + "gamesys/cash/0000.tmp");
}

}  // namespace
