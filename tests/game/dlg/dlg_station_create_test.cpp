/// @file The new-station dialog: the price that follows the size, the checks and their order,
/// the purchase with its confirmation, the station limit and the tutorial.
#include "game/dlg/dlgStationCreateImp.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/dlg/StationDialogFixture.h"
#include "util/TextUtil.h"

namespace {

using Texts = std::vector<std::string>;

class StationCreateTest : public stationtest::StationDialogTest {
 protected:
  game::dlgStationCreateImp* openCreate() {
    return openStation<game::dlgStationCreateImp>("dlgStationCreate");
  }
  // The price as the player reads it, compared below with the number from getPrice().
  std::string price(game::dlgBase* dialog) {
    return util::getWidgetText(dialog->getLayout(), "LA_GOLD");
  }
};

TEST_F(StationCreateTest, OpensEmptyAndThePriceFollowsTheSizeOnly) {
  game::dlgStationCreateImp* dialog = openCreate();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->getName(), "dlgStationCreate");
  EXPECT_EQ(dialog->getSizeIndex(), -1);
  EXPECT_EQ(dialog->getTerrainIndex(), -1);
  EXPECT_EQ(dialog->getPrice(), 0);
  EXPECT_EQ(price(dialog), "---");  // the layout's own until something is chosen
  EXPECT_EQ(util::getWidgetText(dialog->getLayout(), "TX_NAME"), "");

  // The steps build on each other in one dialog: a tap replaces the choice within its own group
  // and leaves the other group alone. After CB_L the price stays that of size 2 when CB_MOUNTAIN
  // is tapped, until CB_M changes it.
  struct Step {
    const char* box;
    int sizeIndexForPrice;  // -1 prices as S
  };
  for (const Step& step : {Step{"CB_SEA", -1}, Step{"CB_L", 2}, Step{"CB_MOUNTAIN", 2},
                           Step{"CB_M", 1}, Step{"CB_S", 0}}) {
    tapNamed(dialog->getLayout(), step.box);
    const std::int64_t expected = status().getStationPrice(step.sizeIndexForPrice);
    EXPECT_EQ(dialog->getPrice(), expected) << step.box;
    EXPECT_EQ(price(dialog), util::toCommaFormat(static_cast<long>(expected))) << step.box;
  }
  // What the last tap in each group left: CB_S is size 0 and CB_MOUNTAIN is terrain 1.
  EXPECT_EQ(dialog->getSizeIndex(), 0);
  EXPECT_EQ(dialog->getTerrainIndex(), 1);
}

TEST_F(StationCreateTest, EachCheckAnswersInTurnAndNothingChangesOnAFailure) {
  status().money = 0;
  game::dlgStationCreateImp* dialog = openCreate();
  // Taps buy and answers the box that comes up, returning its text, so each check starts with no
  // box open.
  const auto buy = [&] {
    tapNamed(dialog->getLayout(), "BT_BUY");
    return answerBox();
  };
  // Nothing chosen: the price is still 0, so the money passes and the name is asked first.
  EXPECT_EQ(buy(), "ERR003");
  typeName(dialog, "みどり駅");
  EXPECT_EQ(lastPlaceholder, "UISC000");
  EXPECT_EQ(util::getWidgetText(dialog->getLayout(), "TX_NAME"), "みどり駅");
  // With the name given, the missing size and terrain are next.
  EXPECT_EQ(buy(), "ERR000");
  // A terrain alone prices the station as S, and the money is checked against that first.
  tapNamed(dialog->getLayout(), "CB_PLAIN");
  EXPECT_EQ(buy(), "ERR002");
  // Enough for size S, so the money passes and the size still missing is reported.
  status().money = status().getStationPrice(0);
  EXPECT_EQ(buy(), "ERR000");
  tapNamed(dialog->getLayout(), "CB_M");
  // One short of the price for M. The purchase test pays the exact price, so together they pin the
  // limit on both sides.
  status().money = status().getStationPrice(1) - 1;
  EXPECT_EQ(buy(), "ERR002");
  EXPECT_EQ(status().stationList.size(), 1u);
  EXPECT_EQ(status().money, status().getStationPrice(1) - 1);
  EXPECT_TRUE(boxTexts().empty());
  EXPECT_FALSE(dialog->isClosing());
}

