/// @file The layouts the panels load hold every node the code and its neighbours look up, by
/// name and of the kind they are used as.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Text.h"
#include "game/ui/UiFixture.h"

namespace {

enum class Kind { Text, Sprite, Button };

bool isKind(engine::Node* node, Kind kind) {
  switch (kind) {
    case Kind::Text: return dynamic_cast<engine::ui::Text*>(node) != nullptr;
    case Kind::Sprite: return dynamic_cast<engine::Sprite*>(node) != nullptr;
    case Kind::Button: return dynamic_cast<engine::ui::Button*>(node) != nullptr;
  }
  return false;
}

class LayoutsTest : public stationtest::UiTest {};

TEST_F(LayoutsTest, EveryLayoutOfThePanelsHoldsTheNamesTheCodeAsksFor) {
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
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    engine::Node* root = engine::ui::LayoutLoader::instance().load(c.file);
    ASSERT_NE(root, nullptr) << engine::ui::LayoutLoader::instance().getLastError();
    for (const char* name : c.names) {
      engine::Node* node = util::findChildByName(root, name, true);
      EXPECT_NE(node, nullptr) << name;
      EXPECT_TRUE(node && isKind(node, c.kind)) << name;
    }
  }
}

TEST_F(LayoutsTest, TheBarsStayInsideTheScreenAndLeaveItInTheEditMode) {
  // Each bar's drawn content, in screen units, at its play and edit places.
  const struct {
    const char* file;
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
    for (engine::Node* child : root->getChildren()) {
      // The time-skip button and the free cost change places on their own.
      const std::string name = child->getName();
      if (name == "BT_TIME5" || name == "BT_COST") continue;
      engine::Rect box = child->getBoundingBox();
      EXPECT_TRUE(screen.containsPoint(box.origin + b.play) &&
                  screen.containsPoint(box.origin + b.play + engine::Vec2(box.size.width,
                                                                           box.size.height)))
          << name << " is cut off in the play mode";
      box.origin = box.origin + b.edit;
      EXPECT_FALSE(screen.intersectsRect(box)) << name << " shows in the edit mode";
    }
  }
}

}  // namespace
