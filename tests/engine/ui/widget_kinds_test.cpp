/// @file The widget kinds' own behaviour: check boxes, texts, panels, pictures, bars, fields.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/render/ScissorState.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "engine/ui/UiFixture.h"

namespace {

using namespace engine::ui;
using engine::Color3B;
using engine::Color4B;
using engine::Size;
using engine::Vec2;
using engine::Vec3;

class WidgetKindsTest : public enginetest::UiTest {};

// Four of the state changes here leave a trace in `heard` only when a tap causes them: the two
// setSelected calls stay silent, and the press released at x 200 toggles nothing, so exactly two
// events remain.
TEST_F(WidgetKindsTest, CheckBoxReportsOnlyThePlayersToggles) {
  writePng("off.png", 40, 40);
  writePng("on.png", 40, 40);
  CheckBox* box = CheckBox::create("off.png", "", "on.png", "", "");
  // With the anchor at the corner the box covers 0 to 40 on both axes, so (10, 10) hits it and x
  // 200 misses.
  box->setAnchorPoint(Vec2(0, 0));
  scene->addChild(box);
  std::vector<CheckBox::EventType> heard;
  box->addEventListener([&](engine::Ref*, CheckBox::EventType t) { heard.push_back(t); });

  box->setSelected(true);
  box->setSelected(false);
  EXPECT_TRUE(heard.empty());

  tap(10, 10);
  EXPECT_TRUE(box->isSelected());
  EXPECT_TRUE(box->isCrossShown());
  tap(10, 10);
  EXPECT_FALSE(box->isSelected());
  down(10, 10);
  up(200, 10);  // released outside: no toggle
  EXPECT_FALSE(box->isSelected());
  EXPECT_EQ(heard, (std::vector<CheckBox::EventType>{CheckBox::EventType::SELECTED,
                                                     CheckBox::EventType::UNSELECTED}));
}

TEST_F(WidgetKindsTest, TextAdaptsOrRefitsItsArea) {
  Text* t = Text::create("abc", "res/ui/font_main.otf", 40);
  ASSERT_NE(t, nullptr);
  EXPECT_TRUE(t->isIgnoreContentAdaptWithSize());
  EXPECT_EQ(t->getContentSize(), t->getLabel()->getContentSize());
  // Height of a single line in the same font, the yardstick for the wrapped text further down.
  float oneLine = t->getContentSize().height;

  // What the game does after setting a long text: keep the custom width, free the height,
  // then take the rendered height.
  t->ignoreContentAdaptWithSize(false);
  t->setContentSize(Size(120, 50));
  t->setString("many words that need several lines");
  // Still 120 from setContentSize: changing the string leaves the custom width alone, and the last
  // two checks rely on that.
  float width = t->getCustomSize().width;
  // A height of 0 leaves the text unbounded downwards, so it wraps at 120 and the renderer reports
  // the full height of its lines. With the old height of 50 that figure would not follow the text.
  t->setTextAreaSize(Size(width, 0));
  float rendered = t->getVirtualRendererSize().height;
  t->setContentSize(Size(width, rendered));
  EXPECT_GT(rendered, 2 * oneLine);
  EXPECT_EQ(t->getContentSize(), Size(120, rendered));
  EXPECT_EQ(t->getLabel()->getContentSize(), Size(120, rendered));
}

// The quad's corners run bottom left, bottom right, top left, top right, which is why the checks
// read index 2 for the top, 0 for the bottom or left, 1 for the right and 3 for the far corner
// (100, 50).
TEST_F(WidgetKindsTest, PanelBackgroundsSolidAndGradient) {
  Layout* panel = place(Layout::create(), "p", 0, 0, 100, 50);
  // Until a colour type is chosen there is no background geometry at all.
  EXPECT_TRUE(panel->getBackGroundQuad().empty());
  panel->setBackGroundColorType(Layout::BackGroundColorType::SOLID);
  panel->setBackGroundColor(Color3B(0, 0, 0));
  panel->setBackGroundColorOpacity(128);
  EXPECT_EQ(panel->getBackGroundQuad()[3].color, Color4B(0, 0, 0, 128));

  panel->setBackGroundColorType(Layout::BackGroundColorType::GRADIENT);
  panel->setBackGroundColorOpacity(255);
  panel->setBackGroundColor(Color3B(255, 0, 0), Color3B(0, 0, 255));
  auto q = panel->getBackGroundQuad();  // from the top (start) down to the bottom (end)
  EXPECT_EQ(q[2].color, Color4B(255, 0, 0, 255));
  EXPECT_EQ(q[0].color, Color4B(0, 0, 255, 255));
  panel->setBackGroundColorVector(Vec2(1, 0));  // from left to right
  q = panel->getBackGroundQuad();
  EXPECT_EQ(q[0].color, Color4B(255, 0, 0, 255));
  EXPECT_EQ(q[1].color, Color4B(0, 0, 255, 255));
  EXPECT_EQ(q[3].position, Vec3(100, 50, 0));
}

// One probe sits inside the clipping panel and one beside it on the scene. Each records the
// scissor state when its command runs, so the pair shows that the rectangle is set before the
// subtree is drawn and lifted again afterwards.
TEST_F(WidgetKindsTest, ClippingBracketsTheSubtreeWithItsRectangle) {
  Layout* panel = place(Layout::create(), "p", 10, 20, 100, 50);
  panel->setClippingEnabled(true);
  writePng("w.png", 4, 4);
  ImageView* inside = ImageView::create("w.png");
  panel->addChild(inside);
  std::vector<engine::Rect> seen;
  struct Probe : engine::Node {
    std::vector<engine::Rect>* seen;
    engine::CustomCommand cmd;
    void draw(engine::Renderer* r, const engine::Mat4&, uint32_t) override {
      cmd.init(0);
      // The state is read inside the command, not in draw(), because draw() only queues work and
      // the scissor changes when the queue is executed.
      cmd.func = [this] {
        auto& s = engine::ScissorState::instance();
        // A disabled scissor is stored as (-1, -1, 0, 0), which cannot be confused with the
        // panel's rectangle.
        seen->push_back(s.isEnabled() ? s.getRect() : engine::Rect(-1, -1, 0, 0));
      };
      r->addCommand(&cmd);
    }
  };
  auto* in = engine::makeAutoreleased<Probe>();
  in->seen = &seen;
  panel->addChild(in);
  auto* out = engine::makeAutoreleased<Probe>();
  out->seen = &seen;
  scene->addChild(out);
  frame();
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0], engine::Rect(10, 20, 100, 50));
  EXPECT_EQ(seen[1], engine::Rect(-1, -1, 0, 0));
  // The picture is the one triangle draw: the probes only run a callback, and the panel has no
  // background colour.
  EXPECT_EQ(drawnTriangles().size(), 1u);
}

