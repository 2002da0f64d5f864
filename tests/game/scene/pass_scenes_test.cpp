/*
 * Checks scenes that exist only to pass on to another one. A fake scene manager writes requested
 * changes to a shared call log, and the tests step the director by hand at 60 frames a second to
 * see when an entry appears. The log and the director outlive a single test, so both are reset
 * around each.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SceneFakes.h"
#include "engine/app/NullView.h"
#include "engine/base/Log.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/scene/Director.h"
#include "engine/scene/TransitionScene.h"
#include "gc/CallRegistry.h"
#include "gc/SceneBase.h"
#include "support/ZulFixture.h"

namespace {

using scenetest::calls;

class PassScenesTest : public stationtest::ZulTest {
 protected:
  void SetUp() override {
    ZulTest::SetUp();
    engine::setLogLevel(engine::LogLevel::Error);
    director().reset();
    director().setView(engine::NullView::create(1280.0f, 720.0f));
    new scenetest::FakeSceneManager();
    // Emptied last, so that nothing the setup itself caused is taken for a scene change.
    calls().clear();
  }
  void TearDown() override {
    director().reset();
    engine::MainThreadQueue::instance().clear();
    engine::setLogLevel(engine::LogLevel::Info);
    ZulTest::TearDown();
  }
  static engine::Director& director() { return engine::Director::instance(); }
};

TEST_F(PassScenesTest, EachChangesOnOnceAfterItsTransitionAndNoSooner) {
  struct Case {
    const char* scene;
    std::string next;
    int waitFrames;  // after the transition has ended, at 60 frames a second
  };
  const Case cases[] = {
      {"game::StationChangeScene", "change game::StationScene FadeBlack 0.25", 0},
      {"game::VehicleBaseChangeScene", "change VehicleBaseScene FadeBlack 0.25", 0},
      {"game::StationSceneRest", "change game::StationSceneStart JumpZoom 1", 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene);
    calls().clear();
    gc::SceneBase* scene = gc::NewCall<gc::SceneBase>(c.scene);
    ASSERT_NE(scene, nullptr);
    director().replaceScene(
        engine::TransitionScene::create(engine::TransitionKind::FadeBlack, 0.25f, scene));
    // Both stay -1 until they are seen. A scene that never changes on then leaves a negative
    // difference and fails the lower bound below.
    int shownAt = -1;
    int changedAt = -1;
    for (int i = 0; i < 120; ++i) {
      director().mainLoop(1.0f / 60.0f);
      // During the fade the running scene is the transition, so this marks the first frame in
      // which the scene stands alone.
      if (shownAt < 0 && director().getRunningScene() == scene) shownAt = i;
      if (changedAt < 0 && !calls().empty()) changedAt = i;
    }
    // The loop goes on to 120 frames, two seconds, after the first request, so a scene that asks
    // again would leave a second entry.
    EXPECT_EQ(calls(), std::vector<std::string>{c.next});
    ASSERT_GE(shownAt, 0);
    // For a wait of 6 the change must come 6 or 7 frames after the scene is shown; the one extra
    // frame allows for rounding of the time steps.
    EXPECT_GE(changedAt - shownAt, c.waitFrames);
    EXPECT_LE(changedAt - shownAt, c.waitFrames + 1);
  }
}

TEST_F(PassScenesTest, SupersededInTheSameFrameItIsNeverEnteredAndNeverChangesOn) {
  director().replaceScene(gc::NewCall<gc::SceneBase>("game::StationChangeScene"));
  gc::SceneBase* kept = gc::NewCall<gc::SceneBase>("game::SplashScene");
  // No frame has run since the first replacement, so the first scene is dropped while still
  // waiting to be entered.
  director().replaceScene(kept);
  for (int i = 0; i < 120; ++i) director().mainLoop(1.0f / 60.0f);
  EXPECT_EQ(director().getRunningScene(), kept);
  // The splash waits its second and goes nowhere.
  EXPECT_TRUE(calls().empty());
}

}  // namespace
