/*
 * Checks how TextData turns string elements into a table from name to text, and how message()
 * looks a name up. Loading picks one language column per element, with Japanese as the fallback,
 * and later entries overwrite earlier ones. Damaged or absent files are reported on stderr and
 * leave whatever was read up to that point.
 */
#include "game/data/TextData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "game/data/DataFixture.h"

namespace {

using game::TextData;

class TextDataTest : public stationtest::DataTest {
 protected:
  // Uses a new TextData for each call, so no text from a previous language can linger in the
  // compared table.
  game::TextTable read(const std::string& language) {
    TextData reader;
    reader.load("data/txt_data.bin", language);
    return reader.m_table;
  }
};

TEST_F(TextDataTest, EachTextComesFromTheLanguageColumnElseJapaneseElseEmpty) {
  write("data/txt_data.bin",
        "<string name='SYS001' text_ja='ja1' text_en='en1'/>\n"
        "<string name='SYS002' text_ja='ja2'/>\n"
        "<string name='SYS003' text_de='de3'/>\n"
        "<string name='SYS004' text_en=''/>\n");
  const struct {
    const char* language;
    game::TextTable table;
  } cases[] = {
      {"en", {{"SYS001", "en1"}, {"SYS002", "ja2"}, {"SYS003", ""}, {"SYS004", ""}}},
      {"ja", {{"SYS001", "ja1"}, {"SYS002", "ja2"}, {"SYS003", ""}, {"SYS004", ""}}},
      {"all", {{"SYS001", "ja1"}, {"SYS002", "ja2"}, {"SYS003", ""}, {"SYS004", ""}}},
      {"de", {{"SYS001", "ja1"}, {"SYS002", "ja2"}, {"SYS003", "de3"}, {"SYS004", ""}}},
  };
  for (const auto& c : cases) EXPECT_EQ(read(c.language), c.table) << c.language;
}

TEST_F(TextDataTest, LaterElementsAndLaterAttributesWinAndOnlyStringsCount) {
  write("data/txt_data.bin",
        "<string name='A' text_ja='first'/>\n"
        "<string name='A' text_ja='second'/>\n"
        "<string name='B' text_ja='one' text_ja='two'/>\n"
        "<text name='C' text_ja='not a string'/>\n"
        "<group><string text_ja='no name'/></group>\n");
  // C is skipped because its element is not a string, while the string nested in a group is read
  // and, having no name, is stored under the empty key.
  EXPECT_EQ(read("ja"), (game::TextTable{{"A", "second"}, {"B", "two"}, {"", "no name"}}));
}

TEST_F(TextDataTest, ABrokenFileKeepsTheTextsBeforeTheFaultAndSaysWhere) {
  // The quote opened in B's text runs on to the next quote, inside C's element, which breaks the
  // markup. A was complete by then and survives; B and C are both lost.
  writeRaw("data/txt_data.bin",
           "<data>\n<string name='A' text_ja='a'/>\n<string name='B' text_ja='b>\n"
           "<string name='C' text_ja='c'/>\n</data>\n");
  testing::internal::CaptureStderr();
  const game::TextTable table = read("ja");
  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_EQ(table, (game::TextTable{{"A", "a"}}));
  EXPECT_NE(log.find("data/txt_data.bin at line"), std::string::npos) << log;
  // Exactly one newline means the fault is reported once, with no follow-up messages.
  EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;

  testing::internal::CaptureStderr();
  TextData missing;
  missing.load("data/none.bin", "ja");
  EXPECT_NE(testing::internal::GetCapturedStderr().find("data/none.bin"), std::string::npos);
  EXPECT_TRUE(missing.m_table.empty());
}

TEST_F(TextDataTest, MessageGivesTheTextOrTheIdItself) {
  const game::TextTable table{{"SYS002", ""}, {"SYS003", "three"}};
  EXPECT_EQ(TextData::message(table, "SYS003"), "three");
  // An entry with an empty text counts as found and gives "", not its id.
  EXPECT_EQ(TextData::message(table, "SYS002"), "");
  // The absent id holds multi-byte characters and a trailing space to show that it comes back byte
  // for byte.
  const std::string absent = "ERR\xE6\x97\xA5 008 ";
  EXPECT_EQ(TextData::message(table, absent), absent);
}

TEST_F(TextDataTest, LoadWithoutALanguageUsesTheSystemManagersCode) {
  write("data/txt_data.bin", "<string name='A' text_ja='ja' text_ko='ko'/>");
  TextData reader;
  reader.load("data/txt_data.bin");  // no system manager: the Japanese fallback
  EXPECT_EQ(reader.m_table["A"], "ja");
  // Creating the manager is enough; it is not passed to the reader. The second load of the same
  // file then replaces "ja" with "ko".
  auto* system = new stationtest::LanguageOnlySystemManager;
  system->language = "ko";
  reader.load("data/txt_data.bin");
  EXPECT_EQ(reader.m_table["A"], "ko");
}

}  // namespace
