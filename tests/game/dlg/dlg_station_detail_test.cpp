/// @file The station detail and the upgrade notice: the texts of the station shown, the bars
/// and what they are measured against, renaming, and the developer's attribute buttons.
#include "game/dlg/dlgStationDetailImp.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"
#include "game/data/EStationAttribute.h"
#include "game/dlg/StationDialogFixture.h"
#include "game/dlg/dlgStationUpgradeImp.h"

namespace {

// Each test opens a dialog on a station with known figures, then reads the widgets back by name
// and compares them with the station's fields. The figures written in SetUp are read against the
// first entry of the fixture's type table, so the bars come out as round percentages. Tests that
// need other figures change the station or that type entry. Such a change must come before the
// dialog opens if it concerns the type, but may come later if it concerns the station, since the
// bars are brought up to date on a frame.
class StationDetailTest : public stationtest::StationDialogTest {
 protected:
  void SetUp() override {
    StationDialogTest::SetUp();
    game::STATION& st = status().getNowStation();
    st.name = "みどり駅";
    st.maxGuest = 150;
    st.exp = 375;
    // The maximum and the current value of an attribute are measured against different limits of
    // the type, so the two sets are chosen apart. Work has a maximum of 200 and a current value of
    // 400, and both of its bars are full.
    st.maxAttribute[game::ATTR_WORK] = 200;
    st.maxAttribute[game::ATTR_HOUSE] = 100;
    st.maxAttribute[game::ATTR_TRAVEL] = 50;
    st.maxAttribute[game::ATTR_PLAY] = 0;
    st.nowAttribute[game::ATTR_WORK] = 400;
    st.nowAttribute[game::ATTR_HOUSE] = 100;
    st.nowAttribute[game::ATTR_TRAVEL] = 40;
    st.nowAttribute[game::ATTR_PLAY] = 0;
  }
  game::dlgStationDetailImp* openDetail() {
    return openStation<game::dlgStationDetailImp>("dlgStationDetail");
  }
  // Finds the bar by name anywhere below the layout. If it is absent or is no loading bar, the
  // check fails but the test goes on, and -1 is returned because it equals none of the expected
  // percentages.
  static float percent(game::dlgBase* dialog, const char* bar) {
    auto* found =
        dynamic_cast<engine::ui::LoadingBar*>(util::findChildByName(dialog->getLayout(), bar, true));
    EXPECT_NE(found, nullptr) << bar;
    return found ? found->getPercent() : -1.0f;
  }
};

TEST_F(StationDetailTest, ShowsTheStationAndMeasuresEachBarAgainstItsOwnLimit) {
  // One id is given a text different from itself, so the label can only match if the type's text
  // went through the message lookup. Other ids come back unchanged.
  data->message = [](const std::string& id) { return id == "何もない土地" ? "空き地" : id; };
  game::dlgStationDetailImp* dialog = openDetail();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->getName(), "dlgStationDetail");
  EXPECT_FALSE(dialog->isRunAction());
  EXPECT_EQ(util::getWidgetText(dialog->getLayout(), "TX_NAME"), "みどり駅");
  EXPECT_EQ(util::getWidgetText(dialog->getLayout(), "LB_1_data"), "空き地");
  EXPECT_EQ(util::getWidgetText(dialog->getLayout(), "LB_2_data"),
            status().getInfluenceDesc(status().getNowStation()));
  const struct {
    const char* bar;
    float percent;
  } bars[] = {
      {"BR_POP_MAX", 50.0f},    // max guests 150 of 300
      {"BR_WORK_MAX", 100.0f},  // 200 of attribute100 200
      {"BR_HOME_MAX", 50.0f},     {"BR_TRAVEL_MAX", 25.0f}, {"BR_PLAY_MAX", 0.0f},
      {"BR_POP", 25.0f},  // the experience: 375 of 1500
      {"BR_WORK", 100.0f},        // exactly maxattr
      {"BR_HOME", 25.0f},         {"BR_TRAVEL", 10.0f},     {"BR_PLAY", 0.0f},
  };
  // The current attributes are divided by maxattr, here 400, and not by the station's own maximum:
  // house is 100 of 400, so 25, and travel is 40 of 400, so 10. Their maximum bars divide by
  // attribute100 instead: house 100 of 200 gives 50.
  for (const auto& b : bars) EXPECT_FLOAT_EQ(percent(dialog, b.bar), b.percent) << b.bar;
}

TEST_F(StationDetailTest, TheBarsFollowTheStationButTheTypeStaysAsOpened) {
  game::dlgStationDetailImp* dialog = openDetail();
  game::STATION& st = status().getNowStation();
  st.exp = 750;
  st.nowAttribute[game::ATTR_PLAY] = 200;
  types[0].maxexp = 3000;  // the type read at opening is kept
  // The changes above were made with the dialog already open, so a frame must pass before the bars
  // show them.
  frame();
  // 750 of the 1500 read at opening gives 50. Had the new limit of 3000 been picked up, the bar
  // would stand at 25.
  EXPECT_FLOAT_EQ(percent(dialog, "BR_POP"), 50.0f);
  EXPECT_FLOAT_EQ(percent(dialog, "BR_PLAY"), 50.0f);
}

