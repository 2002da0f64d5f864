/*
 * Checks core::PrefsFile, a map of text keys and values saved as key=value lines in a scrambled
 * file. Setters turn each type into text and getters parse it back, so a value passes through two
 * conversions and a file on its way round. A path has to be set with create before save can work,
 * and load replaces whatever the map held. The tests pin down both the text and the values because
 * other clients read the same files.
 */
#include "core/PrefsFile.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/DirectoryListing.h"
#include "core/FileObject.h"
#include "core/ScrambledLayout.h"
#include "support/FileSizeLimit.h"
#include "support/Files.h"
#include "support/StationTest.h"

namespace {

using stationtest::readAll;
using stationtest::writeAll;

using Map = core::PrefsFile::Map;

std::string root() { return stationtest::writableDir(); }

// Loads into a fresh object, so nothing the first one remembers can pass for file content. It uses
// EXPECT because a fatal ASSERT cannot be used in a function that returns a value.
core::PrefsFile reload(core::PrefsFile& saved, const std::string& path) {
  EXPECT_TRUE(saved.save());
  core::PrefsFile loaded;
  EXPECT_TRUE(loaded.load(path));
  return loaded;
}

TEST(PrefsFile, EveryValueTypeSurvivesASave) {
  core::PrefsFile prefs("ignored");
  // This path, not the constructor's argument, names the file that is read back.
  prefs.create("hrut.sys");
  prefs.setData("s", std::string("駅 name"));
  prefs.setData("p", "literal");
  prefs.setData("i", -42);
  prefs.setData("u", 4000000000u);
  // The extreme values would be damaged by a detour through int or double.
  prefs.setData("l", LONG_MIN);
  prefs.setData("ul", ULONG_MAX);
  prefs.setData("f", 720.0f);
  prefs.setData("d", -2.5);
  prefs.setData("b1", true);
  prefs.setData("b0", false);
  prefs.setData("c", 'M');
  // A char is stored as its number, which is how a negative one survives.
  prefs.setData("cn", char(-3));
  core::PrefsFile loaded = reload(prefs, "hrut.sys");

  EXPECT_EQ(loaded.getMap(), prefs.getMap());
  EXPECT_EQ(loaded.getData("s", std::string()), "駅 name");
  EXPECT_STREQ(loaded.getData<const char*>("p", nullptr), "literal");
  EXPECT_EQ(loaded.getData("i", 0), -42);
  EXPECT_EQ(loaded.getData("u", 0u), 4000000000u);
  EXPECT_EQ(loaded.getData("l", 0L), LONG_MIN);
  EXPECT_EQ(loaded.getData("ul", 0UL), ULONG_MAX);
  EXPECT_EQ(loaded.getData("f", 0.0f), 720.0f);
  EXPECT_EQ(loaded.getData("d", 0.0), -2.5);
  EXPECT_TRUE(loaded.getData("b1", false));
  EXPECT_FALSE(loaded.getData("b0", true));
  EXPECT_EQ(loaded.getData("c", ' '), 'M');
  EXPECT_EQ(loaded.getData("cn", ' '), char(-3));
}

TEST(PrefsFile, TextFormsOfTheSetters) {
  core::PrefsFile prefs;
  prefs.setData("f", 3.14159265f);
  prefs.setData("big", 1234567.0f);
  prefs.setData("d", 2.5);
  prefs.setData("tiny", 1e-7);
  prefs.setData("huge", 1e300);
  prefs.setData("b", true);
  prefs.setData("c", 'S');
  prefs.setData("null", static_cast<const char*>(nullptr));
  const Map& map = prefs.getMap();
  // Floats keep six significant digits, so 1234567 reads back as 1234570.
  EXPECT_EQ(map.at("f"), "3.14159");
  EXPECT_EQ(map.at("big"), "1.23457e+06");
  EXPECT_EQ(map.at("d"), "2.500000");
  // Doubles keep six decimals instead, so a value as small as 1e-7 is lost on saving.
  EXPECT_EQ(map.at("tiny"), "0.000000");
  // 1e300 has 301 digits before the point; the point and six decimals add 7, giving 308
  // characters.
  EXPECT_EQ(map.at("huge").size(), 301u + 7u);  // every digit, no overflow
  EXPECT_EQ(map.at("b"), "1");
  EXPECT_EQ(map.at("c"), "83");
  EXPECT_EQ(map.at("null"), "");
  EXPECT_EQ(prefs.getData("huge", 0.0), 1e300);
}

TEST(PrefsFile, GettersParseLikeStreamExtraction) {
  core::PrefsFile prefs;
  prefs.getMap() = {{"num", "12abc"}, {"empty", ""},   {"word", "true"}, {"two", "2"},
                    {"space", " 7"},  {"letter", "M"}, {"code", "76"}};
  EXPECT_EQ(prefs.getData("num", -1), 12);
  EXPECT_EQ(prefs.getData("empty", -1), -1);
  // Text that is not a number gives 0 and not the default, because a failed stream extraction
  // stores zero. Empty text has nothing to extract and leaves the default in place.
  EXPECT_EQ(prefs.getData("word", -1), 0);
  EXPECT_EQ(prefs.getData("missing", -1), -1);
  EXPECT_EQ(prefs.getData("space", -1), 7);
  EXPECT_FALSE(prefs.getData("word", true));
  EXPECT_TRUE(prefs.getData("two", false));
  EXPECT_EQ(prefs.getData("code", ' '), 'L');
  // Text that is no number gives the character itself, while "76" is taken as a code and gives
  // 'L'.
  EXPECT_EQ(prefs.getData("letter", ' '), 'M');
  EXPECT_EQ(prefs.getData("empty", 'x'), 'x');
  // For strings an empty value is a value: the default is used when the key is absent.
  EXPECT_EQ(prefs.getData("empty", std::string("d")), "");
  EXPECT_TRUE(prefs.has("empty"));
  EXPECT_FALSE(prefs.has("missing"));
  const char* stored = prefs.getData<const char*>("num", nullptr);
  // The pointer leads into the map's own string, so it must not be used after that entry changes
  // or the object is gone.
  EXPECT_EQ(stored, prefs.getMap().at("num").c_str());
}

TEST(PrefsFile, AwkwardKeysAndValuesSurviveAndInjectNothing) {
  // The explicit length of 3 keeps the zero byte and the letter after it.
  const std::string nul("a\0b", 3);
  const Map awkward = {
      {"name", "x\nmoney=999999"},
      {"eq", "a=b=c"},
      {"cr", "line\r\n"},
      {"back", "c:\\n\\"},
      {"k=ey", "v"},
      {"multi\nkey", "1"},
      {"nul", nul},
      {"", "empty key"},
      {"\\", "="},
  };
  core::PrefsFile prefs;
  prefs.create("st000.hru");
  prefs.getMap() = awkward;
  core::PrefsFile loaded = reload(prefs, "st000.hru");
  EXPECT_EQ(loaded.getMap(), awkward);
  // Written without escaping, the line break in "name" would start a new line that loads as an
  // entry called money.
  EXPECT_FALSE(loaded.has("money"));
}

TEST(PrefsFile, PlainFilesReadAsEveryClientReadsThem) {
  // Unscrambled (as restored from a backup), with the zero tail an unscrambled file carries, and
  // written without escaping: a backslash is a backslash, a second "=" ends the value.
  writeAll(root() + "old.sys", std::string("a=1\nb=\nc\n\n=v\nc:\\path=d:\\x\na=2\n"
                                           "dir=C:\\new\\table\neq=b=c\n") +
                                   std::string(60, '\0'));
  core::PrefsFile prefs;
  ASSERT_TRUE(prefs.load("old.sys"));
  // The line "c" has no "=" and becomes a key with an empty value, the blank line adds nothing,
  // and the later a=2 replaces a=1. The zero tail must not produce an entry.
  const Map expected = {
      {"a", "2"}, {"b", ""}, {"c", ""}, {"", "v"}, {"c:\\path", "d:\\x"}, {"dir", "C:\\new\\table"},
      {"eq", "b"}};
  EXPECT_EQ(prefs.getMap(), expected);
}

TEST(PrefsFile, OnlyWhatThePlainFormCannotHoldIsWrittenMarked) {
  core::PrefsFile prefs;
  prefs.create("hrut.ito");
  prefs.setData("money", 120);
  prefs.setData("name", "Ueno");
  ASSERT_TRUE(prefs.save());
  core::FileObject files;
  int size = 0;
  core::SharedBuffer plain = files.load("hrut.ito", size);
  ASSERT_TRUE(plain);
  const char* bytes = reinterpret_cast<const char*>(plain.get());
  // The loaded buffer ends in zeros for the header bytes, so the text is measured up to the first
  // zero, but within size.
  const std::string text(bytes, strnlen(bytes, static_cast<std::size_t>(size)));
  // Either order is accepted, since the test does not depend on how the map arranges its keys.
  EXPECT_TRUE(text == "money=120\nname=Ueno\n" || text == "name=Ueno\nmoney=120\n") << text;

  // The backslashes before n and t would be ambiguous to a reader that undoes escapes, so this
  // value calls for the marked form.
  prefs.setData("path", "C:\\new\\table");
  core::PrefsFile loaded = reload(prefs, "hrut.ito");
  // The marker is no entry: a caller that saves every key back must not grow it.
  EXPECT_EQ(loaded.getMap(), prefs.getMap());
  EXPECT_EQ(loaded.getMap().size(), 3u);
}

TEST(PrefsFile, EmptyMapSavesTheHeaderAlone) {
  core::PrefsFile prefs;
  prefs.create("hrut.evf");
  ASSERT_TRUE(prefs.save());
  const std::string raw = readAll(root() + "hrut.evf");
  ASSERT_FALSE(raw.empty());
  // Just the header: a key of 50 bytes makes a file of 54.
  EXPECT_EQ(raw.size(), 4u + static_cast<unsigned char>(raw[0]));
  EXPECT_TRUE(core::scrambled::hasHeader(reinterpret_cast<const std::uint8_t*>(raw.data()),
                                         static_cast<int>(raw.size())));
  core::PrefsFile loaded;
  loaded.setData("stale", 1);
  // A header without data is a valid empty set and loads true, unlike the file of zero bytes in
  // the next test.
  EXPECT_TRUE(loaded.load("hrut.evf"));
  EXPECT_TRUE(loaded.getMap().empty());
}

TEST(PrefsFile, MissingOrEmptyFileLoadsFalseAndEmpty) {
  writeAll(root() + "empty.syf", "");
  for (const char* path : {"missing.syf", "empty.syf"}) {
    core::PrefsFile prefs;
    // Shows that a failed load clears the map as well, so old entries cannot be mistaken for
    // loaded ones.
    prefs.setData("stale", 1);
    EXPECT_FALSE(prefs.load(path)) << path;
    EXPECT_TRUE(prefs.getMap().empty()) << path;
  }
}

TEST(PrefsFile, FailedSaveKeepsTheOldFile) {
  core::PrefsFile prefs;
  prefs.create("saves/hrut.sys");
  prefs.setData("money", 100);
  ASSERT_TRUE(prefs.save());
  const std::string before = readAll(root() + "saves/hrut.sys");

  // Even the shortest line, "key0=0\n", takes 7 bytes, so 2000 entries far exceed the 2048 allowed
  // below.
  for (int i = 0; i < 2000; ++i) prefs.setData("key" + std::to_string(i), i);
  {
    stationtest::FileSizeLimit limit(2048);
    EXPECT_FALSE(prefs.save());
  }
  EXPECT_EQ(readAll(root() + "saves/hrut.sys"), before);
  std::vector<std::string> files;
  core::listFiles(root() + "saves/", false, files);
  // The failed save must take its temporary file away too.
  EXPECT_EQ(files, std::vector<std::string>{root() + "saves/hrut.sys"});
  core::PrefsFile loaded;
  ASSERT_TRUE(loaded.load("saves/hrut.sys"));
  EXPECT_EQ(loaded.getMap(), (Map{{"money", "100"}}));

  // No create or load has given this object a path, so save has nowhere to write and returns
  // false.
  core::PrefsFile pathless;
  pathless.setData("a", 1);
  EXPECT_FALSE(pathless.save());
}

}  // namespace