// The 64 pixel picture has its stretchable middle at 30 to 34, leaving borders of 30 on each side.
// At a width of 300 the column positions are therefore 0, 30, 270 and 300.
TEST_F(WidgetKindsTest, NineSliceKeepsCornersAndFlipsMirror) {
  writePng("res/ui/Balloon.png", 64, 64);
  EXPECT_EQ(ImageView::create("res/ui/missing.png"), nullptr);
  ImageView* v = ImageView::create("res/ui/Balloon.png");
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(v->getContentSize(), Size(64, 64));
  v->setScale9Enabled(true);
  v->setCapInsets(engine::Rect(30, 30, 4, 4));
  v->setContentSize(Size(300, 100));
  auto* s9 = static_cast<Scale9Sprite*>(v->getVirtualRenderer());
  // Four rows of four vertices, bottom row first: indexes 0 to 3 give the columns, and index 4
  // starts the second row.
  const auto& grid = s9->buildVertices();
  ASSERT_EQ(grid.size(), 16u);
  float xs[4], us[4];
  for (int k = 0; k < 4; ++k) xs[k] = grid[k].position.x, us[k] = grid[k].texCoord.x;
  EXPECT_EQ(xs[1], 30.0f);
  EXPECT_EQ(xs[2], 270.0f);
  EXPECT_EQ(grid[4].position.y, 30.0f);  // the bottom border keeps its 30
  EXPECT_FLOAT_EQ(us[1], 30.0f / 64.0f);

  v->setFlippedX(true);
  const auto& flipped = s9->buildVertices();
  EXPECT_FLOAT_EQ(flipped[0].texCoord.x, 1.0f);
  // Flipping mirrors the texture coordinates: the second column now reads 1 - 30/64 = 34/64.
  EXPECT_FLOAT_EQ(flipped[1].texCoord.x, 34.0f / 64.0f);

  v->setColor(Color3B(100, 100, 100));
  EXPECT_EQ(v->getColor(), Color3B(100, 100, 100));
  EXPECT_EQ(s9->buildVertices()[0].color, Color4B(100, 100, 100, 255));

  // Smaller than its borders: they shrink together.
  v->setContentSize(Size(30, 30));
  // Two borders of 30 need 60 but only 30 is there, so both are halved to 15 and the middle column
  // has no width left.
  EXPECT_EQ(s9->buildVertices()[1].position.x, 15.0f);
}