TEST_F(StationDetailTest, RenamingChangesTheStationTheDialogAndTheHudEvenToNothing) {
  auto* hud = engine::ui::Layout::create();
  // The name and the child's name are what the renaming is expected to find the bar by, so both
  // are set and the bar hangs under the UI node before the dialog opens.
  hud->setName("UITopLeftBar");
  auto* hudName = engine::ui::Text::create("みどり駅", "", 20);
  hudName->setName("TX_NAME");
  hud->addChild(hudName);
  manager->getUINode()->addChild(hud);
  game::dlgStationDetailImp* dialog = openDetail();
  // The empty name comes second, so it has to replace a name that was really set, and it must be
  // accepted like any other.
  for (const std::string name : {"あおば駅", ""}) {
    typeName(dialog, name);
    EXPECT_EQ(lastPlaceholder, "UISS000");
    EXPECT_EQ(status().getNowStation().name, name);
    EXPECT_EQ(util::getWidgetText(dialog->getLayout(), "TX_NAME"), name);
    EXPECT_EQ(hudName->getString(), name);
  }
  EXPECT_EQ(lastInitial, "あおば駅");  // the input starts from the current name
}

TEST_F(StationDetailTest, TheDeveloperSwitchMakesTheAttributePicturesAddAThousand) {
  // The limits are raised far above the values used, so that adding 1000 to 5000 cannot be held
  // back by a maximum.
  types[0].attribute100 = types[0].maxattr = 100000;
  types[0].attributeRatio = 1.0f;
  game::STATION& st = status().getNowStation();
  // Index 0 is left out, as the four attributes under test start at 1.
  for (int i = 1; i < game::ATTR_NUM; ++i) {
    st.maxAttribute[i] = 100000;
    st.nowAttribute[i] = 5000;
  }
  const struct {
    const char* sprite;
    int attribute;
  } pictures[] = {{"SP_HOME", game::ATTR_HOUSE},
                  {"SP_WORK", game::ATTR_WORK},
                  {"SP_PLAY", game::ATTR_PLAY},
                  {"SP_TRAVEL", game::ATTR_TRAVEL}};
  // -1 stands for any value other than 0: the switch counts as on without having to be 1. It is
  // set before the dialog opens, because the buttons are looked for right after.
  for (int developer : {0, -1}) {
    status().developerSwitch = developer;
    game::dlgStationDetailImp* dialog = openDetail();
    for (const auto& p : pictures) {
      engine::Node* sprite = util::findChildByName(dialog->getLayout(), p.sprite, true);
      ASSERT_NE(sprite, nullptr);
      // The button is expected as the first child of the picture. A picture with no children gives
      // null, which is the right result while the switch is off.
      auto* button = sprite->getChildrenCount() ? dynamic_cast<engine::ui::Button*>(
                                                      sprite->getChildren().front())
                                                : nullptr;
      EXPECT_EQ(button != nullptr, developer != 0) << p.sprite;
      if (button) {
        EXPECT_EQ(button->getContentSize(), sprite->getContentSize()) << p.sprite;
      }
      const int before = st.nowAttribute[p.attribute];
      const engine::Size& size = sprite->getContentSize();
      // The tap goes to the middle of the picture in world coordinates whether or not there is a
      // button, so the pass with the switch off also proves that the bare picture does nothing.
      tap(sprite->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2)));
      EXPECT_EQ(st.nowAttribute[p.attribute], before + (developer ? 1000 : 0)) << p.sprite;
    }
    // The dialog is closed and given a frame before the next pass opens its own with the other
    // switch value.
    dialog->close();
    frame();
  }
}

TEST_F(StationDetailTest, TheUpgradeNoticeDescribesTheStationItIsGiven) {
  data->message = [](const std::string& id) { return id == "ひなびた駅" ? "ひなびた駅です" : id; };
  status().addStation("おか駅", 1, 1, false);
  struct Case {
    std::string typeId;
    std::string shown;
    bool influence;
  };
  // The second type id has no text of its own, so the id itself is shown, and its influence text
  // is expected to be empty.
  for (const Case& c :
       {Case{"ひなびた駅", "ひなびた駅です", true}, Case{"知らない型", "知らない型", false}}) {
    game::STATION& other = status().stationList[1];  // not the current station
    other.stationTypeID = c.typeId;
    // The notice receives a pointer to the list element, so the list must not grow or shrink while
    // that pointer is in use.
    auto* notice = dynamic_cast<game::dlgStationUpgradeImp*>(
        zul::NewArgClass<game::dlgBase>("dlgStationUpgrade", &other));
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->getParent(), manager->getUINode());
    EXPECT_EQ(notice->getOpenPosition(), engine::Vec2(kWidth / 2, kHeight / 2));
    EXPECT_EQ(util::getWidgetText(notice->getLayout(), "LB_1_data"), c.shown);
    const std::string influence = util::getWidgetText(notice->getLayout(), "LB_2_data");
    EXPECT_EQ(influence, status().getInfluenceDesc(other));
    EXPECT_EQ(!influence.empty(), c.influence) << c.typeId;
    // The handle is taken while the notice still exists, since the plain pointer may not be used
    // to ask whether it has gone.
    zul::OneHandle alive = notice->handle();
    // The opening flight gets time to end before the close button is tapped, and the closing gets
    // its own time before the handle is asked.
    run(0.6f);
    tapNamed(notice->getLayout(), "BT_X");
    run(0.8f);
    EXPECT_FALSE(alive.isAlive()) << c.typeId;
  }
}

}  // namespace
