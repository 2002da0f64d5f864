/*
 * Round-trips zip archives between zul::ZipWriter, zul::Zip and standard tools, and pins down what
 * the two classes refuse. Most tests build an archive below stationtest::writableDir(), with the
 * writer or with a python3 script, then reopen it and compare bytes, return values and the files
 * left on disk. A writer has to be opened before entries are added and closed before its archive
 * is read. Tests share names such as test.zip and out, so they count on a directory without
 * leftovers. Those that need python3 or unzip skip themselves when the tool is absent.
 */
#include "zul/Zip.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/Files.h"
#include "support/StationTest.h"

namespace {

using stationtest::readAll;
using stationtest::writeAll;

namespace fs = std::filesystem;

// The shell's lookup gives the answer: command -v exits with 0 when the name resolves, and the
// redirection keeps its output from the test log.
bool haveTool(const char* name) {
  return std::system((std::string("command -v ") + name + " >/dev/null 2>&1").c_str()) == 0;
}

// Runs a python3 program given as text; its exit status is the result.
int python(const std::string& program) {
  // The name is appended without a separator, so writableDir() has to end in a slash; the tests
  // below rely on the same.
  std::string file = stationtest::writableDir() + "script.py";
  // The stream is a temporary, so it is flushed and closed at the end of this statement, before
  // python3 opens the file.
  std::ofstream(file) << program;
  // A failed assert in the script ends python3 with a nonzero status. Its output is discarded, so
  // the status is all that callers learn.
  return std::system(("python3 " + file + " >/dev/null 2>&1").c_str());
}

// Repeatable bytes that are not text: 7919 is no multiple of the prime 251, so the values pass
// through all of 0 to 250 before they repeat, starting 0, 138, 25. The zero bytes among them show
// that the size, not a terminator, bounds an entry.
std::string binaryBytes() {
  std::string bytes;
  for (int i = 0; i < 5000; ++i) bytes.push_back(static_cast<char>((i * 7919) % 251));
  return bytes;
}

TEST(Zip, ArchiveWrittenHereOpensInStandardTools) {
  if (!haveTool("python3") || !haveTool("unzip")) GTEST_SKIP() << "python3 or unzip missing";
  const std::string dir = stationtest::writableDir();
  const std::string text(3000, 'k');
  const std::string binary = binaryBytes();
  {
    zul::ZipWriter writer;
    ASSERT_TRUE(writer.open(dir + "test.zip"));
    // The last argument decides the method: the script below expects a deflated entry for 9 and a
    // stored one for 0.
    EXPECT_TRUE(writer.addFile("hrut.sys", text.data(), text.size(), 9));
    EXPECT_TRUE(writer.addFile("st001.pap", binary.data(), binary.size(), 0));
    // A null pointer is accepted together with size 0, and the entry must still be listed and read
    // back as empty.
    EXPECT_TRUE(writer.addFile("empty.evf", nullptr, 0, 9));
    EXPECT_FALSE(writer.addFile("hrut.sys", "x", 1, 9)) << "a name may be stored once";
    EXPECT_TRUE(writer.close());
    EXPECT_FALSE(writer.close()) << "a second close has nothing to finish";
  }
  // The expected contents go to disk so that the script can compare raw bytes instead of carrying
  // them in its source.
  writeAll(dir + "text.bin", text);
  writeAll(dir + "binary.bin", binary);
  EXPECT_EQ(std::system(("unzip -tq " + dir + "test.zip >/dev/null 2>&1").c_str()), 0);
  // The exact name list also proves that entries keep the order they were added in and that the
  // refused second hrut.sys left no trace.
  EXPECT_EQ(python("import zipfile, sys\n"
                   "d = '" +
                   dir +
                   "'\n"
                   "z = zipfile.ZipFile(d + 'test.zip')\n"
                   "assert z.namelist() == ['hrut.sys', 'st001.pap', 'empty.evf'], z.namelist()\n"
                   "assert z.testzip() is None\n"
                   "assert z.getinfo('hrut.sys').compress_type == zipfile.ZIP_DEFLATED\n"
                   "assert z.getinfo('st001.pap').compress_type == zipfile.ZIP_STORED\n"
                   "assert z.read('hrut.sys') == open(d + 'text.bin', 'rb').read()\n"
                   "assert z.read('st001.pap') == open(d + 'binary.bin', 'rb').read()\n"
                   "assert z.read('empty.evf') == b''\n"),
            0);
}

TEST(Zip, WriterWithoutEntriesStillLeavesAnArchive) {
  if (!haveTool("python3")) GTEST_SKIP() << "python3 missing";
  const std::string path = stationtest::writableDir() + "test.zip";
  // The path already holds something that is no archive, so a close() that wrote nothing would
  // fail the script.
  writeAll(path, "old contents");
  zul::ZipWriter writer;
  ASSERT_TRUE(writer.open(path));
  ASSERT_TRUE(writer.close());
  EXPECT_EQ(python("import zipfile\nassert zipfile.ZipFile('" + path + "').namelist() == []\n"), 0);
  zul::Zip reader;
  ASSERT_TRUE(reader.open(path));
  // Having nothing to extract counts as success even though the target directory does not exist,
  // and the call must not create it.
  EXPECT_TRUE(reader.allExtractFile(stationtest::writableDir() + "out/"));
  EXPECT_FALSE(fs::exists(stationtest::writableDir() + "out"));
}

TEST(Zip, FailedWriteLeavesTheTargetAlone) {
  const std::string dir = stationtest::writableDir();
  fs::create_directory(dir + "folder");
  // Three targets that cannot become a file: one in a directory that does not exist, an existing
  // directory, and that directory with a trailing slash.
  for (const std::string& path : {dir + "missing/test.zip", dir + "folder", dir + "folder/"}) {
    zul::ZipWriter writer;
    EXPECT_FALSE(writer.open(path)) << "refused at once: " << path;
    EXPECT_FALSE(writer.addFile("a", "1", 1, 9));
    EXPECT_FALSE(writer.close());
  }
  EXPECT_FALSE(fs::exists(dir + "missing"));
  zul::ZipWriter idle;
  EXPECT_FALSE(idle.addFile("a", "1", 1, 9));
}

TEST(Zip, EntriesAboveTheSizeLimitAreRefusedUnread) {
  const std::string dir = stationtest::writableDir();
  // One byte past the limit, the smallest size that has to be refused. Equal bytes compress well,
  // so the archive itself stays small.
  const std::string big(zul::Zip::kMaxEntrySize + 1, '\0');
  {
    zul::ZipWriter writer;
    ASSERT_TRUE(writer.open(dir + "big.zip"));
    ASSERT_TRUE(writer.addFile("a.sys", "small", 5, 9));
    ASSERT_TRUE(writer.addFile("b.sys", big.data(), static_cast<std::uint32_t>(big.size()), 1));
    ASSERT_TRUE(writer.close());
  }
  zul::Zip zip;
  ASSERT_TRUE(zip.open(dir + "big.zip"));
  // Reading judges each entry by itself, so a.sys stays available beside the oversized b.sys,
  // while extraction below treats the archive as a unit.
  EXPECT_TRUE(zip.getFile("a.sys", nullptr));
  EXPECT_FALSE(zip.getFile("b.sys", nullptr));
  fs::create_directory(dir + "out");
  EXPECT_FALSE(zip.allExtractFile(dir + "out/"));
  EXPECT_TRUE(fs::is_empty(dir + "out")) << "refused as a whole, the small entry included";
}

TEST(Zip, ReadsArchivesOfStandardToolsFromFileAndMemory) {
  if (!haveTool("python3")) GTEST_SKIP() << "python3 missing";
  const std::string dir = stationtest::writableDir();
  ASSERT_EQ(python("import zipfile\n"
                   "z = zipfile.ZipFile('" +
                   dir +
                   "in.zip', 'w')\n"
                   "z.writestr('a.sys', 'alpha=1\\n' * 100, zipfile.ZIP_DEFLATED)\n"
                   "z.writestr('b.hru', bytes(range(256)), zipfile.ZIP_STORED)\n"
                   "z.writestr('none.ito', b'')\n"
                   "z.close()\n"),
            0);
  // Declared outside the loop, so the bytes outlive the reader that is opened on them.
  const std::string archive = readAll(dir + "in.zip");
  std::string alpha;
  for (int i = 0; i < 100; ++i) alpha += "alpha=1\n";
  std::string all(256, '\0');
  for (int i = 0; i < 256; ++i) all[i] = static_cast<char>(i);

  for (bool fromMemory : {false, true}) {
    SCOPED_TRACE(fromMemory ? "memory" : "file");
    zul::Zip zip;
    ASSERT_TRUE(fromMemory ? zip.open(archive.data(), archive.size()) : zip.open(dir + "in.zip"));
    // Differs from the real size of 800, so a getFile that left it untouched would fail the
    // comparison.
    std::uint32_t size = 99;
    auto a = zip.getFile("a.sys", &size);
    ASSERT_TRUE(a);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(a.get()), size), alpha);
    // The buffer holds a zero byte just past the reported size; for the empty entry below it is
    // the byte at index 0.
    EXPECT_EQ(a[size], 0);
    auto b = zip.getFile("b.hru", nullptr);
    ASSERT_TRUE(b);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(b.get()), 256), all);
    // An empty entry gives a non-null buffer, which tells it apart from a missing name.
    auto none = zip.getFile("none.ito", &size);
    ASSERT_TRUE(none);
    EXPECT_EQ(size, 0u);
    EXPECT_EQ(none[0], 0);
    auto upper = zip.getFile("A.SYS", &size);
    ASSERT_TRUE(upper) << "names match whatever their letter case";
    EXPECT_EQ(std::string(reinterpret_cast<char*>(upper.get()), size), alpha);
    EXPECT_FALSE(zip.getFile("missing", &size));

    const std::string out = dir + (fromMemory ? "mem/" : "file/");
    fs::create_directory(out);
    writeAll(out + "a.sys", "to be replaced");
    EXPECT_TRUE(zip.allExtractFile(out));
    EXPECT_EQ(readAll(out + "a.sys"), alpha);
    EXPECT_EQ(readAll(out + "b.hru"), all);
    EXPECT_TRUE(fs::exists(out + "none.ito"));
    EXPECT_EQ(std::distance(fs::directory_iterator(out), fs::directory_iterator()), 3)
        << "no temporary file is left behind";
  }
}

