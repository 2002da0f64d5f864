/// @file The edit panel: its toolbar, the shop's pages sliding in turn, the selected object's
/// pop-up, and the return to the play mode, at once or through the overlap check and the
/// station update.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/ListView.h"
#include "engine/ui/Widget.h"
#include "game/dlg/dlgBase.h"
#include "game/plug/plugBase.h"
#include "game/ui/ShopFixture.h"
#include "game/ui/uiEditPanelImp.h"
#include "game/ui/uiItemListImp.h"
#include "game/ui/uiItemTypeList.h"

namespace {

using stationtest::Made;
using stationtest::NameStandIn;

/// What reaches the edit mode and the item list.
class Heard : public game::GameMessage {
 public:
  // Each message type is registered by name, so a type not listed here never reaches message(). An
  // instance therefore has to exist before the tap or broadcast whose messages it should note.
  Heard() {
    registMessage<Heard, game::msgItemDust>();
    registMessage<Heard, game::msgItemRot>();
    registMessage<Heard, game::msgItemListOpen>();
    registMessage<Heard, game::msgItemListClose>();
  }
  // Takes the remove, rotate and close messages. For msgItemListOpen the plain overload below is
  // the better match, so that one message is noted with its group as well.
  template <class Msg>
  void message(Msg& msg) {
    names.push_back(msg.name);
  }
  // The parentheses join the colon and the group into a std::string first, so the sum also works
  // if the name is a plain character pointer. Opening the first category gives
  // "msgItemListOpen:改札".
  void message(game::msgItemListOpen& msg) { names.push_back(msg.name + (":" + msg.group)); }
  std::vector<std::string> names;
};

// Builds a small shop of two categories, one open and one locked, and puts a real edit panel on
// the UI node over it. The tests drive the panel by broadcasts, taps and elapsed time, then read
// back its nodes, the sound log and the messages sent.
class EditPanelTest : public stationtest::ShopTest {
 protected:
  // The texts, categories, groups and flags are set before the panel is created, so the panel
  // finds a complete shop whenever it reads it. If the panel can't be made, the fatal assertion
  // here keeps the test body from running with a null pointer.
  void SetUp() override {
    ShopTest::SetUp();
    // Only ERR005 gets a real text, and other ids come back unchanged. The overlap test can thus
    // tell that the box shows the looked-up message and not its id.
    data->message = [](const std::string& id) {
      return id == "ERR005" ? std::string("重なっています。") : id;
    };
    category("改札", "MENU_kaisatsu");
    category("売店", "MENU_baiten");
    group("改札1", "改札", 1, {item("gate", 100, 1)});
    // Only "gate" gets a flag. "shop" goes without one, which leaves the second category locked
    // for the test that taps it.
    flag("gate", 1);
    group("売店1", "売店", 1, {item("shop", 100, 1)});  // locked
    // The cast yields null both when the name creates nothing and when it creates another class,
    // so the one assertion below covers both. The scene travels as void* because the argument list
    // carries no types.
    panel = dynamic_cast<game::uiEditPanelImp*>(
        zul::NewArgClass<game::uiBase>("uiEditPanel", static_cast<void*>(scene)));
    ASSERT_NE(panel, nullptr);
    manager->getUINode()->addChild(panel);
    run(0.1f);
  }
  // Runs 1.1 seconds so that the slide is over and the toolbar and categories are at rest, where
  // taps can find their buttons.
  void editMode() {
    broadcast(game::msgEditMode());
    run(1.1f);
  }
  engine::Node* typeList() { return panel->getTypeList(); }
  engine::ui::ListView* categories() {
    return dynamic_cast<engine::ui::ListView*>(named(typeList(), "LS_ITEM"));
  }
  // Adds 1 for each logged play of the push sound, as a true comparison counts as 1. The log is
  // not cleared, so the result is the total since the test began.
  int pushes() const {
    int n = 0;
    for (const std::string& s : audio->played) n += s == "sound/se/push.mp3";
    return n;
  }
  static bool visible(engine::Node* parent, const std::string& name) {
    return util::isVisible(parent, name);
  }

