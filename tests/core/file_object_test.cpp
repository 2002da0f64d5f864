/*
 * Checks core::FileObject on real files: the scrambled format, loading, saving through a temporary
 * file, and removing, copying and moving files and folders. Most tests act through FileObject and
 * then look at the disk with readAll, exists or a folder listing, so that an error shared by its
 * reading and writing cannot hide itself. A scrambled file is made by openFile, then encryption,
 * then one or more writes, then closeFile. Its layout is a length byte, three check bytes, the
 * key, and the data with the key added to it.
 */
#include "core/FileObject.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <algorithm>
#include <cstdlib>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/DirectoryListing.h"
#include "support/FileSizeLimit.h"
#include "support/Files.h"
#include "support/StationTest.h"

namespace {

using stationtest::exists;
using stationtest::readAll;
using stationtest::writeAll;

std::string root() { return stationtest::writableDir(); }

// Gives full paths in whatever order the folder yields them; a test that expects several must sort
// them first.
std::vector<std::string> filesIn(const std::string& dir) {
  std::vector<std::string> files;
  core::listFiles(dir, false, files);
  return files;
}

// Writes text as a scrambled file in the given pieces, each through its own copy.
void writeScrambled(const std::string& path, const std::vector<std::string>& pieces) {
  core::FileObject file(root());
  ASSERT_TRUE(file.openFile(path, "wb"));
  ASSERT_TRUE(file.encryption());
  // Taken by value because write scrambles the buffer it is given. It returns 1 on success.
  for (std::string piece : pieces) ASSERT_EQ(file.write(piece.data(), int(piece.size())), 1);
  EXPECT_EQ(file.closeFile(), 0);
}

// Stops at the first zero byte, which cuts off the zero tail that an unscrambled buffer carries.
// The size handed back still counts that tail.
std::string loadText(const std::string& path, int* size = nullptr) {
  int got = 0;
  core::SharedBuffer buffer = core::FileObject(root()).load(path, got);
  if (size) *size = got;
  return buffer ? std::string(reinterpret_cast<const char*>(buffer.get())) : std::string();
}

TEST(FileObject, ScrambledFileHasTheHeaderAndKeyedData) {
  const std::string plain = "money=1200\nday=3\n";
  writeScrambled("a.sys", {plain});
  const std::string raw = readAll(root() + "a.sys");
  // Guards the indexing below: 4 fixed bytes and a key of at least 50 put offsets 14, 24 and 34
  // inside the file.
  ASSERT_GE(raw.size(), 4u + 50u);
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(raw[i]); };
  const unsigned length = byte(0);
  EXPECT_GE(length, 50u);
  ASSERT_EQ(raw.size(), 4 + length + plain.size());
  // The key starts at offset 4, so the three check bytes repeat its bytes 10, 20 and 30.
  EXPECT_EQ(byte(1), byte(14));
  EXPECT_EQ(byte(2), byte(24));
  EXPECT_EQ(byte(3), byte(34));
  for (std::size_t i = 0; i < plain.size(); ++i) {
    const unsigned key = byte(4 + i % length);
    // The sum wraps at 256: 'm' is 109, and with a key byte of 200 the total of 309 is stored as
    // 53. These 17 characters fit within the key, so its restart is left to the next test.
    EXPECT_EQ(byte(4 + length + i), (static_cast<unsigned char>(plain[i]) + key) % 256) << i;
  }
  int size = 0;
  EXPECT_EQ(loadText("a.sys", &size), plain);
  EXPECT_EQ(size, static_cast<int>(raw.size()));  // the stored size, not the plain length
}