TEST_F(StationCreateTest, EachSizeAndTerrainBuysThatStationForExactlyItsPrice) {
  struct Case {
    const char* size;
    const char* terrain;
    char letter;
    int type;
  };
  // The letter and the number are what the new station must store for the boxes tapped: homeSize
  // and type.
  const Case cases[] = {{"CB_S", "CB_SEA", 'S', 2},
                        {"CB_M", "CB_PLAIN", 'M', 0},
                        {"CB_L", "CB_MOUNTAIN", 'L', 1}};
  for (const Case& c : cases) {
    game::dlgStationCreateImp* dialog = openCreate();
    typeName(dialog, std::string("駅") + c.letter);
    tapNamed(dialog->getLayout(), c.size);
    tapNamed(dialog->getLayout(), c.terrain);
    const std::int64_t cost = dialog->getPrice();
    status().money = cost;  // exactly enough
    // The index expected for the new station, since it is appended: the first purchase finds one
    // station and adds index 1.
    const std::size_t before = status().stationList.size();
    tapNamed(dialog->getLayout(), "BT_BUY");
    EXPECT_EQ(answerBox(), "SYS001") << c.size;
    EXPECT_EQ(status().money, 0) << c.size;
    ASSERT_EQ(status().stationList.size(), before + 1) << c.size;
    const game::STATION& added = status().stationList.back();
    EXPECT_EQ(added.name, std::string("駅") + c.letter);
    EXPECT_EQ(added.homeSize, c.letter);
    EXPECT_EQ(added.type, c.type);
    EXPECT_EQ(added.index, static_cast<int>(before));
    // The dialog stays open after a purchase, so it is closed here before the next case opens its
    // own.
    dialog->close();
    frame();
  }
  // The money and the stations are on disk.
  game::GameStatus reloaded;
  ASSERT_TRUE(reloaded.loadAll());
  EXPECT_EQ(reloaded.money, 0);
  // The station the fixture starts with and the three bought here.
  ASSERT_EQ(reloaded.stationList.size(), 4u);
  EXPECT_EQ(reloaded.stationList[3].name, "駅L");
  EXPECT_EQ(reloaded.stationList[3].homeSize, 'L');
}

TEST_F(StationCreateTest, TheConfirmationNamesTheStationOnceAndLeadsToIt) {
  data->message = [](const std::string& id) {
    return id == "SYS001" ? std::string("「[p]」ができた [p]") : id;
  };
  gc::SceneManager* scenes = stationChangeScene();
  status().money = 1000000;
  // Changed in memory only, so finding this name on disk at the end shows that the station was
  // saved on leaving.
  status().getNowStation().name = "はじまり";
  game::dlgStationCreateImp* dialog = openCreate();
  // The name itself contains a placeholder. One replacement gives "「[p]駅」ができた [p]"; filling every
  // placeholder would change the last one too, and filling in a loop would find the one in the
  // name again.
  typeName(dialog, "[p]駅");
  tapNamed(dialog->getLayout(), "CB_S");
  tapNamed(dialog->getLayout(), "CB_PLAIN");
  tapNamed(dialog->getLayout(), "BT_BUY");
  EXPECT_EQ(boxTexts(), Texts{"「[p]駅」ができた [p]"});
  EXPECT_EQ(status().nowstation, 0);  // nothing moves before the player confirms
  EXPECT_EQ(answerBox(), "「[p]駅」ができた [p]");
  EXPECT_EQ(status().nowstation, 1);
  EXPECT_NE(dynamic_cast<stationtest::StationChangeProbe*>(scenes->nowScene()), nullptr);
  // The station left was saved on the way.
  game::GameStatus reloaded;
  ASSERT_TRUE(reloaded.loadAll());
  ASSERT_EQ(reloaded.stationList.size(), 2u);
  EXPECT_EQ(reloaded.stationList[0].name, "はじまり");
}

TEST_F(StationCreateTest, FiftyStationsAreTheLimit) {
  // Plenty of money, so that the number of stations is what decides.
  status().money = game::GameStatus::kMoneyMax;
  while (status().stationList.size() < 49) status().addStation("x", 0, 0, false);
  // The first round buys the fiftieth station, index 49. The second makes the same valid choices
  // and is refused with ERR007, leaving the list as it was.
  for (int round = 0; round < 2; ++round) {
    game::dlgStationCreateImp* dialog = openCreate();
    typeName(dialog, "最後の駅");
    tapNamed(dialog->getLayout(), "CB_S");
    tapNamed(dialog->getLayout(), "CB_SEA");
    tapNamed(dialog->getLayout(), "BT_BUY");
    EXPECT_EQ(answerBox(), round == 0 ? "SYS001" : "ERR007");
    EXPECT_EQ(status().stationList.size(), 50u);
    EXPECT_EQ(status().stationList.back().index, 49);
    dialog->close();
    frame();
  }
}

TEST_F(StationCreateTest, DuringTheTutorialBuyingOnlyShowsItsHelpAndCloseDiscards) {
  status().tutorialpos = 10;
  status().money = 1000000;
  game::dlgStationCreateImp* dialog = openCreate();
  // Name, size, terrain and money would all pass, so the tutorial alone is what stops the
  // purchase.
  typeName(dialog, "駅");
  tapNamed(dialog->getLayout(), "CB_S");
  tapNamed(dialog->getLayout(), "CB_PLAIN");
  tapNamed(dialog->getLayout(), "BT_BUY");
  EXPECT_EQ(answerBox(), "TU23");
  EXPECT_EQ(status().stationList.size(), 1u);
  EXPECT_EQ(status().money, 1000000);

  zul::OneHandle alive = dialog->handle();
  tapNamed(dialog->getLayout(), "BT_X");
  // Closing starts at once, but the dialog lives on until its flight is over, hence the frames
  // before the handle is checked.
  EXPECT_TRUE(dialog->isClosing());
  run(0.8f);
  EXPECT_FALSE(alive.isAlive());
  EXPECT_EQ(status().stationList.size(), 1u);
}

}  // namespace