  // Belongs to the UI node's children; the tests only borrow it.
  game::uiEditPanelImp* panel = nullptr;
  std::vector<Made> made;
};

TEST_F(EditPanelTest, HiddenInPlayTheToolbarAndCategoriesSlideInForTheEditMode) {
  EXPECT_EQ(panel->getName(), "EditPanel");
  EXPECT_FALSE(panel->isVisible());
  ASSERT_NE(panel->getToolbar(), nullptr);
  EXPECT_EQ(panel->getItemList()->isVisible(), false);
  // The checks that follow run before any frame passes. They pin the starting places of the slide:
  // the toolbar 170 above its resting place and the categories 410 below theirs.
  broadcast(game::msgEditMode());
  EXPECT_TRUE(panel->isVisible());
  EXPECT_EQ(panel->getToolbar()->getPosition(), engine::Vec2(kWidth, kHeight + 170));
  EXPECT_EQ(typeList()->getPosition(), engine::Vec2(0, -410));
  run(1.1f);
  EXPECT_EQ(panel->getToolbar()->getPosition(), engine::Vec2(kWidth, kHeight));
  EXPECT_EQ(typeList()->getPosition(), engine::Vec2(0, 0));
  for (const char* button : {"BT_DUST", "BT_ROT"})
    EXPECT_FALSE(util::isEnable(panel->getToolbar(), button)) << button;

  broadcast(game::msgStationMode());
  // After 0.9 seconds the panel must still be showing, and at 1.1 it must be gone. Hiding it at
  // the start of the return would cut off the slide out.
  run(0.9f);
  EXPECT_TRUE(panel->isVisible());
  run(0.2f);
  EXPECT_FALSE(panel->isVisible());
  EXPECT_EQ(panel->getToolbar()->getPosition(), engine::Vec2(kWidth, kHeight + 170));
  EXPECT_EQ(typeList()->getPosition(), engine::Vec2(0, -410));
}

TEST_F(EditPanelTest, RemoveAndRotateAreAskedOfTheEditMode) {
  Heard heard;
  editMode();
  // The edit mode enables them when it has a selection.
  util::setEnable(panel->getToolbar(), "BT_DUST", true);
  util::setEnable(panel->getToolbar(), "BT_ROT", true);
  tapNamed(panel->getToolbar(), "BT_DUST");
  tapNamed(panel->getToolbar(), "BT_ROT");
  // Comparing the whole list proves the order and also that neither tap sent anything further.
  EXPECT_EQ(heard.names, (std::vector<std::string>{"msgItemDust", "msgItemRot"}));
}

TEST_F(EditPanelTest, AChosenCategorySlidesAwayForItsItemsAndComesBackOnTheirReturn) {
  Heard heard;
  editMode();
  engine::ui::ListView* list = categories();
  ASSERT_EQ(list->getItems().size(), 2u);
  // A locked category takes no tap.
  tap(middleOf(named(list->getItem(1), "BT_ITEM")));
  EXPECT_TRUE(heard.names.empty());
  EXPECT_EQ(pushes(), 0);

  // Press and release are sent apart because the list reports the start and the end of a selection
  // separately. Only the release may open the items and play the sound.
  touch(engine::EventTouch::Code::Began, middleOf(named(list->getItem(0), "BT_ITEM")));
  EXPECT_EQ(pushes(), 0);  // the start of a selection changes nothing
  touch(engine::EventTouch::Code::Ended, middleOf(named(list->getItem(0), "BT_ITEM")));
  EXPECT_EQ(pushes(), 1);
  EXPECT_EQ(heard.names, (std::vector<std::string>{"msgItemListOpen:改札"}));
  // Touches stay locked while the lists change places, so a second tap can't start another slide.
  // The lock must be back to exactly 0 after 0.6 seconds, or the panel would stay deaf.
  EXPECT_GT(manager->getTouchLock(), 0);
  run(0.6f);
  EXPECT_EQ(manager->getTouchLock(), 0);
  // The categories leave to the right by one full screen width, and the return brings them back to
  // x = 0.
  EXPECT_EQ(typeList()->getPosition(), engine::Vec2(kWidth, 0));
  auto* items = dynamic_cast<game::uiItemListImp*>(panel->getItemList());
  ASSERT_NE(items, nullptr);
  EXPECT_TRUE(items->isVisible());
  EXPECT_EQ(items->getCategory(), "改札");

  tapNamed(items, "BT_RETURN");
  EXPECT_EQ(heard.names.back(), "msgItemListClose");
  run(0.6f);
  EXPECT_EQ(manager->getTouchLock(), 0);
  EXPECT_EQ(typeList()->getPosition(), engine::Vec2(0, 0));
  EXPECT_FALSE(items->isVisible());
}

TEST_F(EditPanelTest, ThePopUpDescribesTheSelectedObjectAndKeepsItAcrossModes) {
  editMode();
  engine::Node* pop = panel->getPop();
  ASSERT_NE(pop, nullptr);
  EXPECT_FALSE(pop->isVisible());
  const struct {
    int star;
    int attribute;
    const char* icon;
    engine::Color3B tint;
  } cases[] = {{3, 0, "", {}},
               {0, 2, "res/ui/home50.png", {0, 255, 0}},
               {6, 1, "res/ui/work50.png", {0, 144, 255}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.star);
    game::OBJ_ITEM it = item("piece", 100, 1234, c.star, c.attribute);
    // These two values surface as the attribute texts: 4500 with a thousands separator as "4,500"
    // in LA_ATTR, and 12 in LA_ATTR_LIGHT.
    it.workVal3 = 4500;
    it.workVal4 = 12;
    // The new variable hides the fixture's method of the same name, hence the explicit this.
    stationtest::ShopPiece* piece = this->piece(it);
    ASSERT_NE(piece, nullptr);
    broadcast(game::msgItemEditSelect(piece));
    EXPECT_TRUE(pop->isVisible());
    EXPECT_EQ(util::getWidgetText(pop, "LA_0_data"), "piece");
    EXPECT_EQ(util::getWidgetText(pop, "LA_COST"), "1,234");
    // The stars fill from the left: a value of 3 shows SP_STAR1 to SP_STAR3 and hides the other
    // three, 0 hides all six, and 6 shows them all. Running the cases on one pop-up also proves
    // that a new selection resets the stars of the last.
    for (int k = 1; k <= 6; ++k)
      EXPECT_EQ(visible(pop, "SP_STAR" + std::to_string(k)), k <= c.star) << k;
    const bool shown = *c.icon != '\0';
    for (const char* name : {"LA_ATTR", "IM_ATTR", "LA_ATTR_LIGHT", "IM_ATTR_LIGHT"})
      EXPECT_EQ(visible(pop, name), shown) << name;
    if (shown) {
      EXPECT_EQ(util::getWidgetText(pop, "LA_ATTR"), "4,500");
      EXPECT_EQ(util::getWidgetText(pop, "LA_ATTR_LIGHT"), "12");
      EXPECT_EQ(named(pop, "IM_ATTR_LIGHT")->getColor(), c.tint);
    }
  }
  broadcast(game::msgStationMode());
  run(1.1f);
  editMode();
  EXPECT_TRUE(pop->isVisible());
  EXPECT_EQ(pop->getPosition(), engine::Vec2(0, kHeight - 150));
  // A selection message with a null piece means that nothing is selected, and it is what hides the
  // pop-up; leaving the edit mode did not clear it.
  broadcast(game::msgItemEditSelect(nullptr));
  EXPECT_FALSE(pop->isVisible());
}

TEST_F(EditPanelTest, WithoutAChangeTheReturnGoesStraightBackToPlay) {
  NameStandIn<game::plugBase> play("plugPlayMode", stationtest::readPointer, made);
  NameStandIn<game::dlgBase> ok("dlgOk", stationtest::readCallerPoint, made);
  NameStandIn<game::dlgBase> update("dlgStationUpdate", stationtest::readCallerPoint, made);
  piece(item("a", 1, 1), true);  // an overlap does not matter when nothing was changed
  editMode();
  tapNamed(typeList(), "BT_RETURN");
  // One entry in total means that play was created and neither dialog was, although an overlapping
  // piece stands in the station.
  ASSERT_EQ(made.size(), 1u);
  EXPECT_EQ(made[0].name, "plugPlayMode");
  EXPECT_EQ(made[0].pointer, scene);
}

TEST_F(EditPanelTest, AnOverlapAfterAChangeKeepsTheEditMode) {
  NameStandIn<game::plugBase> play("plugPlayMode", stationtest::readPointer, made);
  NameStandIn<game::dlgBase> update("dlgStationUpdate", stationtest::readCallerPoint, made);
  // The overlapping piece stands between two that don't overlap, so a check that looked only at
  // the first or the last piece would miss it.
  piece(item("a", 1, 1));
  piece(item("b", 1, 1), true);
  piece(item("c", 1, 1));
  editMode();
  // Marks the station as changed, which makes the return run the overlap check.
  status->stationEdited = 1;
  tapNamed(typeList(), "BT_RETURN");
  run(0.6f);
  // Neither the station update nor the play mode may have been created; the message box is the
  // only answer to the tap.
  EXPECT_TRUE(made.empty());
  engine::Node* box = util::findChildByName(manager->getUINode(), "UIDialogYN", true);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(util::getWidgetText(box, "TX_MSG"), "重なっています。");
  EXPECT_TRUE(panel->isVisible());
}

TEST_F(EditPanelTest, AfterAChangeTheStationUpdateRunsAndThenPlayResumes) {
  // Only the play mode is replaced here. The station update is the real dialog, so its own
  // sequence decides when play resumes.
  NameStandIn<game::plugBase> play("plugPlayMode", stationtest::readPointer, made);
  piece(item("a", 1, 1));
  editMode();
  status->stationEdited = 1;
  tapNamed(typeList(), "BT_RETURN");
  EXPECT_NE(util::findChildByName(manager->getUINode(), "dlgStationUpdate", false), nullptr);
  EXPECT_TRUE(made.empty());
  // Until the manager reports the pass update as finished, the dialog holds play back, as the
  // empty list above shows. Afterwards it saves the game exactly once and creates the play mode
  // with the scene.
  manager->finishPassUpdate();
  run(1.0f);
  ASSERT_EQ(made.size(), 1u);
  EXPECT_EQ(made[0].name, "plugPlayMode");
  EXPECT_EQ(made[0].pointer, scene);
  EXPECT_EQ(data->saveCalls, (std::vector<std::string>{"gameSave"}));
}

}  // namespace