TEST(Zip, RejectsWhatIsNotAnIntactArchive) {
  const std::string dir = stationtest::writableDir();
  zul::Zip zip;
  EXPECT_FALSE(zip.open(dir + "missing.zip"));
  EXPECT_FALSE(zip.open("not a zip archive", 17));
  // After two failed opens the reader must act as closed, and the same object still has to open a
  // real archive further down.
  EXPECT_FALSE(zip.getFile("a", nullptr));
  EXPECT_FALSE(zip.allExtractFile(dir));
  zip.close();

  // A flipped byte inside the stored data fails the CRC check: no buffer, no file.
  const std::string payload(400, 'p');
  {
    zul::ZipWriter writer;
    ASSERT_TRUE(writer.open(dir + "test.zip"));
    // Level 0 stores the payload verbatim, which is what lets find() locate it in the archive
    // below.
    ASSERT_TRUE(writer.addFile("p.sys", payload.data(), payload.size(), 0));
    ASSERT_TRUE(writer.close());
  }
  std::string archive = readAll(dir + "test.zip");
  std::size_t at = archive.find(payload);
  ASSERT_NE(at, std::string::npos);
  // Offset 200 lies in the middle of the 400 payload bytes, so the headers stay intact: open()
  // still succeeds and the damage shows when the entry is read.
  archive[at + 200] = 'q';
  ASSERT_TRUE(zip.open(archive.data(), archive.size()));
  EXPECT_FALSE(zip.getFile("p.sys", nullptr));
  fs::create_directory(dir + "out");
  EXPECT_FALSE(zip.allExtractFile(dir + "out/"));
  EXPECT_TRUE(fs::is_empty(dir + "out"));
}

