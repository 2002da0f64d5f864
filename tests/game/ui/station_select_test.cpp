/// @file The station list: its rows, the slide and touch lock, the switch when a chosen row
/// goes, and the scroll position kept for the run.
#include "game/ui/uiStationSelectImp.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "game/dlg/dlgBase.h"
#include "game/obj/StationObjects.h"
#include "game/ui/UiFixture.h"

namespace {

using engine::Vec2;

// The 0.01 tolerance allows for float rounding where a slide ends.
void expectAt(engine::Node* node, Vec2 want) {
  EXPECT_NEAR(node->getPositionX(), want.x, 0.01f);
  EXPECT_NEAR(node->getPositionY(), want.y, 0.01f);
}

// Works on three stations: slot 0, which the base fixture supplies and which is the current one,
// and slots 1 and 2 added here. With the row for a new station the list ends at four rows, so row
// 3 is the one that creates.
class StationSelectTest : public stationtest::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // With 99 a station tap switches stations; the tutorial test lowers it to 3, where the same
    // tap just explains.
    status->tutorialpos = 99;
    status->stationList[0].type = 0;
    for (auto [name, type] : {std::pair<const char*, int>{"山の駅", 1}, {"謎の駅", 7}}) {
      game::STATION s;
      // Read before the push, so it equals the slot the station is about to take: 1 for the first,
      // 2 for the second. The switch test compares nowstation with these.
      s.index = static_cast<int>(status->stationList.size());
      s.name = name;
      s.type = type;
      status->stationList.push_back(s);
    }
    // The saved position is static and outlives the panels, so a scroll left by one test would
    // otherwise move the list in the next.
    game::uiStationSelectImp::savedScroll() = Vec2(0.0f, 0.0f);
  }

  game::uiStationSelectImp* open() {
    auto* panel = static_cast<game::uiStationSelectImp*>(
        zul::NewArgClass<game::uiBase>("uiStationSelect"));
    // A fatal assertion cannot be used in a function that returns a value, so a null panel is
    // reported here, kept out of the tree and handed back to the caller.
    EXPECT_NE(panel, nullptr);
    if (panel) manager->getUINode()->addChild(panel);
    return panel;
  }
  /// Open and wait until the rows are there and touches are back.
  game::uiStationSelectImp* openAndSettle() {
    game::uiStationSelectImp* panel = open();
    run(1.0f);
    return panel;
  }
  // Searches inside the row's own subtree, since the same button name occurs in the other rows
  // too.
  static engine::ui::Widget* rowButton(game::uiStationSelectImp* panel, int row) {
    return dynamic_cast<engine::ui::Widget*>(
        util::findChildByName(panel->getList()->getItem(row), "BT_ST_NAME", true));
  }
  void tapRow(game::uiStationSelectImp* panel, int row) {
    tap(middleOf(rowButton(panel, row)));
  }
};

TEST_F(StationSelectTest, OneRowPerFrameForEachStationThenTheNewStationRow) {
  game::uiStationSelectImp* panel = open();
  EXPECT_EQ(panel->getName(), "uiStationSelect");
  ASSERT_NE(panel->getList(), nullptr);
  // After frame n the list holds n rows: three stations, then the new-station row on the fourth
  // frame. The fifth frame must add nothing.
  for (size_t rows = 1; rows <= 4; ++rows) {
    frame();
    EXPECT_EQ(panel->getList()->getItems().size(), rows);
  }
  frame();
  EXPECT_EQ(panel->getList()->getItems().size(), 4u);

  // Type 0 gives the plain icon and type 1 the mountain; type 7 has no picture, so its icon is
  // hidden instead of showing a wrong one. Row 0 is disabled because it is the station the player
  // is in.
  const struct {
    int row;
    const char* name;
    const char* icon;  // null: hidden
    bool enabled;
  } rows[] = {{0, "はじまり駅", "res/ui/st_plain.png", false},
              {1, "山の駅", "res/ui/st_mountain.png", true},
              {2, "謎の駅", nullptr, true}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.row);
    engine::Node* row = panel->getList()->getItem(r.row);
    auto* name = dynamic_cast<engine::ui::Text*>(util::findChildByName(row, "TX_ST_NAME", true));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->getString(), r.name);
    auto* icon = dynamic_cast<engine::ui::ImageView*>(util::findChildByName(row, "IM_TYPE", true));
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->isVisible(), r.icon != nullptr);
    if (r.icon) {
      EXPECT_EQ(icon->getTextureFile(), r.icon);
    }
    EXPECT_EQ(rowButton(panel, r.row)->isEnabled(), r.enabled);
    EXPECT_FALSE(rowButton(panel, r.row)->isSwallowTouches());
  }
  auto* last = dynamic_cast<engine::ui::Text*>(
      util::findChildByName(panel->getList()->getItem(3), "TX_ST_NAME", true));
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(last->getString(), "UISC011");  // the fake data manager answers ids
}

