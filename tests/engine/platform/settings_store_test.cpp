/*
 * Checks that SettingsStore puts each value on disk as it is set, and that it survives unsuitable,
 * damaged or oversized content. Many tests open a second store on the same path to see what really
 * reached the file, since the first one also holds the values in memory. The helpers read and
 * plant raw bytes without going through a store. The last test covers the shared store, whose file
 * moves with the writable path of FileUtils.
 */
#include "engine/platform/SettingsStore.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <filesystem>

#include <climits>
#include <cstdio>
#include <string>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "support/StationTest.h"

namespace {

// A file that cannot be opened gives an empty string, the same as an empty file.
std::string slurp(const std::string& path) {
  std::string out;
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return out;
  char buf[4096];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
  std::fclose(f);
  return out;
}

// A failed assertion leaves only this helper; the calling test goes on.
void spit(const std::string& path, const std::string& bytes) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
}

class SettingsStoreTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::setLogLevel(engine::LogLevel::Error); }
  void TearDown() override { engine::setLogLevel(engine::LogLevel::Info); }
  std::string path = stationtest::writableDir() + "settings.xml";
};

TEST_F(SettingsStoreTest, AbsentKeysGiveTheirDefaults) {
  engine::SettingsStore s(path);
  EXPECT_FALSE(s.getBool("SND_MUTE", false));
  EXPECT_TRUE(s.getBool("bStartComplete", true));
  EXPECT_EQ(s.getString("languageCode", ""), "");
  EXPECT_EQ(s.getInt("vadu_num", 0), 0);
  EXPECT_EQ(s.getFloat("f", 2.5f), 2.5f);
}

TEST_F(SettingsStoreTest, EveryTypeIsOnDiskAsSoonAsItIsSet) {
  // Holds the characters XML must escape, and a carriage return, which an XML parser turns into a
  // line feed if it is written raw. The space at the end shows that values are not trimmed.
  const std::string text = "a<b>&\"c' \t\r\n\xE6\x97\xA5 ";
  {
    engine::SettingsStore s(path);
    EXPECT_TRUE(s.setBool("bStartComplete", false));
    EXPECT_TRUE(s.setBool("SND_MUTE", true));
    EXPECT_TRUE(s.setInt("vadu_num", INT_MIN));
    // 0.1 has no exact binary form, so the exact comparison below needs enough digits in the file
    // to restore the same float.
    EXPECT_TRUE(s.setFloat("vol", 0.1f));
    EXPECT_TRUE(s.setString("vadu_uuid", text));
    EXPECT_TRUE(s.setString("key \"<&>\"\n", "odd key"));
    EXPECT_TRUE(s.setString("empty", ""));
  }
  // A second store on the file stands for the next run after a crash: nothing was flushed at exit.
  engine::SettingsStore next(path);
  EXPECT_FALSE(next.getBool("bStartComplete", true));
  EXPECT_TRUE(next.getBool("SND_MUTE", false));
  EXPECT_EQ(next.getInt("vadu_num", 0), INT_MIN);
  EXPECT_EQ(next.getFloat("vol", 0.0f), 0.1f);
  EXPECT_EQ(next.getString("vadu_uuid", ""), text);
  EXPECT_EQ(next.getString("key \"<&>\"\n", ""), "odd key");
  // A stored empty string is a value, not an absent key, so the default must not appear.
  EXPECT_EQ(next.getString("empty", "default"), "");
  struct stat st;
  // Saving goes through a temporary file beside the settings; a finished save leaves none behind.
  EXPECT_NE(::stat((path + ".tmp").c_str(), &st), 0);
}

TEST_F(SettingsStoreTest, TextOfAnotherTypeReadsAsTheDefault) {
  engine::SettingsStore s(path);
  s.setString("word", "abc");
  s.setString("num", "12abc");
  s.setInt("one", 1);
  EXPECT_EQ(s.getInt("word", 7), 7);
  // The whole text has to be a number: "12abc" gives the default 7, not 12.
  EXPECT_EQ(s.getInt("num", 7), 7);
  EXPECT_EQ(s.getFloat("word", 1.5f), 1.5f);
  EXPECT_TRUE(s.getBool("one", true));
  EXPECT_FALSE(s.getBool("word", false));
  // An integer can be read back as its text.
  EXPECT_EQ(s.getString("one", ""), "1");
}

