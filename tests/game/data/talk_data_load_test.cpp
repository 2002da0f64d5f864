/*
 * Loads two event files into one TalkDataLoad and checks the scenes and lines it gathers. A scene
 * element starts a new entry, and each string after it joins the entry started last, so the order
 * of elements in the file decides where a line goes.
 */
#include "game/data/TalkDataLoad.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/data/DataFixture.h"

namespace {

using Strings = std::vector<std::string>;

class TalkDataLoadTest : public stationtest::DataTest {};

TEST_F(TalkDataLoadTest, LinesJoinTheSceneStartedLastInTheReadingLanguage) {
  write("data/event_main.bin",
        "<string talk='lost' text_ja='before any scene'/>\n"
        "<scene id='s1'>\n"
        "  <string talk='conductor' position='L' fontsize='30' text_ja='ja' text_en='en'/>\n"
        "  <string talk='guest' position='R' text_ja='only ja'/>\n"
        "</scene>\n"
        "<scene id='s2'/>\n"
        "<string position='l' text_de='de'/>\n");
  // This reuses the name s1 on purpose: the second load appends a third scene and does not merge
  // with the first.
  write("data/event_sub.bin", "<scene id='s1'><string talk='x' text_en='second s1'/></scene>");
  game::TalkDataLoad reader;
  reader.load("data/event_main.bin", "en");
  reader.load("data/event_sub.bin", "en");

  Strings names;
  for (const game::TALK_SCE& s : reader.m_scenes) names.push_back(s.name);
  EXPECT_EQ(names, (Strings{"s1", "s2", "s1"}));
  const std::vector<game::TALK_MSG>& lines = reader.m_scenes[0].lines;
  // Two lines, not three: the string that came before any scene is dropped.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].speaker, "conductor");
  EXPECT_EQ(lines[0].position, "L");
  EXPECT_EQ(lines[0].fontsize, 30);
  // The text is taken from text_en, then text_ja; the line in s2 has only text_de and so ends up
  // empty, yet it is still kept.
  EXPECT_EQ(lines[0].text, "en");
  EXPECT_EQ(lines[1].text, "only ja");
  EXPECT_EQ(lines[1].fontsize, 0);
  ASSERT_EQ(reader.m_scenes[1].lines.size(), 1u);
  EXPECT_EQ(reader.m_scenes[1].lines[0].text, "");
  EXPECT_EQ(reader.m_scenes[1].lines[0].speaker, "");
  EXPECT_EQ(reader.m_scenes[1].lines[0].position, "l");
  EXPECT_EQ(reader.m_scenes[2].lines[0].text, "second s1");
}

}  // namespace