TEST(FileObject, FileWrittenInPiecesReadsAsOneWrittenWhole) {
  // Comes to 470 characters, while a key length held in one byte cannot pass 255, so the key has
  // to start over at least once.
  std::string text;
  for (int i = 0; i < 40; ++i)
    text += "key" + std::to_string(i) + "=value\n";  // longer than any key
  writeScrambled("whole.hru", {text});
  // The pieces are 7, 300 and 163 characters. The place in the key must carry over from one write
  // to the next; starting it afresh at character 7 would garble the rest.
  writeScrambled("pieces.hru", {text.substr(0, 7), text.substr(7, 300), text.substr(307)});
  EXPECT_EQ(loadText("whole.hru"), text);
  EXPECT_EQ(loadText("pieces.hru"), text);
}

TEST(FileObject, WriteScramblesTheCallersBufferButPlainObjectsDoNot) {
  core::FileObject scrambling(root());
  ASSERT_TRUE(scrambling.openFile("s.bin", "wb"));
  ASSERT_TRUE(scrambling.encryption());
  std::string bytes(64, 'x');
  ASSERT_EQ(scrambling.write(bytes.data(), int(bytes.size())), 1);
  EXPECT_NE(bytes, std::string(64, 'x'));

  core::FileObject plain(root());
  ASSERT_TRUE(plain.openFile("p.bin", "wb"));
  std::string text = "x=1\n";
  ASSERT_EQ(plain.write(text.data(), int(text.size())), 1);
  // Writing zero bytes returns 0, not the 1 of a successful write.
  EXPECT_EQ(plain.write(text.data(), 0), 0);
  plain.closeFile();
  EXPECT_EQ(text, "x=1\n");
  EXPECT_EQ(readAll(root() + "p.bin"), "x=1\n");
}

TEST(FileObject, LoadResults) {
  // A plain file that passes the header test yet is shorter than its own key.
  std::string damaged(60, 'a');
  // Claims a key of 200 bytes, thus a 204-byte header, in a file of 60. The check bytes agree
  // because all the others are 'a', so load has to notice the length and return the bytes
  // untouched.
  damaged[0] = char(200);
  writeAll(root() + "damaged", damaged);
  writeAll(root() + "empty", "");
  writeAll(root() + "plain", "a=1\nb=2\n");
  writeScrambled("nodata", {});
  const int headerOnly = static_cast<int>(readAll(root() + "nodata").size());

  struct Case {
    const char* path;
    bool hasBuffer;
    int size;
    std::string bytes;  // the first `size` bytes of the buffer
  };
  // A missing file gives -1 and an empty one 0, both without a buffer. A header with no data does
  // give a buffer, all zeros and as long as the stored file.
  const Case cases[] = {
      {"missing", false, -1, ""},
      {"empty", false, 0, ""},
      {"plain", true, 8, "a=1\nb=2\n"},
      {"damaged", true, 60, damaged},
      {"nodata", true, headerOnly, std::string(std::size_t(headerOnly), '\0')},
  };
  for (const Case& c : cases) {
    // Starts at a value no case expects, so a load that leaves it unset fails.
    int size = 99;
    core::SharedBuffer buffer = core::FileObject(root()).load(c.path, size);
    EXPECT_EQ(size, c.size) << c.path;
    ASSERT_EQ(buffer != nullptr, c.hasBuffer) << c.path;
    if (!buffer) continue;
    EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer.get()), std::size_t(size)), c.bytes)
        << c.path;
    // The byte after the last one must be readable and zero, which is what lets callers treat the
    // buffer as a C string.
    EXPECT_EQ(buffer[std::size_t(size)], 0) << c.path;
  }
}

TEST(FileObject, RawLoadNeverUnscrambles) {
  writeScrambled("st000.pap", {"points"});
  const std::string raw = readAll(root() + "st000.pap");
  int size = 0;
  core::SharedBuffer buffer = core::FileObject(root()).loadRaw("st000.pap", size);
  ASSERT_TRUE(buffer);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer.get()), std::size_t(size)), raw);
}

