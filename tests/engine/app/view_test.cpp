/*
 * Checks how a headless view fits a design resolution to its frame size, and how a point in frame
 * pixels becomes design units. The views are autoreleased and no frame loop runs here to drain the
 * pool, so each test clears it at its end.
 */
#include <gtest/gtest.h>

#include "engine/app/NullView.h"
#include "engine/base/AutoreleasePool.h"

namespace {

using engine::ResolutionPolicy;
using engine::Size;

struct PolicyCase {
  Size frame;
  Size design;
  ResolutionPolicy policy;
  Size visible;
  float scale;
};

TEST(View, DesignResolutionPolicies) {
  // FixedWidth keeps the design width and derives the height: a 2048 x 1536 frame scales by 2048 /
  // 1920, so 1536 pixels show 1440 units. FixedHeight keeps the height instead: at 155 / 1080 the
  // square frame shows 1080 units across.
  const PolicyCase cases[] = {
      {{1920, 1080}, {1920, 1080}, ResolutionPolicy::FixedWidth, {1920, 1080}, 1.0f},
      {{2048, 1536}, {1920, 1080}, ResolutionPolicy::FixedWidth, {1920, 1440}, 2048.0f / 1920},
      {{2400, 1080}, {2400, 1080}, ResolutionPolicy::FixedWidth, {2400, 1080}, 1.0f},
      {{960, 540}, {1920, 1080}, ResolutionPolicy::FixedWidth, {1920, 1080}, 0.5f},
      {{155, 155}, {1920, 1080}, ResolutionPolicy::FixedHeight, {1080, 1080}, 155.0f / 1080},
  };
  for (const PolicyCase& c : cases) {
    engine::NullView* view = engine::NullView::create(c.frame.width, c.frame.height);
    view->setDesignResolutionSize(c.design.width, c.design.height, c.policy);
    EXPECT_EQ(view->getVisibleSize(), c.visible) << c.frame.width << "x" << c.frame.height;
    EXPECT_EQ(view->getDesignResolutionSize(), c.visible);
    EXPECT_FLOAT_EQ(view->getScaleX(), c.scale);
  }
  engine::AutoreleasePool::instance().clear();
}

TEST(View, FramePixelsMapToDesignUnitsWithYUp) {
  engine::NullView* view = engine::NullView::create(960, 540);
  view->setDesignResolutionSize(1920, 1080, ResolutionPolicy::FixedWidth);
  engine::Vec2 inView = view->frameToView(engine::Vec2(100, 40));
  EXPECT_EQ(inView, engine::Vec2(200, 80));
  // The scale is 960 / 1920 = 0.5, so pixel (100, 40) is (200, 80) with y still down. Only this
  // second step flips y: 1080 - 80 = 1000.
  EXPECT_EQ(view->viewToDesign(inView), engine::Vec2(200, 1000));
  // A resize keeps the policy.
  view->setFrameSize(1000, 1000);
  EXPECT_EQ(view->getVisibleSize(), Size(1920, 1920));
  engine::AutoreleasePool::instance().clear();
}

}  // namespace
