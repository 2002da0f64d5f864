/// @file The layouts the panels load hold every node the code and its neighbours look up, by
/// name and of the kind they are used as.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Text.h"
#include "game/ui/UiFixture.h"

namespace {

// The ways in which the code uses a looked-up node; isKind maps each to the engine class it must
// be.
enum class Kind { Text, Sprite, Button, Image, List, Check, Bar, Panel };

// Tests by dynamic_cast, so a class derived from the wanted one passes too, and a null node counts
// as no kind at all. The switch has no default, which lets a compiler warn when a new Kind is
// added without its case.
bool isKind(engine::Node* node, Kind kind) {
  switch (kind) {
    case Kind::Text: return dynamic_cast<engine::ui::Text*>(node) != nullptr;
    case Kind::Sprite: return dynamic_cast<engine::Sprite*>(node) != nullptr;
    case Kind::Button: return dynamic_cast<engine::ui::Button*>(node) != nullptr;
    case Kind::Image: return dynamic_cast<engine::ui::ImageView*>(node) != nullptr;
    case Kind::List: return dynamic_cast<engine::ui::ListView*>(node) != nullptr;
    case Kind::Check: return dynamic_cast<engine::ui::CheckBox*>(node) != nullptr;
    case Kind::Bar: return dynamic_cast<engine::ui::LoadingBar*>(node) != nullptr;
    case Kind::Panel: return dynamic_cast<engine::ui::Layout*>(node) != nullptr;
  }
  // Reached only by a value outside the enumeration; it also gives every path a return value.
  return false;
}

// Adds nothing to the shared fixture; it gives the tests here a suite name of their own.
class LayoutsTest : public stationtest::UiTest {};

// A renamed or retyped node in a layout would otherwise show itself only when a panel looks it up
// while running. When a panel starts to use another node, its name belongs in this table under the
// class it is cast to.
TEST_F(LayoutsTest, EveryLayoutOfThePanelsHoldsTheNamesTheCodeAsksFor) {
  // One row holds the names of a single kind, so a layout with several kinds takes several rows.
  // UIItemShop.csb, for instance, has four: its image, its list, its button and its check boxes.
  const struct {
    const char* file;
    Kind kind;
    std::vector<const char*> names;
  } cases[] = {
      {"res/UITopLeftBar.csb", Kind::Text, {"TX_GOLD", "TX_PEOPLE", "TX_COST", "TX_NAME"}},
      {"res/UITopLeftBar.csb", Kind::Sprite, {"SP_GOLD", "SP_PEOPLE", "SP_COST"}},
      {"res/UITopLeftBar.csb",
       Kind::Button,
       {"BT_COST", "BT_GOLD_F", "BT_NAME", "BT_PEOPLE", "BT_GOLD"}},
      {"res/UITopRightBar.csb", Kind::Text, {"TX_TIME"}},
      {"res/UITopRightBar.csb", Kind::Sprite, {"SP_CLOCK_VIEW"}},
      {"res/UITopRightBar.csb",
       Kind::Button,
       {"BT_CLOCK_TOP", "BT_INFO", "BT_TROPHY", "BT_EVENT", "BT_TIME5"}},
      {"res/MainBottomRight.csb",
       Kind::Button,
       {"BT_STATION_CHANGE", "BT_EDIT", "BT_GACHA", "BT_LOOK", "BT_COMPANY", "BT_CAMERA"}},
      {"res/MainBottomLeft.csb", Kind::Button, {"BT_LOGO"}},
      {"res/UIClock.csb", Kind::Text, {"TX_TIME"}},
      {"res/UIItemShop.csb", Kind::Image, {"IM_TOP"}},
      {"res/UIItemShop.csb", Kind::List, {"LS_ITEM"}},
      {"res/UIItemShop.csb", Kind::Button, {"BT_RETURN"}},
      {"res/UIItemShop.csb", Kind::Check, {"CB_TAB1", "CB_TAB2", "CB_TAB3", "CB_TAB4"}},
      {"res/UIItemType.csb", Kind::Button, {"BT_ITEM"}},
      {"res/UIItemType.csb", Kind::Image, {"IM_ITEM", "IM_ROCK", "IM_NEW"}},
      {"res/UIItemType.csb", Kind::Text, {"TX_NAME"}},
      {"res/UIItemList.csb", Kind::Image, {"IM_TOP"}},
      {"res/UIItemList.csb", Kind::List, {"LS_ITEM"}},
      {"res/UIItemList.csb", Kind::Button, {"BT_RETURN"}},
      {"res/UIItemList.csb", Kind::Check, {"CB_TAB1", "CB_TAB2", "CB_TAB3", "CB_TAB4", "CB_TAB5"}},
      {"res/UIItemList.csb", Kind::Sprite, {"star_1", "star_2", "star_3", "star_4", "star_5"}},
      {"res/UIItem.csb", Kind::Button, {"BT_ITEM"}},
      {"res/UIItem.csb", Kind::Text, {"TX_NAME", "TX_COST", "TX_GOLD"}},
      {"res/UIItem.csb", Kind::Image, {"IM_ITEM", "IM_ATTR", "IM_ROCK", "IM_NEW"}},
      {"res/UIItemDetail.csb",
       Kind::Text,
       {"LA_0_data", "LA_1_data", "LA_4_data", "LA_COST", "LA_GOLD", "LA_ATTR", "LA_ATTR_LIGHT"}},
      {"res/UIItemDetail.csb", Kind::Image, {"IM_ITEM", "IM_ATTR", "IM_ATTR_LIGHT"}},
      {"res/UIItemDetail.csb", Kind::Button, {"BT_X", "BT_BUY"}},
      {"res/UIEditTopRight.csb", Kind::Button, {"BT_DUST", "BT_ROT"}},
      {"res/UIItemPop.csb", Kind::Text, {"LA_0_data", "LA_COST", "LA_ATTR", "LA_ATTR_LIGHT"}},
      {"res/UIItemPop.csb",
       Kind::Sprite,
       {"SP_STAR1", "SP_STAR2", "SP_STAR3", "SP_STAR4", "SP_STAR5", "SP_STAR6"}},
      {"res/UIItemPop.csb", Kind::Image, {"IM_ATTR", "IM_ATTR_LIGHT"}},
      {"res/UIDlgStationUpdate.csb", Kind::Bar, {"LB_METER"}},
      {"res/UIDlgStationUpdate.csb", Kind::Text, {"TX_MSG"}},
      {"res/UIDlgStationUpdate.csb", Kind::Image, {"IM_LOGO"}},
      // The station list, the depot and its paint menus and colour dialogs.
      {"res/UIStationSelect.csb", Kind::Image, {"IM_TOP"}},
      {"res/UIStationSelect.csb", Kind::List, {"LS_ITEM"}},
      {"res/UIStationSelect.csb", Kind::Button, {"BT_RETURN"}},
      {"res/UIStation.csb", Kind::Image, {"IM_ST_BG", "IM_TYPE"}},
      {"res/UIStation.csb", Kind::Button, {"BT_ST_NAME"}},
      {"res/UIStation.csb", Kind::Text, {"TX_ST_NAME"}},
      {"res/UIStationNew.csb", Kind::Image, {"IM_ST_BG"}},
      {"res/UIStationNew.csb", Kind::Button, {"BT_ST_NAME"}},
      {"res/UIStationNew.csb", Kind::Text, {"TX_ST_NAME"}},
      {"res/VehicleTopLeftBar.csb", Kind::Text, {"TX_GOLD", "TX_NAME"}},
      {"res/VehicleTopLeftBar.csb", Kind::Sprite, {"SP_GOLD"}},
      {"res/VehicleTopLeftBar.csb", Kind::Button, {"BT_GOLD"}},
      {"res/VehicleBottomRight.csb", Kind::Button, {"BT_RETURN", "BT_PAINT", "BT_CAMERA"}},
      {"res/UIPaintPartSelect.csb", Kind::Image, {"IM_TOP"}},
      {"res/UIPaintPartSelect.csb", Kind::List, {"LS_ITEM"}},
      {"res/UIPaintPartSelect.csb", Kind::Button, {"BT_RETURN"}},
      {"res/UITrainPart.csb", Kind::Button, {"BT_ITEM"}},
      {"res/UITrainPart.csb", Kind::Image, {"IM_ITEM", "IM_PAINT"}},
      {"res/UIPaintColorList.csb",
       Kind::Check,
       {"CB_TAB1", "CB_TAB2", "CB_TAB3", "CB_TAB4", "CB_TAB5"}},
      {"res/UIPaintColorList.csb", Kind::Image, {"IM_TOP"}},
      {"res/UIPaintColorList.csb", Kind::List, {"LS_ITEM"}},
      {"res/UIPaintColorList.csb", Kind::Button, {"BT_RETURN"}},
      {"res/UITrainPaintColor.csb", Kind::Button, {"BT_ITEM"}},
      {"res/UITrainPaintColor.csb", Kind::Image, {"IM_PAINT", "IM_PAINT_ROLL"}},
      {"res/UITrainPaintColorBuy.csb", Kind::Button, {"BT_ITEM"}},
      {"res/UITrainMakeColor.csb", Kind::Button, {"BT_X", "BT_COLOR_RAND", "BT_COLOR_MAKE"}},
      {"res/UITrainMazeMazeColor.csb", Kind::Button, {"BT_X", "BT_OK"}},
      {"res/UITrainMazeMazeColor.csb",
       Kind::Check,
       {"CB_BRIGHT", "CB_DARK", "CB_RED", "CB_YELLOW", "CB_PURPLE", "CB_LBLUE", "CB_GREEN",
        "CB_BLACK", "CB_BLUE", "CB_WHITE"}},
      {"res/UITrainMazeMazeColor.csb",
       Kind::Panel,
       {"PL_S0", "PL_S1", "PL_S2", "PL_S3", "PL_S4", "PL_S5"}},
      {"res/UIGetColor.csb", Kind::Button, {"BT_X"}},
      {"res/UIGetColor.csb", Kind::Text, {"TX_TITLE", "LA_R", "LA_G", "LA_B"}},
      {"res/UIGetColor.csb", Kind::Image, {"IM_NEW_COLOR"}},
      {"res/UIGetColor.csb", Kind::Bar, {"BR_R", "BR_G", "BR_B"}},
      {"res/UIGetColor.csb", Kind::List, {"LS_ITEM"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    // Each row loads its file afresh, so no row depends on what an earlier one did to the tree.
    engine::Node* root = engine::ui::LayoutLoader::instance().load(c.file);
    // A layout that does not load ends the test here with the loader's own error, because the
    // search below needs a root. The rows after it are then not checked.
    ASSERT_NE(root, nullptr) << engine::ui::LayoutLoader::instance().getLastError();
    for (const char* name : c.names) {
      // The search goes down through the whole tree, so a node may move to another parent within
      // its layout without failing the test, as long as it keeps its name.
      engine::Node* node = util::findChildByName(root, name, true);
      // A missing node fails both this check and the next, while a node of the wrong class fails
      // only the next, so the output tells the two apart. Neither stops the loop, so one run
      // reports every bad name of the layout.
      EXPECT_NE(node, nullptr) << name;
      EXPECT_TRUE(node && isKind(node, c.kind)) << name;
    }
  }
}

// Guards the offsets by which the bars slide: artwork that grows past the screen edge fails the
// play check, and artwork that grows longer than its slide fails the edit check.
TEST_F(LayoutsTest, TheBarsStayInsideTheScreenAndLeaveItInTheEditMode) {
  // Each bar's drawn content, in screen units, at its play and edit places.
  const struct {
    const char* file;
    // Positions of the bar's root node. The top left bar, for example, rests at the upper left
    // corner and moves 770 to the left, while the bottom bars sink by 170.
    engine::Vec2 play, edit;
  } bars[] = {{"res/UITopLeftBar.csb", {0, kHeight}, {-770, kHeight}},
              {"res/UITopRightBar.csb", {kWidth, kHeight}, {kWidth, kHeight + 180}},
              {"res/MainBottomRight.csb", {kWidth, 0}, {kWidth, -170}},
              {"res/MainBottomLeft.csb", {0, 0}, {0, -170}}};
  const engine::Rect screen(0, 0, kWidth, kHeight);
  for (const auto& b : bars) {
    SCOPED_TRACE(b.file);
    engine::Node* root = engine::ui::LayoutLoader::instance().load(b.file);
    ASSERT_NE(root, nullptr);
    // Only the root's direct children are measured, each by its own box; what hangs further down
    // is not looked at.
    for (engine::Node* child : root->getChildren()) {
      // The time-skip button and the free cost change places on their own.
      const std::string name = child->getName();
      // These two are left out of both checks, in whichever bar they appear.
      if (name == "BT_TIME5" || name == "BT_COST") continue;
      // The box is relative to the root, so adding the root's position gives screen coordinates.
      // In the top left bar, a 60 by 40 child at (20, -90) covers x from 20 to 80 and y from
      // kHeight - 90 to kHeight - 50 in play. In the edit mode its x runs from -750 to -690, which
      // is off the screen.
      engine::Rect box = child->getBoundingBox();
      // The box is upright, so when its lower left and upper right corners are both on the screen,
      // the rest of it is too.
      EXPECT_TRUE(screen.containsPoint(box.origin + b.play) &&
                  screen.containsPoint(box.origin + b.play + engine::Vec2(box.size.width,
                                                                           box.size.height)))
          << name << " is cut off in the play mode";
      // Moves the box itself, so this has to come after the play check, which still needs the
      // unmoved origin.
      box.origin = box.origin + b.edit;
      // Asks for no overlap at all, since even a strip left at the edge would stay in view for the
      // whole edit mode.
      EXPECT_FALSE(screen.intersectsRect(box)) << name << " shows in the edit mode";
    }
  }
}

}  // namespace

// Covers properties that the table of names can't: the number each tab carries as its tag, and the
// colour of the picture inside each base colour's check box.
TEST_F(LayoutsTest, TabsCarryTheirPaletteAndEveryBaseColourItsKeyPicture) {
  engine::Node* tabs = engine::ui::LayoutLoader::instance().load("res/UIPaintColorList.csb");
  ASSERT_NE(tabs, nullptr);
  for (int n = 1; n <= 5; ++n) {
    engine::Node* box = util::findChildByName(tabs, "CB_TAB" + std::to_string(n), true);
    ASSERT_NE(box, nullptr) << n;
    // The names count from 1 and the tags from 0, so CB_TAB1 carries 0 and CB_TAB5 carries 4. The
    // tag is thus the palette's index, and a layout edit that reorders or copies tabs must keep it
    // in step with the name.
    EXPECT_EQ(box->getTag(), n - 1);
  }
  engine::Node* mixing = engine::ui::LayoutLoader::instance().load("res/UITrainMazeMazeColor.csb");
  ASSERT_NE(mixing, nullptr);
  // Eight of the layout's ten check boxes. CB_BRIGHT and CB_DARK are not base colours and have no
  // entry here.
  const std::pair<const char*, engine::Color3B> keys[] = {
      {"CB_RED", {255, 0, 0}},   {"CB_YELLOW", {255, 255, 0}}, {"CB_PURPLE", {255, 0, 255}},
      {"CB_LBLUE", {0, 255, 255}}, {"CB_GREEN", {0, 255, 0}},   {"CB_BLACK", {0, 0, 0}},
      {"CB_BLUE", {0, 0, 255}},   {"CB_WHITE", {255, 255, 255}}};
  for (const auto& [name, colour] : keys) {
    // The picture has the same name in each box, so the search has to start from the box. Starting
    // from the layout's root would find the same first picture for each colour.
    engine::Node* key = util::findChildByName(util::findChildByName(mixing, name, true), "IM_COLOR", true);
    ASSERT_NE(key, nullptr) << name;
    // The comparison is exact, so a picture tinted to a nearby shade fails as well.
    EXPECT_EQ(key->getColor(), colour) << name;
  }
}