TEST_F(SettingsStoreTest, RefusesWhatXmlCannotCarryAndKeepsTheOldValue) {
  engine::SettingsStore s(path);
  ASSERT_TRUE(s.setString("k", "old"));
  // In order: a zero byte (the length is given because the literal would end there), a control
  // character, a cut-off UTF-8 sequence, an overlong one, a surrogate, and U+FFFF, which XML
  // excludes.
  const std::string bad[] = {std::string("a\0b", 3), "bell\x07",    "\xC3", "\xC0\xAF",
                             "\xED\xA0\x80",         "\xEF\xBF\xBF"};
  for (const auto& value : bad) {
    EXPECT_FALSE(s.setString("k", value));
    // Keys follow the same rules as values.
    EXPECT_FALSE(s.setString(value, "x"));
  }
  EXPECT_FALSE(s.setString("", "x"));
  EXPECT_EQ(s.getString("k", ""), "old");
  // The refused values must not have reached the file either.
  EXPECT_EQ(engine::SettingsStore(path).getString("k", ""), "old");
}

TEST_F(SettingsStoreTest, AFailedWriteLeavesTheFileAsItWas) {
  engine::SettingsStore s(path);
  ASSERT_TRUE(s.setString("languageCode", "en"));
  const std::string before = slurp(path);
  // The temporary name taken by a folder makes the write fail, whatever the permissions.
  ASSERT_EQ(::mkdir((path + ".tmp").c_str(), 0755), 0);
  // False here means "not saved" rather than "refused": unlike text XML cannot carry, the new
  // value replaces the old one in memory.
  EXPECT_FALSE(s.setString("languageCode", "ja"));
  EXPECT_EQ(s.getString("languageCode", ""), "ja");  // this run still sees the choice
  EXPECT_EQ(slurp(path), before);
}

TEST_F(SettingsStoreTest, ADamagedFileKeepsWhatIsReadableAndIsMovedAside) {
  // Two whole entries, then a third cut off inside its start tag.
  const std::string damaged =
      "<settings><entry key=\"languageCode\">en</entry><entry key=\"SND_MUTE\">true</entry><entry "
      "key=";
  spit(path, damaged);
  engine::SettingsStore s(path);
  EXPECT_EQ(s.getString("languageCode", ""), "en");
  EXPECT_TRUE(s.getBool("SND_MUTE", false));
  // For /t/settings.xml this gives /t/damaged/settings.xml.bad.
  const std::string aside = path.substr(0, path.rfind('/') + 1) + "damaged/settings.xml.bad";
  EXPECT_EQ(slurp(aside), damaged);
  EXPECT_FALSE(std::filesystem::exists(path + ".bad"));
  // The next save must write the rescued entries along with the new one, since the original file
  // has been moved away.
  ASSERT_TRUE(s.setInt("vadu_num", 3));
  engine::SettingsStore next(path);
  EXPECT_EQ(next.getString("languageCode", ""), "en");
  EXPECT_EQ(next.getInt("vadu_num", 0), 3);
}

TEST_F(SettingsStoreTest, AHugeFileIsMovedAsideUnread) {
  spit(path, "<settings>");
  std::filesystem::resize_file(path, std::uintmax_t{1} << 30);  // sparse: no gigabyte written
  engine::SettingsStore s(path);
  EXPECT_EQ(s.getString("languageCode", "none"), "none");
  const std::string aside = path.substr(0, path.rfind('/') + 1) + "damaged/settings.xml.bad";
  // The full size, 1073741824 bytes, shows that the file was moved whole.
  EXPECT_EQ(std::filesystem::file_size(aside), std::uintmax_t{1} << 30);
  EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(SettingsStoreTest, TheSharedStoreLivesInTheWritablePathAndFollowsIt) {
  auto& store = engine::SettingsStore::instance();
  EXPECT_EQ(store.filePath(), engine::FileUtils::instance().writablePath() + "settings.xml");
  EXPECT_EQ(store.filePath(), path);
  ASSERT_TRUE(store.setString("languageCode", "fr"));
  EXPECT_EQ(engine::SettingsStore(path).getString("languageCode", ""), "fr");

  const std::string other = stationtest::writableDir() + "elsewhere/";
  engine::FileUtils::instance().setWritablePath(other);
  // The store must drop the values of the old folder; "fr" here would mean that it kept them.
  EXPECT_EQ(store.getString("languageCode", "none"), "none");
  EXPECT_EQ(store.filePath(), other + "settings.xml");
  // An empty path selects the default folder again, where the first file still holds "fr". It also
  // undoes the change for later tests.
  engine::FileUtils::instance().setWritablePath("");
  EXPECT_EQ(store.getString("languageCode", "none"), "fr");
}

}  // namespace
