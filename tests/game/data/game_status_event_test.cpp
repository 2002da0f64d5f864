/// @file Which event is due, the trophies' rewards, and the ranking record.
#include <gtest/gtest.h>

#include "EconomyFixture.h"
#include "core/PrefsFile.h"

namespace {

using economytest::EconomyTest;
using economytest::event;
using economytest::station;
using economytest::trophy;
using EventTest = EconomyTest;

// Covers three parts of the player state: choosing the event that is due, awarding and paying
// trophies, and sending the ranking record. Events are filtered by language, by a played flag and
// by a count, whose meaning depends on the query used. A trophy moves from state 0 to 1 when its
// goal is met and to 2 when its reward is paid, and the flags file keeps that state. Ranking tests
// send through a recording backend and then play the server's answer by hand, so the order of
// request and answer is under the test's control.
TEST_F(EventTest, LanguageCodesAreSearchedAsText) {
  struct Case {
    const char* code;
    const char* language;
    bool shown;
  };
  const Case cases[] = {{"ja", "ja", true},    {"ja", "en", false},    {"", "en", true},
                        {"ja,en", "en", true}, {"ja,en", "zh", false}, {"ja", "", true}};
  for (const Case& c : cases) {
    system->language = c.language;
    EXPECT_EQ(status.isLanguageCodeCheck(event("g", "e", 0, c.code)), c.shown)
        << c.code << " / " << c.language;
  }
}

TEST_F(EventTest, GuestEventsSkipWhatPlayedAndWhatIsNotShown) {
  // The number is the count from which an event is due. At 40, "first" has played, "english" is
  // hidden and "later" wants 50, which leaves "second".
  master.guestEvents = {event("g1", "first", 10), event("g2", "english", 20, "en"),
                        event("g3", "second", 30), event("g4", "later", 50)};
  status.setEventflag("first", 1);
  EXPECT_EQ(status.getEventGuest(5), nullptr);
  ASSERT_NE(status.getEventGuest(40), nullptr);
  EXPECT_EQ(status.getEventGuest(40)->eventID, "second");

  // By name the played one is found all the same, but not one hidden in this language.
  ASSERT_NE(status.getEventGuest(std::string("first")), nullptr);
  EXPECT_EQ(status.getEventGuest(std::string("english")), nullptr);
  system->language = "en";
  // At 25 the English event has reached its 20 and is now visible, while "second" still wants 30.
  EXPECT_EQ(status.getEventGuest(25)->eventID, "english");
  // Queries read flags without making them.
  EXPECT_EQ(status.getEventflagMap().size(), 1u);
}

TEST_F(EventTest, StationEventsPlayAtTheExactCountOfTheirType) {
  // Three stations share the current station's type, so the events for 1 and 2 no longer match. Of
  // those for 3, "town3b" is hidden by language and "town3c" is flagged as played, so "town3"
  // remains.
  master.stationEvents = {event("町", "town1", 1),        event("村", "village3", 3),
                          event("町", "town2", 2),        event("町", "town3", 3),
                          event("町", "town3b", 3, "en"), event("町", "town3c", 3)};
  status.stationList = {station(0, 'S', "町"), station(1, 'S', "村"), station(2, 'M', "町"),
                        station(3, 'L', "町")};
  status.nowstation = 2;
  status.setEventflag("town3c", 1);
  const std::vector<const game::EVENT_GUEST*> due = status.getEventStation();
  ASSERT_EQ(due.size(), 1u);
  EXPECT_EQ(due[0]->eventID, "town3");

  // The count follows the type of the current station, so moving to another station changes which
  // events are considered.
  status.nowstation = 1;
  ASSERT_EQ(status.getEventStation().size(), 0u);  // one 村 station, its event wants three
}

TEST_F(EventTest, AutoEventsCountTheirKindUpWhenNothingIsDue) {
  master.stationEvents = {event("X", "x2", 2), event("Y", "y1", 1), event("X", "x3", 3)};
  // With false the call is a plain query, and the kind's counter stays at 0.
  EXPECT_EQ(status.getEventAuto("X", false), nullptr);
  EXPECT_EQ(status.getEventflag("X"), 0);
  EXPECT_EQ(status.getEventAuto("X", true), nullptr);
  EXPECT_EQ(status.getEventflag("X"), 1);

  // "x2" wants 2 and is found while the counter is 1, so the number compared is one more than the
  // stored count.
  const game::EVENT_GUEST* next = status.getEventAuto("X", true);
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(next->eventID, "x2");
  EXPECT_EQ(status.getEventflag("X"), 1);  // found: not counted

  status.setEventflag("x2", 1);
  // Once "x2" has played, nothing is due at 2, so the counter moves on and the next call reaches
  // "x3" at 3.
  EXPECT_EQ(status.getEventAuto("X", true), nullptr);
  EXPECT_EQ(status.getEventflag("X"), 2);
  EXPECT_EQ(status.getEventAuto("X", true)->eventID, "x3");
  // Here the caller passes the count itself, and no counter is involved.
  EXPECT_EQ(status.getEventOther("Y", 0), nullptr);
  EXPECT_EQ(status.getEventOther("Y", 1)->eventID, "y1");
}

TEST_F(EventTest, TrophyRewardIsPaidOnceAndSaved) {
  // The last two numbers are the rewards: the first goes to money, the second to cost.
  master.trophies = {trophy("A", "日数", 10, 500, 0), trophy("B", "日数", 10, 0, 300),
                     trophy("C", "日数", 10, 900, 900)};
  // A and B are achieved but unpaid, C is not achieved. C's large amounts would show at once if it
  // were paid by mistake.
  master.trophies[0].state = 1;
  master.trophies[1].state = 1;
  master.trophies[2].state = 0;
  status.money = 1000;
  status.cost = 100;

  const game::TROPHY_DATA* paid = status.getTrophyReward("A");
  ASSERT_NE(paid, nullptr);
  EXPECT_EQ(paid->id, "A");
  EXPECT_EQ(status.money, 1500);
  EXPECT_EQ(master.trophies[0].state, 2);
  EXPECT_EQ(status.getTrophyflag("A"), 2);
  // The state is now 2, so a second claim returns null and leaves the gold at 1500.
  EXPECT_EQ(status.getTrophyReward("A"), nullptr);
  EXPECT_EQ(status.money, 1500);

  ASSERT_NE(status.getTrophyReward("B"), nullptr);
  EXPECT_EQ(status.cost, 400);
  // The reward raises both the balance, 100 + 300, and the separate total of what was received.
  EXPECT_EQ(status.getCost, 300);

  EXPECT_EQ(status.getTrophyReward("C"), nullptr);  // not achieved
  EXPECT_EQ(status.getTrophyReward("none"), nullptr);
  EXPECT_EQ(status.money, 1500);

  // Nothing here asks for a save, so finding the new state and gold in both files shows that
  // paying a reward writes them.
  core::PrefsFile flags;
  ASSERT_TRUE(flags.load("hrut.syf"));
  EXPECT_EQ(flags.getMap().at("TRA"), "2");
  EXPECT_EQ(flags.getMap().at("TRB"), "2");
  core::PrefsFile param;
  ASSERT_TRUE(param.load("hrut.sys"));
  EXPECT_EQ(param.getMap().at("money"), "1500");
}

TEST_F(EventTest, TrophiesAreAchievedByTheirGoalOnly) {
  // Pairs sit on the goal and one above it: the best station has 120, the stations together 120 +
  // 80 = 200, and the day is 10. The kind of "other" is not one the check recognises, so even a
  // goal of 0 is not met.
  master.trophies = {trophy("best", "1駅", 120), trophy("bestMiss", "1駅", 121),
                     trophy("all", "全駅", 200), trophy("allMiss", "全駅", 201),
                     trophy("days", "日数", 10), trophy("daysMiss", "日数", 11),
                     trophy("other", "金", 0),   trophy("taken", "日数", 1),
                     trophy("done", "日数", 1)};
  master.trophies[7].state = 2;
  // Already achieved, but without a saved flag. The exact map at the end has no "TRdone", so the
  // check leaves such a trophy alone and does not write it again.
  master.trophies[8].state = 1;
  status.setSystemflag("TRtaken", 2);
  status.stationList = {station(0, 'S', "t"), station(1, 'M', "t")};
  status.stationList[0].logPeople0 = 120;
  status.stationList[1].logPeople0 = 80;
  status.day = 10;
  status.trophyCheck();

  const int expected[] = {1, 0, 1, 0, 1, 0, 0, 2, 1};
  for (std::size_t i = 0; i < master.trophies.size(); ++i)
    EXPECT_EQ(master.trophies[i].state, expected[i]) << master.trophies[i].id;
  core::PrefsFile flags;
  ASSERT_TRUE(flags.load("hrut.syf"));
  const core::PrefsFile::Map want = {
      {"TRbest", "1"}, {"TRall", "1"}, {"TRdays", "1"}, {"TRtaken", "2"}};
  EXPECT_EQ(flags.getMap(), want);
}

TEST_F(EventTest, TheBestStationIsTheGreatestFigureEvenWhenAllAreBelowZero) {
  // The best of -30 and -10 is -10, which reaches -20 but not -5 or 0. A maximum that started from
  // 0 would wrongly meet all three goals.
  master.trophies = {trophy("zero", "1駅", 0), trophy("low", "1駅", -5),
                     trophy("lower", "1駅", -20)};
  status.stationList = {station(0, 'S', "t"), station(1, 'M', "t")};
  status.stationList[0].logPeople0 = -30;
  status.stationList[1].logPeople0 = -10;
  status.trophyCheck();
  EXPECT_EQ(master.trophies[0].state, 0);
  EXPECT_EQ(master.trophies[1].state, 0);
  EXPECT_EQ(master.trophies[2].state, 1);
}

TEST_F(EventTest, TrophyCheckSavesTheFlagsWithNothingMet) {
  // This flag is changed in memory alone; the check must write it out although no trophy was
  // gained.
  status.setSystemflag("story", 3);
  status.trophyCheck();
  core::PrefsFile flags;
  ASSERT_TRUE(flags.load("hrut.syf"));
  EXPECT_EQ(flags.getMap().at("story"), "3");
}

// Starts from a state that may send: day 3 and gold that is not negative. Tests then change one
// value to block the send or add stations to fill the record.
class RankingTest : public EconomyTest {
 protected:
  void SetUp() override {
    EconomyTest::SetUp();
    backend = new economytest::RecordingBackend;
    status.day = 3;
    status.money = 5000;
    status.cost = 700;
    status.getCost = 200;
    status.listing = 1;
    status.CompanyName = "駅の会社";
  }
  // A station of the given guests yesterday whose placed objects are worth worth - 1.
  game::STATION worthStation(char size, std::int64_t worth, int guests) {
    game::STATION s = station(0, size, "t");
    game::STATION_OBJ o;
    // Asking for 201 stores a price of 200, and the asset sum then works with 201.
    o.item.price = worth - 1;
    o.item.workVal5 = 1;
    s.obj = {o};
    s.logPeople0 = guests;
    return s;
  }
  economytest::RecordingBackend* backend = nullptr;  // owned by the singleton slots
};

TEST_F(RankingTest, RecordHoldsThePlayersFigures) {
  // A station counts with worth x (2 - worth per guest), but at least a tenth. 201 / 50 is above
  // 2, so it gives 20.1; 75 / 50 = 1.5 gives 37.5, where whole-number division would give 75; the
  // last gives 1. The sum of 58.6 is recorded as 58.
  status.stationList = {worthStation('S', 201, 50), worthStation('M', 75, 50),
                        worthStation('M', 10, 0)};
  status.rankingChangeDay();
  ASSERT_EQ(backend->sent.size(), 1u);
  EXPECT_EQ(backend->sent[0].objectId, "");
  // 201 x 0.1, then 75 x (2 - 1.5) divided as doubles, then 10 x 0.1 without guests.
  const gc::NCMBManager::Fields expected = {{"AppVersion", "1.940000"},
                                            {"Asset", "58"},
                                            {"Company", "駅の会社"},
                                            {"Cost", "700"},
                                            {"Day", "3"},
                                            {"GetCost", "200"},
                                            {"Language", "ja"},
                                            {"Listing", "1"},
                                            {"Money", "5000"},
                                            {"StationL", "0"},
                                            {"StationM", "2"},
                                            {"StationS", "1"},
                                            {"TotalGuest", "100"},
                                            {"Version", "1"}};
  EXPECT_EQ(backend->sent[0].fields, expected);
  EXPECT_EQ(status.assetPrice, 58);
}

TEST_F(RankingTest, NothingIsSentBeforeTheThirdDayOrInDebt) {
  // Each condition blocks on its own: first an early day with gold in hand, then the third day
  // with gold below zero.
  status.day = 2;
  status.rankingChangeDay();
  status.day = 3;
  status.money = -1;
  status.rankingChangeDay();
  EXPECT_TRUE(backend->sent.empty());
}

TEST_F(RankingTest, CreatedIdIsKeptAndLaterSendsUpdate) {
  status.rankingChangeDay();
  // An answer to an update must not set the id, even if it carries one.
  backend->answer("RankingUpdate", R"({"objectId":"ignored"})");
  EXPECT_EQ(status.NCMB_objectId, "");
  backend->answer("RankingCreate", R"({"objectId":"abc123","createDate":"x"})");
  EXPECT_EQ(status.NCMB_objectId, "abc123");
  core::PrefsFile param;
  ASSERT_TRUE(param.load("hrut.sys"));
  EXPECT_EQ(param.getMap().at("NCMB_objectId"), "abc123");

  // With an id stored, the next send carries it, so the existing record is addressed instead of a
  // new one.
  status.rankingChangeDay();
  ASSERT_EQ(backend->sent.size(), 2u);
  EXPECT_EQ(backend->sent[1].objectId, "abc123");
}

TEST_F(RankingTest, CreateAnswerWithoutATextIdKeepsNone) {
  // The cast gives the null entry the same type as the literals, which the braced list needs to
  // deduce its element type.
  for (const char* json : {R"({"objectId":42})", R"({"objectId":null})", R"(["objectId"])",
                           R"({"other":"x"})", static_cast<const char*>(nullptr)}) {
    // Starting from a filled id shows that a bad answer clears it and does not just leave it
    // untouched.
    status.NCMB_objectId = "old";
    status.rankingChangeDay();
    backend->answer("RankingCreate", json);
    // The last round has no text, and streaming a null char pointer is undefined, so the message
    // substitutes words.
    EXPECT_EQ(status.NCMB_objectId, "") << (json ? json : "no document");
  }
}

TEST_F(RankingTest, AnswerAfterThePlayerStateIsGoneIsDropped) {
  {
    // The inner scope ends this state between its request and the answer, so the callback outlives
    // the object that asked.
    game::GameStatus gone;
    gone.day = 5;
    gone.rankingChangeDay();
  }
  backend->answer("RankingCreate", R"({"objectId":"late"})");  // must not touch the dead state
  // The late id must not end up in the other living state either.
  EXPECT_EQ(status.NCMB_objectId, "");
}

}  // namespace