TEST(FileObject, SaveReplacesTheFileWholeOrNotAtAll) {
  core::FileObject file(root());
  EXPECT_TRUE(file.save("dir/save.bin", "old", 3));
  EXPECT_EQ(readAll(root() + "dir/save.bin"), "old");
  {
    const std::string big(64 * 1024, 'n');
    // Makes the 64 KiB save fail partway. The inner scope ends the limit before the checks that
    // follow.
    stationtest::FileSizeLimit limit(4096);
    EXPECT_FALSE(file.save("dir/save.bin", big.data(), int(big.size())));
  }
  EXPECT_EQ(readAll(root() + "dir/save.bin"), "old");
  EXPECT_EQ(filesIn(root() + "dir/"), std::vector<std::string>{root() + "dir/save.bin"});

  // Saving zero bytes returns false yet still empties the file, so a false result does not by
  // itself mean that the old content is there.
  EXPECT_FALSE(file.save("dir/save.bin", "", 0));
  EXPECT_TRUE(exists(root() + "dir/save.bin"));
  EXPECT_EQ(readAll(root() + "dir/save.bin"), "");
}

TEST(FileObject, UncommittedTemporaryLeavesNothingBehind) {
  writeAll(root() + "hrut.sys", "old");
  {
    core::FileObject file(root());
    // The block ends without a commit, so the destructor has to remove the temporary file.
    ASSERT_TRUE(file.openTemporary("hrut.sys"));
    std::string text = "new";
    file.write(text.data(), 3);
  }
  EXPECT_EQ(readAll(root() + "hrut.sys"), "old");
  EXPECT_EQ(filesIn(root()), std::vector<std::string>{root() + "hrut.sys"});
}

TEST(FileObject, TemporariesOfKilledSavesGoAtTheNextSaveAndSavesAreNotPrivate) {
  // Saves killed after their temporary file was written and before the rename.
  for (int i = 0; i < 3; ++i) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      core::FileObject file(root());
      char text[] = "half";
      if (file.openTemporary("dir/hrut.sys")) (void)file.write(text, 4);
      // Ends the child at once, without running the destructor of file, which would have cleaned
      // up as in the test above.
      std::_Exit(0);
    }
    int status = 0;
    // Waiting here makes the saves run one after another, so each can find what the previous one
    // left.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
  }
  // Each save sweeps what the one before it left: the killed saves leave one file, not three.
  ASSERT_EQ(filesIn(root() + "dir/").size(), 1u);
  writeAll(root() + "dir/sys.mk.Ab12Cd", "left by the older naming");
  writeAll(root() + "dir/sys.mk.other.sys.Ab12Cd", "another file's, which may be in use");

  // Fixes the mask so that the expected mode does not depend on who runs the test: 0666 without
  // 022 is 0644.
  const mode_t umaskBefore = ::umask(022);
  core::FileObject file(root());
  char text[] = "whole";
  ASSERT_TRUE(file.openTemporary("dir/hrut.sys"));
  ASSERT_EQ(file.write(text, 5), 1);
  ASSERT_TRUE(file.commit());
  ::umask(umaskBefore);

  std::vector<std::string> left = filesIn(root() + "dir/");
  std::sort(left.begin(), left.end());
  // The old-style name is swept as well, but the one that carries other.sys stays, because another
  // save may still be writing it.
  EXPECT_EQ(left, (std::vector<std::string>{root() + "dir/hrut.sys",
                                            root() + "dir/sys.mk.other.sys.Ab12Cd"}));
  struct stat st {};
  ASSERT_EQ(::stat((root() + "dir/hrut.sys").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0644u);
}

TEST(FileObject, CreateDirMakesTheFolderPartOfAPath) {
  core::FileObject file(root());
  // What follows the last slash counts as a file name, so a path without a slash has no folder to
  // make.
  EXPECT_FALSE(file.createDir("name.txt"));
  EXPECT_TRUE(file.createDir("a/b/file.txt"));
  EXPECT_TRUE(exists(root() + "a/b"));
  EXPECT_FALSE(exists(root() + "a/b/file.txt"));
  EXPECT_TRUE(file.createDir("c/d/"));
  EXPECT_TRUE(exists(root() + "c/d"));
  EXPECT_TRUE(file.openFile("e/f/g.bin", "wb"));
  EXPECT_TRUE(exists(root() + "e/f/g.bin"));
}

