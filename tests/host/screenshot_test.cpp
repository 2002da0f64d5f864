/*
 * Checks that a picture can still be written after the director has stopped, by drawing one frame
 * into a small off-screen view first.
 */
#include "host/Screenshot.h"

#include <gtest/gtest.h>

#include "engine/app/OffscreenView.h"
#include "engine/render/Image.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "support/StationTest.h"

namespace {

TEST(Screenshot, ARunThatEndsInTheBackgroundStillWritesItsPicture) {
  engine::Director& director = engine::Director::instance();
  director.reset();
  engine::OffscreenView* view = engine::OffscreenView::create(32, 24);
  ASSERT_NE(view, nullptr);
  director.setView(view);
  director.runWithScene(engine::Scene::create());
  director.mainLoop(1.0f / 60.0f);
  director.stopAnimation();  // minimised: no frame runs any more

  host::Screenshot shot(stationtest::writableDir() + "last.png");
  EXPECT_TRUE(shot.finishRun());
  engine::Image picture;
  // Loading the file again proves that it holds a whole picture, not merely that finishRun
  // returned true.
  ASSERT_TRUE(picture.initWithFile(shot.path()));
  EXPECT_EQ(picture.getWidth(), 32);
  // The director is shared by the whole process, so the scene and view must not reach the next
  // test.
  director.reset();
}

}  // namespace
