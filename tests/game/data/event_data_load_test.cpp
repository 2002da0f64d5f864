/*
 * Checks the reader for event files, which sorts guest and station elements into two lists of the
 * same record type. Both sample rows carry equal attributes, so one loop can compare every field
 * and only kind tells them apart.
 */
#include "game/data/EventDataLoad.h"

#include <gtest/gtest.h>

#include "game/data/DataFixture.h"

namespace {

class EventDataLoadTest : public stationtest::DataTest {};

TEST_F(EventDataLoadTest, GuestAndStationElementsFillTheirOwnListsOnly) {
  write("data/event.bin",
        "<guest id='g1' eventID='E1' music='bgm1' ifNum='100' code='ja,en' timeRangeStart='6'"
        " timeRangeEnd='18' program='evtCall'/>\n"
        "<station id='g1' eventID='E1' music='bgm1' ifNum='100' code='ja,en'"
        " timeRangeStart='6' timeRangeEnd='18' program='evtCall'/>\n"
        "<guest id='g2'/><guest id='g2'/>\n"
        "<icon id='i' img='x'/><itemgroup group='a' img='a'/>\n");
  game::EventDataLoad reader;
  reader.parse("data/event.bin");
  // g1 and both g2 rows make three: equal ids are kept as separate entries.
  ASSERT_EQ(reader.m_guest.size(), 3u);
  ASSERT_EQ(reader.m_station.size(), 1u);
  const game::EVENT_GUEST& g = reader.m_guest[0];
  const game::EVENT_GUEST& s = reader.m_station[0];
  EXPECT_EQ(g.kind, "guest");
  EXPECT_EQ(s.kind, "station");
  for (const game::EVENT_GUEST* e : {&g, &s}) {
    EXPECT_EQ(e->id, "g1");
    EXPECT_EQ(e->eventID, "E1");
    EXPECT_EQ(e->music, "bgm1");
    EXPECT_EQ(e->ifNum, 100);
    EXPECT_EQ(e->code, "ja,en");
    EXPECT_EQ(e->timeRangeStart, 6);
    EXPECT_EQ(e->timeRangeEnd, 18);
    EXPECT_EQ(e->program, "evtCall");
  }
  // An element with nothing but an id leaves its numbers at 0 and its texts empty.
  const game::EVENT_GUEST& bare = reader.m_guest[1];
  EXPECT_EQ(bare.ifNum, 0);
  EXPECT_EQ(bare.timeRangeStart, 0);
  EXPECT_EQ(bare.timeRangeEnd, 0);
  EXPECT_EQ(bare.code, "");
  // The icon and itemgroup rows are passed over by this reader, although it has tables for them.
  EXPECT_TRUE(reader.m_data.icon.empty());
  EXPECT_TRUE(reader.m_menu.empty());
}

}  // namespace