TEST(FileObject, RemoveByPatternMatchesNamesNotTheFolderPath) {
  // The folder itself contains the pattern: only the matching names may go.
  const std::string base = root() + "app.sys.data/";
  ASSERT_TRUE(core::FileObject(root()).createDir("app.sys.data/sub/"));
  for (const char* name : {"hrut.sys", "st000.hru", "hrut.syf", "keep.txt"})
    writeAll(base + name, "x");
  writeAll(base + "sub/inner.sys", "x");
  core::FileObject file(base);
  // Subfolders are not searched: sub/inner.sys also matches, yet the count is 1.
  EXPECT_EQ(file.remove("", ".sys"), 1);
  EXPECT_FALSE(exists(base + "hrut.sys"));
  EXPECT_TRUE(exists(base + "st000.hru"));
  EXPECT_TRUE(exists(base + "sub/inner.sys"));
  EXPECT_EQ(file.remove("sub/", ".sys"), 1);
  // An empty pattern matches each remaining file, here st000.hru, hrut.syf and keep.txt, and
  // leaves the folder sub alone.
  EXPECT_EQ(file.remove("", ""), 3);
  EXPECT_TRUE(exists(base + "sub"));
  EXPECT_EQ(filesIn(base), std::vector<std::string>{});
  EXPECT_TRUE(file.remove("sub"));
  EXPECT_FALSE(file.remove("sub"));
}

TEST(FileObject, RemoveAllTakesTheWholeTree) {
  core::FileObject file(root());
  for (const char* path : {"t/a", "t/b/c", "t/b/d/e", "t/f/g"})
    ASSERT_TRUE(file.save(path, "x", 1));
  // Counts the four files and not the folders b, d and f.
  EXPECT_EQ(file.removeAll("t"), 4);
  EXPECT_FALSE(exists(root() + "t"));
  EXPECT_EQ(file.removeAll("t/"), 0);
}

TEST(FileObject, CopyFileCopiesEveryChunk) {
  std::string big(250000, '\0');
  // The pattern repeats after 251 bytes, which divides no power of two, so a chunk of such a size
  // that is skipped or written twice shows up.
  for (std::size_t i = 0; i < big.size(); ++i) big[i] = char(i * 31 % 251);
  writeAll(root() + "from.bin", big);
  core::FileObject file(root());
  EXPECT_TRUE(file.copyFile("from.bin", "to.bin"));
  EXPECT_EQ(readAll(root() + "to.bin"), big);
  EXPECT_FALSE(file.copyFile("missing.bin", "other.bin"));
  EXPECT_FALSE(exists(root() + "other.bin"));
  // Unlike openFile for writing, copyFile does not make the missing folders.
  EXPECT_FALSE(file.copyFile("from.bin", "no/such/folder/to.bin"));
}

TEST(FileObject, MoveDirMovesTheTreeAndKeepsWhatCouldNotBeCopied) {
  core::FileObject seed(root());
  // Each file holds the first five characters of its own path, so src/x/y/c contains "src/x".
  for (const char* path : {"src/a", "src/x/b", "src/x/y/c"}) ASSERT_TRUE(seed.save(path, path, 5));
  ASSERT_TRUE(seed.createDir("dst/"));
  core::FileObject file("");
  EXPECT_EQ(file.moveDir(root() + "src/", root() + "dst/"), 3);
  EXPECT_EQ(readAll(root() + "dst/x/y/c"), "src/x");
  EXPECT_FALSE(exists(root() + "src/x/b"));

  ASSERT_TRUE(seed.save("src2/a", "keep", 4));
  // The target folder does not exist, so nothing can be copied, and the source must not be
  // deleted.
  EXPECT_EQ(file.moveDir(root() + "src2/", root() + "nowhere/"), 0);
  EXPECT_EQ(readAll(root() + "src2/a"), "keep");
}

}  // namespace