TEST(Zip, ExtractionStopsAtAnEntryItCannotWrite) {
  const std::string dir = stationtest::writableDir();
  {
    zul::ZipWriter writer;
    ASSERT_TRUE(writer.open(dir + "test.zip"));
    ASSERT_TRUE(writer.addFile("first", "1", 1, 9));
    // Extraction does not create the nodir folder, so this write fails. Unlike an oversized entry
    // or a refused name, the failure comes midway: the first file stays and the third is not
    // reached.
    ASSERT_TRUE(writer.addFile("nodir/second", "2", 1, 9));
    ASSERT_TRUE(writer.addFile("third", "3", 1, 9));
    ASSERT_TRUE(writer.close());
  }
  zul::Zip zip;
  ASSERT_TRUE(zip.open(dir + "test.zip"));
  fs::create_directory(dir + "out");
  EXPECT_FALSE(zip.allExtractFile(dir + "out/"));
  EXPECT_EQ(readAll(dir + "out/first"), "1");
  EXPECT_FALSE(fs::exists(dir + "out/nodir"));
  EXPECT_FALSE(fs::exists(dir + "out/third"));
}

TEST(Zip, UnsafeEntryNameRefusesTheWholeArchive) {
  if (!haveTool("python3")) GTEST_SKIP() << "python3 missing";
  const std::string dir = stationtest::writableDir();
  // The names are pasted into Python source, so the backslash is escaped twice: C++ turns four
  // into two, and Python turns two into one.
  const std::vector<std::string> names = {"../escape",   "a/../../escape", "..",
                                          "/tmp/escape", "sub\\\\escape",  ""};
  for (std::size_t i = 0; i < names.size(); ++i) {
    SCOPED_TRACE(names[i]);
    const std::string archive = dir + "bad" + std::to_string(i) + ".zip";
    ASSERT_EQ(python("import zipfile\n"
                     "z = zipfile.ZipFile('" +
                     archive +
                     "', 'w')\n"
                     "z.writestr('good.sys', 'fine')\n"
                     "z.writestr(zipfile.ZipInfo('" +
                     names[i] +
                     "'), 'evil')\n"
                     "z.close()\n"),
              0);
    // Two levels deep, so that ../escape would land in the numbered out directory, where the check
    // below looks for it.
    const std::string out = dir + "out" + std::to_string(i) + "/deep/";
    fs::create_directories(out);
    zul::Zip zip;
    ASSERT_TRUE(zip.open(archive));
    EXPECT_FALSE(zip.allExtractFile(out));
    EXPECT_TRUE(fs::is_empty(out)) << "the safe entry before it is not written either";
    EXPECT_FALSE(fs::exists(dir + "out" + std::to_string(i) + "/escape"));
    auto good = zip.getFile("good.sys", nullptr);
    EXPECT_TRUE(good) << "reading into memory stays possible";
  }
}

TEST(Zip, SafeEntryNames) {
  // Near misses stand beside real hits: dots within a longer name are accepted, while a component
  // of exactly two dots is refused wherever it stands, even in x/../y, which would not leave the
  // directory.
  struct Case {
    const char* name;
    bool safe;
  } cases[] = {{"hrut.sys", true}, {"dir/file", true}, {"..name", true}, {"name..", true},
               {"", false},        {"/abs", false},    {"..", false},    {"../x", false},
               {"x/..", false},    {"x/../y", false},  {"x\\y", false},  {"\\x", false}};
  for (const Case& c : cases) EXPECT_EQ(zul::Zip::isSafeEntryName(c.name), c.safe) << c.name;
}

}  // namespace
