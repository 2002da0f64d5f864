/// @file The station rebuild: what it tells the rest of the game, the price with its removal
/// fees and sponsors, the video reward, the rebuild itself and what is saved.
#include "game/dlg/dlgStationRemakeImp.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/dlg/StationDialogFixture.h"
#include "game/scene/GameMessage.h"
#include "util/TextUtil.h"
#include "zul/MessageSender.h"

namespace {

using Texts = std::vector<std::string>;

/// What the dialog says to the clock and the story.
class Heard : public game::GameMessage {
 public:
  // Each message type is registered by itself, and the matching overload below receives it. The
  // object must exist before a dialog opens, or the messages of the opening are not in the log.
  Heard() {
    registMessage<Heard, game::msgEventCall>();
    registMessage<Heard, game::msgTimeStop>();
    registMessage<Heard, game::msgTimeStart>();
  }
  void message(game::msgEventCall& m) { log.push_back(m.kind + " " + std::to_string(m.value)); }
  void message(game::msgTimeStop&) { log.push_back("stop"); }
  void message(game::msgTimeStart&) { log.push_back("start"); }
  // One log for all three types, so that a test can check their order as well as their number.
  Texts log;
};

// The tag is not part of the message but a static beside it, so it has to be set before the
// message is sent.
void sendAd(const std::string& status, bool flag, const std::string& tag) {
  gc::sysAdStatus::m_gTag = tag;
  call::MessageSender<gc::SystemMessage>::instance().sendAllDirect(gc::sysAdStatus(status, flag));
}

// The station at index 1 is the one rebuilt, while the player stands at index 0 unless a test
// moves. Tests drive the dialog by taps and sent messages, then check the status in memory and,
// where saving matters, a second status loaded from disk.
class StationRemakeTest : public stationtest::StationDialogTest {
 protected:
  void SetUp() override {
    StationDialogTest::SetUp();
    // The station to rebuild: M by the sea, with two placed objects.
    status().addStation("うみ駅", 2, 1, false);
    for (std::int64_t price : {100, 33}) {
      game::STATION_OBJ placed;
      placed.item.id = "売店";
      placed.item.price = price;
      placed.cost = 5;
      status().stationList[1].obj.push_back(placed);
    }
    (void)status().saveStation(status().stationList[0]);
    // The tag is static and would carry over from one test to the next, so it is cleared here and
    // again in TearDown.
    gc::sysAdStatus::m_gTag.clear();
  }
  void TearDown() override {
    gc::sysAdStatus::m_gTag.clear();
    StationDialogTest::TearDown();
  }
  game::dlgStationRemakeImp* openRemake(int index = 1) {
    return openStation<game::dlgStationRemakeImp>("dlgStationRemake", index);
  }
  /// The full price for a size: the station price and, at this S station, five times each
  /// placed item's price to take it away.
  std::int64_t fullPrice(int size) { return status().getStationPrice(size) + 5 * (100 + 33); }
  // Reads the sponsor flag with a fresh status object, so the result is what was saved and not
  // what the running game holds in memory.
  int savedFlag() {
    game::GameStatus reloaded;
    reloaded.loadSystemFlag();
    return reloaded.getSystemflag("StationRemake");
  }
};

TEST_F(StationRemakeTest, OpeningCallsTheEventStopsTheClockUntilDestroyedAndShowsTheStation) {
  Heard heard;
  game::dlgStationRemakeImp* dialog = openRemake();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->getName(), "dlgStationRemake");
  // The event is called before the clock is stopped, and nothing else is heard during opening.
  EXPECT_EQ(heard.log, (Texts{"駅の改築 1", "stop"}));
  EXPECT_EQ(util::getWidgetText(dialog->getLayout(), "TX_NAME"), "うみ駅");
  EXPECT_EQ(dialog->getSizeIndex(), 1);
  EXPECT_EQ(dialog->getTerrainIndex(), 2);
  EXPECT_FALSE(util::isVisible(dialog->getLayout(), "CB_SUBWAY"));
  EXPECT_EQ(dialog->getPrice(), fullPrice(1));
  EXPECT_EQ(util::getWidgetText(dialog->getLayout(), "LA_GOLD"),
            util::toCommaFormat(static_cast<long>(fullPrice(1))));