// The fill is a share of the 200 pixel picture, so 50 percent ends at x 100. The quad crops the
// picture instead of squeezing it, as the texture coordinate check shows.
TEST_F(WidgetKindsTest, LoadingBarClampsAndIgnoresNotANumber) {
  writePng("bar.png", 200, 20);
  LoadingBar* bar = LoadingBar::create("bar.png", 50);
  EXPECT_EQ(bar->getBarQuad()[1].position.x, 100.0f);
  struct Case {
    float in;
    float kept;
  } cases[] = {{150, 100},
               {-3, 0},
               {25, 25},
               {std::nanf(""), 25},
               {std::numeric_limits<float>::infinity(), 100}};
  // The cases share one bar and their order matters: not-a-number must keep the previous value,
  // which is the 25 set just before it. Infinity is clamped like any other large number.
  for (const Case& c : cases) {
    bar->setPercent(c.in);
    EXPECT_EQ(bar->getPercent(), c.kept) << c.in;
  }
  bar->setPercent(25);
  // Filling from the right, 25 percent of 200 covers 150 to 200, so the left edge samples the
  // texture at 150/200 = 0.75.
  bar->setDirection(LoadingBar::Direction::RIGHT);
  auto q = bar->getBarQuad();
  EXPECT_EQ(q[0].position.x, 150.0f);
  EXPECT_FLOAT_EQ(q[0].texCoord.x, 0.75f);
  bar->setPercent(0);
  EXPECT_TRUE(bar->getBarQuad().empty());
}

TEST_F(WidgetKindsTest, TextFieldCountsItsMaximumInCharacters) {
  TextField* f = TextField::create("UISC011", "res/ui/font_main.otf", 40);
  f->setAnchorPoint(Vec2(0, 0));
  scene->addChild(f);
  EXPECT_EQ(f->getLabel()->getString(), "UISC011");  // the placeholder while empty
  f->setMaxLengthEnabled(true);
  f->setMaxLength(3);
  // Five characters of three bytes each. The limit of 3 keeps the first three characters, nine
  // bytes; a limit counted in bytes would keep just one.
  f->setString("\xE9\xA7\x85\xE5\x90\x8D\xE5\x89\x8D\xE3\x81\xA7\xE3\x81\x99");  // 駅名前です
  EXPECT_EQ(f->getString(), "\xE9\xA7\x85\xE5\x90\x8D\xE5\x89\x8D");
  // Deleting removes a whole character, not a byte, which leaves two. Of the inserted "ab" only
  // the "a" then fits under the limit of 3.
  f->deleteBackward();
  f->insertText("ab");
  EXPECT_EQ(f->getString(),
            "\xE9\xA7\x85\xE5\x90\x8D"
            "a");

  EXPECT_EQ(TextField::getFocused(), nullptr);
  // Focus is read through a static getter rather than from the field, so it must be empty before
  // the tap, name this field after it, and be empty again once the field detaches.
  tap(5, 5);
  EXPECT_EQ(TextField::getFocused(), f);
  f->detachWithIME();
  EXPECT_EQ(TextField::getFocused(), nullptr);
}

}  // namespace