TEST_F(StationSelectTest, ItSlidesInAndOutWithTouchesLockedForTheFirstPartOfEachSlide) {
  std::vector<stationtest::Made> made;
  stationtest::NameStandIn<game::dlgBase> create("dlgStationCreate", stationtest::readPoint, made);
  game::uiStationSelectImp* panel = open();
  expectAt(panel, Vec2(0.0f, -410.0f));
  // Half a second in, the touch lock is still held; by one second it is gone and the panel is at
  // rest.
  run(0.5f);
  tapRow(panel, 3);  // locked
  EXPECT_TRUE(made.empty());
  run(0.5f);
  expectAt(panel, Vec2(0.0f, 0.0f));
  tapRow(panel, 3);
  ASSERT_EQ(made.size(), 1u);

  // The panel leaves its parent when it has slid out. This reference keeps it alive so that its
  // position and parent can still be read afterwards.
  engine::RefPtr<engine::Node> keep(panel);
  tapNamed(panel, "BT_RETURN");
  EXPECT_EQ(manager->getTouchLock(), 1);
  run(0.2f);
  tapRow(panel, 3);  // locked again (the row is still on the screen)
  EXPECT_EQ(made.size(), 1u);
  // With the 0.2 s before it, this passes the end of the slide out. The removal itself takes one
  // more frame.
  run(0.85f);
  expectAt(panel, Vec2(0.0f, -410.0f));
  frame();
  EXPECT_EQ(panel->getParent(), nullptr);
  EXPECT_EQ(manager->getTouchLock(), 0);
}

TEST_F(StationSelectTest, AChosenRowSwitchesTheStationOnlyWhenItGoesWithTheOldScene) {
  // Index 4 marks this object, so the saved list can be recognised after the switch.
  game::STATION_OBJ placed;
  placed.index = 4;
  status->stationList[0].obj = {placed};
  // The world stands open (empty here): a switch while it still stood would save it empty.
  game::StationObjects::instance().open(manager->get3DNode(), *status);
  game::uiStationSelectImp* panel = openAndSettle();
  // Cleared so that the 1 read below must come from the choice.
  status->cameraDrag = 0;
  tapRow(panel, 0);  // the current station's row does nothing
  EXPECT_TRUE(scenes->changes.empty());
  tapRow(panel, 2);
  tapRow(panel, 1);  // a second choice during the fade is not a second switch
  // One entry shows that the tap on row 1 started no second change.
  EXPECT_EQ(scenes->changes, (std::vector<std::string>{"game::StationChangeScene FadeBlack 0.25"}));
  EXPECT_EQ(status->cameraDrag, 1);
  // Longer than the 0.25 s fade, and the station is still 0: elapsed time alone does not make the
  // switch.
  run(0.3f);
  EXPECT_EQ(status->nowstation, 0);

  // The next scene takes the game manager's nodes; the old UI node goes with the old scene.
  engine::Scene* next = engine::Scene::create();
  director().replaceScene(next);
  frame(0.0f);
  manager->initScene(next);
  frame(0.0f);
  // Station 2 was the first choice; a 1 here would mean the tap during the fade had replaced it.
  EXPECT_EQ(status->nowstation, 2);
  // The old station was saved with what it holds, not with an emptied world.
  ASSERT_EQ(status->stationList[0].obj.size(), 1u);
  EXPECT_EQ(status->stationList[0].obj[0].index, 4);
}

TEST_F(StationSelectTest, DuringTheTutorialAStationTapOnlyExplains) {
  status->tutorialpos = 3;
  std::vector<stationtest::Made> made;
  stationtest::NameStandIn<game::dlgBase> help("dlgHelp", stationtest::readCallerPoint, made);
  stationtest::NameStandIn<game::dlgBase> create("dlgStationCreate", stationtest::readPoint, made);
  game::uiStationSelectImp* panel = openAndSettle();
  tapRow(panel, 1);
  // The new-station row still opens its own dialog during the tutorial.
  tapRow(panel, 3);
  ASSERT_EQ(made.size(), 2u);
  EXPECT_EQ(made[0].name, "dlgHelp");
  EXPECT_EQ(made[0].numbers, (std::vector<double>{960.0, 540.0}));
  EXPECT_EQ(made[1].name, "dlgStationCreate");
  EXPECT_TRUE(scenes->changes.empty());
  EXPECT_EQ(status->nowstation, 0);
}

TEST_F(StationSelectTest, TheScrollPositionIsKeptForTheNextOpeningAndAppliedAfterTheLastRow) {
  // Six copies make nine stations, so ten rows, enough for the list to have something to scroll.
  for (int i = 0; i < 6; ++i) status->stationList.push_back(status->stationList[1]);
  game::uiStationSelectImp* panel = openAndSettle();
  panel->getList()->setInnerContainerPosition(Vec2(-300.0f, 0.0f));
  // Read back instead of assuming -300, in case the list adjusts what it is given.
  const Vec2 scrolled = panel->getList()->getInnerContainerPosition();
  tapNamed(panel, "BT_RETURN");
  run(1.2f);
  EXPECT_EQ(game::uiStationSelectImp::savedScroll(), scrolled);

  panel = open();
  // Ten frames bring in the ten rows. The saved position must not be applied until the frame after
  // the last one.
  for (int i = 0; i < 10; ++i) frame();
  EXPECT_NE(panel->getList()->getInnerContainerPosition(), scrolled);
  frame();
  EXPECT_EQ(panel->getList()->getInnerContainerPosition(), scrolled);
}

}  // namespace