  tapNamed(dialog->getLayout(), "BT_X");
  EXPECT_TRUE(dialog->isClosing());
  EXPECT_EQ(heard.log.size(), 2u);  // the clock waits for the dialog to be gone
  run(0.8f);
  EXPECT_EQ(heard.log.back(), "start");

  // Closed at once, without its opening flight, the dialog still starts the clock again, so stops
  // and starts stay in pairs.
  openRemake()->close();
  frame();
  EXPECT_EQ(heard.log, (Texts{"駅の改築 1", "stop", "start", "駅の改築 1", "stop", "start"}));
}

TEST_F(StationRemakeTest, EachSponsorDividesThePriceAndTheThirdHidesTheVideoButton) {
  const struct {
    int flag;
    // The flag is held between 0 and 3: 7 counts as three sponsors and -1 as none, so the divisor
    // below stays between 1 and 4.
    int count;
  } cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {7, 3}, {-1, 0}};  // a damaged flag stays in range
  for (const auto& c : cases) {
    // The flag is set before opening, as the dialog is expected to have the count from the start.
    status().setSystemflag("StationRemake", c.flag);
    game::dlgStationRemakeImp* dialog = openRemake();
    EXPECT_EQ(dialog->getSponsorCount(), c.count) << c.flag;
    // The whole sum is divided, removal fees included, by the sponsors plus one, and the fraction
    // is dropped. Three sponsors leave a quarter of the price.
    EXPECT_EQ(dialog->getPrice(), fullPrice(1) / (c.count + 1)) << c.flag;
    EXPECT_EQ(util::isVisible(dialog->getLayout(), "BT_MOVIE"), c.count < 3) << c.flag;
    tapNamed(dialog->getLayout(), "CB_L");
    // A newly chosen size gets the same division, so the sponsors are not lost when the price is
    // worked out again.
    EXPECT_EQ(dialog->getPrice(), fullPrice(2) / (c.count + 1)) << c.flag;
    dialog->close();
    frame();
  }
}

TEST_F(StationRemakeTest, OnlyAFinishedVideoWithItsTagBringsASponsorAndIsSaved) {
  struct Case {
    const char* status;
    bool flag;
    const char* tag;
    int count;
  };
  // Each of the first six differs from the accepted message in the flag, the spelling, the tag or
  // the status. The accepted one stands last, so the count must remain 0 up to it, all in one open
  // dialog.
  const Case cases[] = {{"AdEnd", true, "StationEx", 0},       {"adend", false, "StationEx", 0},
                        {"AdEnd ", false, "StationEx", 0},     {"AdEnd", false, "TimeSkip5", 0},
                        {"ReadyCompleted", false, "StationEx", 0}, {"ReadyFailed", false, "", 0},
                        {"AdEnd", false, "StationEx", 1}};
  game::dlgStationRemakeImp* dialog = openRemake();
  for (const Case& c : cases) {
    sendAd(c.status, c.flag, c.tag);
    EXPECT_EQ(dialog->getSponsorCount(), c.count) << c.status << " " << c.tag;
  }
  // One sponsor means division by two, and both the price and its label follow while the dialog is
  // open.
  EXPECT_EQ(dialog->getPrice(), fullPrice(1) / 2);
  EXPECT_EQ(util::getWidgetText(dialog->getLayout(), "LA_GOLD"),
            util::toCommaFormat(static_cast<long>(fullPrice(1) / 2)));
  EXPECT_EQ(savedFlag(), 1);
  // Each further video adds one, so the saved flag goes from 1 to 3, and the button goes away with
  // the third.
  sendAd("AdEnd", false, "StationEx");
  sendAd("AdEnd", false, "StationEx");
  EXPECT_EQ(savedFlag(), 3);
  EXPECT_FALSE(util::isVisible(dialog->getLayout(), "BT_MOVIE"));

  // Kept when the dialog is closed without a rebuild.
  dialog->close();
  frame();
  EXPECT_EQ(openRemake()->getSponsorCount(), 3);
}

TEST_F(StationRemakeTest, TooLittleMoneyChangesNothing) {
  status().setSystemflag("StationRemake", 1);
  game::dlgStationRemakeImp* dialog = openRemake();
  // One less than the price already reduced by the sponsor, the nearest sum that must be refused.
  status().money = dialog->getPrice() - 1;
  tapNamed(dialog->getLayout(), "BT_BUY");
  EXPECT_EQ(answerBox(), "ERR002");
  EXPECT_EQ(status().money, dialog->getPrice() - 1);
  EXPECT_EQ(status().stationList[1].obj.size(), 2u);
  EXPECT_EQ(status().stationList[1].homeSize, 'M');
  // The sponsor is not used up by a refused purchase, and the dialog stays open for another
  // attempt.
  EXPECT_EQ(status().getSystemflag("StationRemake"), 1);
  EXPECT_FALSE(dialog->isClosing());
}

