/*
 * Packs a folder of saves into a zip with FileObject::createZip and unpacks it again with
 * expansionZip, from a file or from memory. writeSaveSet lays out a folder that mixes saves with
 * other files; zul::Zip then shows what was packed, and PrefsFile and raw reads show what came
 * back. A restore is expected to be all or nothing: an archive with one bad entry must leave the
 * folder as it was.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/DirectoryListing.h"
#include "core/FileObject.h"
#include "core/PrefsFile.h"
#include "support/Files.h"
#include "support/StationTest.h"
#include "zul/Zip.h"

namespace {

using stationtest::exists;
using stationtest::readAll;
using stationtest::writeAll;

// The extensions are run together in one string, each with its dot. Leaving out .cpl, .jpg and
// .zip is what keeps those files, and the archive itself, out of the backup.
const char* const kSaveExtensions = ".ito.sys.hru.pap.pat.evf.syf.xml";

std::string root() { return stationtest::writableDir(); }

// A failed ASSERT here returns from this helper alone; the calling test carries on.
void savePrefs(const std::string& path, const core::PrefsFile::Map& entries) {
  core::PrefsFile prefs;
  prefs.create(path);
  prefs.getMap() = entries;
  ASSERT_TRUE(prefs.save());
}

// A missing entry and an empty one both come back as an empty string, so a caller that must tell
// them apart passes found.
std::string entry(zul::Zip& archive, const std::string& name, bool* found = nullptr) {
  std::uint32_t size = 0;
  auto bytes = archive.getFile(name, &size);
  if (found) *found = bytes != nullptr;
  return bytes ? std::string(reinterpret_cast<char*>(bytes.get()), size) : std::string();
}

std::vector<std::string> namesIn(const std::string& dir) {
  std::vector<std::string> names;
  core::listFileNames(
      dir, [](const std::string&) { return true; }, false, names);
  // Folder order is not fixed, so the names are sorted before tests compare them with a list.
  std::sort(names.begin(), names.end());
  return names;
}

// A save set as the game leaves it: scrambled prefs files, plain path files, and files that
// do not belong in a backup.
void writeSaveSet() {
  savePrefs("hrut.sys", {{"money", "1200"}});
  savePrefs("st000.hru", {{"STATION-name", "駅"}});
  savePrefs("hrut.cpl", {{"col-pl1-no0", "1"}});
  // The length is given because the data holds zero bytes; without it the string would end after
  // its first byte.
  writeAll(root() + "st000.pap", std::string("\x01\x00\x02\x00", 4));
  writeAll(root() + "hrut.evf", "");
  writeAll(root() + "screenshot.jpg", "jpeg");
}

TEST(FileObjectBackup, ArchiveHoldsThePlainContentOfEverySaveFile) {
  writeSaveSet();
  core::FileObject files(root());
  ASSERT_TRUE(files.createZip("test.zip", kSaveExtensions));
  zul::Zip archive;
  ASSERT_TRUE(archive.open(root() + "test.zip"));
  // A scrambled file's entry is its plain text followed by a zero for each byte of its header
  // (the key length, the key and three more), as other clients of the backup server write it.
  for (const auto& [name, text] : {std::pair<std::string, std::string>{"hrut.sys", "money=1200\n"},
                                   {"st000.hru", "STATION-name=駅\n"}}) {
    const std::string raw = readAll(root() + name);
    ASSERT_FALSE(raw.empty());
    // The first byte is the key length and is read as unsigned, since a plain char may turn
    // lengths above 127 negative. With a key of 50 the header is 54 bytes, so the 11 characters of
    // "money=1200\n" make a 65-byte file, and an entry of 11 characters and 54 zeros.
    const std::size_t header = 4 + static_cast<unsigned char>(raw[0]);
    EXPECT_EQ(raw.size(), text.size() + header);
    EXPECT_EQ(entry(archive, name), text + std::string(header, '\0')) << name;
  }
  EXPECT_EQ(entry(archive, "st000.pap"), std::string("\x01\x00\x02\x00", 4));
  bool found = false;
  EXPECT_EQ(entry(archive, "hrut.evf", &found), "");
  // An empty save must still be packed, and the empty text above would look the same if it were
  // not.
  EXPECT_TRUE(found);
  for (const char* left : {"hrut.cpl", "screenshot.jpg", "test.zip"}) {
    entry(archive, left, &found);
    EXPECT_FALSE(found) << left;
  }
}

TEST(FileObjectBackup, NothingToPackMakesNoArchive) {
  writeAll(root() + "hrut.cpl", "x");
  EXPECT_FALSE(core::FileObject(root()).createZip("test.zip", kSaveExtensions));
  EXPECT_FALSE(exists(root() + "test.zip"));
}

TEST(FileObjectBackup, RestoreBringsBackTheSavesFromFileOrMemory) {
  writeSaveSet();
  core::FileObject files(root());
  ASSERT_TRUE(files.createZip("test.zip", kSaveExtensions));
  // Read before the loop, so both passes restore from the same bytes.
  const std::string zip = readAll(root() + "test.zip");

  for (bool fromMemory : {false, true}) {
    // Clearing the saves before each pass keeps the second from succeeding on files the first one
    // restored.
    for (const char* pattern : {".sys", ".hru", ".pap", ".evf"}) files.remove("", pattern);
    ASSERT_FALSE(exists(root() + "hrut.sys"));
    const bool restored =
        fromMemory ? files.expansionZip(reinterpret_cast<const std::uint8_t*>(zip.data()),
                                        static_cast<std::uint32_t>(zip.size()))
                   : files.expansionZip("test.zip");
    EXPECT_TRUE(restored);
    core::PrefsFile prefs;
    ASSERT_TRUE(prefs.load("st000.hru"));
    EXPECT_EQ(prefs.getData("STATION-name", std::string()), "駅");
    ASSERT_TRUE(prefs.load("hrut.sys"));
    EXPECT_EQ(prefs.getData("money", 0), 1200);
    EXPECT_EQ(readAll(root() + "st000.pap"), std::string("\x01\x00\x02\x00", 4));
    // Comparing the whole listing also catches a temporary left behind by unpacking, which would
    // appear as an extra name.
    EXPECT_EQ(namesIn(root()),
              (std::vector<std::string>{"hrut.cpl", "hrut.evf", "hrut.sys", "hrut.sys.commit",
                                        "screenshot.jpg", "st000.hru", "st000.pap", "test.zip"}));
  }
}

TEST(FileObjectBackup, BadArchiveChangesNothing) {
  savePrefs("hrut.sys", {{"money", "5"}});
  const std::string before = readAll(root() + "hrut.sys");
  // A name that leaves the folder, and one whose folder does not exist: the entry before each
  // unpacks fine, yet must not reach the saves.
  // and a folder with a file in it, which no save has.
  const std::pair<const char*, std::vector<const char*>> archives[] = {
      {"evil.zip", {"../escape.sys"}},
      {"nested.zip", {"folder/inner.sys"}},
      {"folder.zip", {"folder/", "folder/inner.sys"}}};
  for (const auto& [zipName, more] : archives) {
    zul::ZipWriter bad;
    ASSERT_TRUE(bad.open(root() + zipName));
    ASSERT_TRUE(bad.addFile("hrut.sys", "money=999999\n", 13, 9));
    for (const char* name : more) ASSERT_TRUE(bad.addFile(name, "", 0, 9));
    ASSERT_TRUE(bad.close());
  }
  // Begins with the signature of a zip entry, so looking at the first four bytes is not enough to
  // refuse it.
  writeAll(root() + "broken.zip", "PK\x03\x04 not really an archive");
  core::FileObject files(root());
  EXPECT_FALSE(files.expansionZip("evil.zip"));
  EXPECT_FALSE(files.expansionZip("nested.zip"));
  EXPECT_FALSE(files.expansionZip("folder.zip"));
  EXPECT_FALSE(files.expansionZip("broken.zip"));
  EXPECT_FALSE(files.expansionZip("missing.zip"));
  const std::string junk = "junk";
  EXPECT_FALSE(files.expansionZip(reinterpret_cast<const std::uint8_t*>(junk.data()), 4));
  EXPECT_FALSE(files.expansionZip(nullptr, 0));

  EXPECT_EQ(readAll(root() + "hrut.sys"), before);
  // This path lies in the parent folder, where the listing of root() below would not show it.
  EXPECT_FALSE(exists(root() + "../escape.sys"));
  EXPECT_EQ(namesIn(root()),
            (std::vector<std::string>{"broken.zip", "evil.zip", "folder.zip", "hrut.sys",
                                      "hrut.sys.commit", "nested.zip"}));
  // namesIn returns files, so a folder left over from folder.zip has to be looked for separately.
  std::vector<std::string> folders;
  core::listDirectories(root(), true, "", folders);
  EXPECT_TRUE(folders.empty());
}

}  // namespace