TEST_F(StationRemakeTest, TheSameSizeAndTerrainStillCostsAndClearsTheStationThenLeadsToIt) {
  gc::SceneManager* scenes = stationChangeScene();
  status().setSystemflag("StationRemake", 2);
  status().getNowStation().name = "はじまり";  // the station being left, not yet saved
  game::dlgStationRemakeImp* dialog = openRemake();
  // The price is kept now, since the rebuild clears the objects and the sponsors it is made of.
  const std::int64_t cost = dialog->getPrice();
  // Exactly the price is enough and leaves 0.
  status().money = cost;
  tapNamed(dialog->getLayout(), "BT_BUY");
  // The box is only looked at here, not answered. The checks up to the answer show that payment,
  // clearing and the saved flag are already done while it is still open.
  EXPECT_EQ(boxTexts(), Texts{"SYS001"});
  EXPECT_EQ(status().money, 0);
  const game::STATION& rebuilt = status().stationList[1];
  EXPECT_TRUE(rebuilt.obj.empty());
  EXPECT_EQ(rebuilt.homeSize, 'M');
  EXPECT_EQ(rebuilt.type, 2);
  EXPECT_EQ(rebuilt.name, "うみ駅");
  EXPECT_EQ(status().getSystemflag("StationRemake"), 0);
  EXPECT_EQ(savedFlag(), 0);

  // Answering the box is what moves the player to the rebuilt station and changes the scene.
  EXPECT_EQ(answerBox(), "SYS001");
  EXPECT_EQ(status().nowstation, 1);
  EXPECT_NE(dynamic_cast<stationtest::StationChangeProbe*>(scenes->nowScene()), nullptr);
  game::GameStatus reloaded;
  // Everything is read back from disk into a new status, so the checks below do not see the values
  // in memory.
  ASSERT_TRUE(reloaded.loadAll());
  ASSERT_EQ(reloaded.stationList.size(), 2u);
  EXPECT_EQ(reloaded.money, 0);
  EXPECT_TRUE(reloaded.stationList[1].obj.empty());
  EXPECT_EQ(reloaded.stationList[0].name, "はじまり");  // the day at the station left is kept
}

TEST_F(StationRemakeTest, TheTutorialOnlyHelpsAndTheCurrentStationStaysRebuilt) {
  stationChangeScene();
  // Here the station rebuilt is also the one the player stands at, so saving the current station
  // must write the rebuilt one and not bring its old objects back.
  status().changeStation(1, false);
  status().money = 100000000;
  status().tutorialpos = 3;
  game::dlgStationRemakeImp* dialog = openRemake();
  // With the tutorial at 3 the button only brings up a help text, even though the money would be
  // enough.
  tapNamed(dialog->getLayout(), "BT_BUY");
  EXPECT_EQ(answerBox(), "TU23");
  EXPECT_EQ(status().money, 100000000);
  EXPECT_EQ(status().stationList[1].obj.size(), 2u);

  // The same dialog is used again, so the tutorial position has to be looked at when the button is
  // tapped and not just at opening.
  status().tutorialpos = 99;
  tapNamed(dialog->getLayout(), "CB_S");
  tapNamed(dialog->getLayout(), "CB_PLAIN");
  tapNamed(dialog->getLayout(), "BT_BUY");
  EXPECT_EQ(answerBox(), "SYS001");
  EXPECT_EQ(status().nowstation, 1);
  game::GameStatus reloaded;
  ASSERT_TRUE(reloaded.loadAll());
  ASSERT_EQ(reloaded.stationList.size(), 2u);
  EXPECT_TRUE(reloaded.stationList[1].obj.empty());
  // The size S and the plain terrain, index 0, replace the M and the 2 the station was given in
  // SetUp.
  EXPECT_EQ(reloaded.stationList[1].homeSize, 'S');
  EXPECT_EQ(reloaded.stationList[1].type, 0);
}

}  // namespace
