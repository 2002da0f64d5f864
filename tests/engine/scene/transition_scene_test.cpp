/*
 * Steps a director frame by frame through scene changes and checks the order in which the scenes'
 * hooks run. Probe scenes append entries such as "a:enter" to the fixture's log, and a test
 * compares that log after calling frame() with chosen time steps. A requested change takes effect
 * in the next frame(), and a transition's clock starts in that frame, so its time step does not
 * count towards the duration. Several tests clear the log after their set-up to leave out earlier
 * entries. The last test needs no director and checks the functions that describe the transition
 * kinds.
 */
#include <set>

#include "engine/EngineFixture.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/TransitionScene.h"

namespace {

using namespace engine;
using enginetest::EngineTest;
using enginetest::Log;
using enginetest::ProbeScene;

class TransitionTest : public EngineTest {
 protected:
  Scene* scene(const std::string& name) { return ProbeScene::create(&log, name); }
};

// The duration is 0.25 and each step 0.125, both exact in binary, so progress can be compared for
// equality. The three frames stand at progress 0, 0.5 and 1, and the closing hooks run in the
// third.
TEST_F(TransitionTest, HooksRunAtTheStartAndAfterExactlyTheDuration) {
  runScene(&log, "a");
  log.clear();
  director().replaceScene(TransitionScene::create(TransitionKind::FadeBlack, 0.25f, scene("b")));
  frame(0.125f);
  EXPECT_EQ(log, (Log{"a:exitStart", "b:enter"}));
  auto* t = dynamic_cast<TransitionScene*>(director().getRunningScene());
  ASSERT_NE(t, nullptr);
  // Input is off while the transition runs and on again once b itself is the running scene.
  EXPECT_FALSE(director().getEventDispatcher().isEnabled());
  EXPECT_EQ(t->getProgress(), 0.0f);
  frame(0.125f);
  EXPECT_EQ(t->getProgress(), 0.5f);
  EXPECT_EQ(log.size(), 2u);
  log.clear();
  frame(0.125f);
  EXPECT_EQ(log, (Log{"a:exit", "b:enterDone", "a:deleted"}));
  EXPECT_EQ(director().getRunningScene()->getName(), "b");
  EXPECT_TRUE(director().getEventDispatcher().isEnabled());
}

TEST_F(TransitionTest, ASupersededTransitionIsReleasedWithoutEnteringItsScene) {
  runScene(&log, "a");
  log.clear();
  director().replaceScene(TransitionScene::create(TransitionKind::FadeBlack, 0.25f, scene("rest")));
  // Both requests come before a frame, so this one displaces the first, and "rest" is deleted
  // without having logged an enter.
  director().replaceScene(TransitionScene::create(TransitionKind::JumpZoom, 1.0f, scene("b")));
  frame(0.0f);
  EXPECT_EQ(log, (Log{"a:exitStart", "b:enter", "rest:deleted"}));
}

TEST_F(TransitionTest, PushAndPopWithTransitionsKeepTheSceneBelow) {
  Scene* a = runScene(&log, "a");
  log.clear();
  director().pushScene(TransitionScene::create(TransitionKind::PageForward, 0.5f, scene("b")));
  frame(0.25f);
  frame(0.25f);
  frame(0.25f);
  EXPECT_EQ(log, (Log{"a:exitStart", "b:enter", "a:exit", "b:enterDone"}));
  EXPECT_EQ(director().getSceneStackSize(), 2u);
  log.clear();
  Scene* revealed = nullptr;
  // The callback has to run inside popScene(), since revealed is checked before the next frame. It
  // receives the scene below and returns the one to run, here the same scene wrapped in the
  // mirrored transition.
  director().popScene([&](Scene* s) -> Scene* {
    revealed = s;
    return TransitionScene::create(transitionBackKind(TransitionKind::PageForward), 0.5f, s);
  });
  EXPECT_EQ(revealed, a);
  for (int i = 0; i < 3; ++i) frame(0.25f);
  EXPECT_EQ(log, (Log{"b:exitStart", "a:enter", "b:exit", "a:enterDone", "b:deleted"}));
  EXPECT_EQ(director().getRunningScene(), a);
  EXPECT_EQ(director().getSceneStackSize(), 1u);
}

TEST_F(TransitionTest, ARequestDuringATransitionCompletesItFirst) {
  runScene(&log, "a");
  director().replaceScene(TransitionScene::create(TransitionKind::CrossFade, 1.0f, scene("b")));
  // This frame starts the fade at progress 0. The next step would reach only 0.25 of the duration,
  // so the closing entries below come from the new request and not from elapsed time.
  frame(0.25f);
  log.clear();
  director().replaceScene(scene("c"));
  frame(0.25f);
  EXPECT_EQ(log, (Log{"a:exit", "b:enterDone", "a:deleted", "b:exitStart", "b:exit", "b:deleted",
                      "c:enter", "c:enterDone"}));
}

TEST_F(TransitionTest, TheFirstSceneMayComeWithATransitionAndZeroDurationEndsAtOnce) {
  director().runWithScene(TransitionScene::create(TransitionKind::FadeWhite, 0.0f, scene("a")));
  // With no old scene there is nothing to exit. Entering and finishing still take one frame each,
  // even at zero duration.
  frame(0.0f);
  EXPECT_EQ(log, (Log{"a:enter"}));
  frame(0.0f);
  EXPECT_EQ(log, (Log{"a:enter", "a:enterDone"}));
}

TEST_F(TransitionTest, BothScenesAreDrawnIntoLayersBeforeTheirComposition) {
  runScene(&log, "a");
  director().replaceScene(TransitionScene::create(TransitionKind::MoveInL, 1.0f, scene("b")));
  frame(0.25f);
  frame(0.25f);
  using K = NullRenderBackend::Record::Kind;
  std::vector<std::pair<K, int>> passes;
  const NullRenderBackend::Record* compose = nullptr;
  // compose points into the backend's records, so the checks read it before another frame is
  // drawn.
  for (const auto& r : backend().getRecords()) {
    if (r.kind == K::PassBegin) passes.emplace_back(r.kind, r.layer);
    if (r.kind == K::Transition) compose = &r;
  }
  ASSERT_NE(compose, nullptr);
  EXPECT_EQ(compose->transition, TransitionKind::MoveInL);
  EXPECT_EQ(compose->progress, 0.25f);
  EXPECT_EQ(passes, (decltype(passes){{K::PassBegin, compose->outLayer},
                                      {K::PassBegin, compose->inLayer},
                                      {K::PassBegin, 0}}));
  EXPECT_NE(compose->outLayer, compose->inLayer);
}

TEST(TransitionKind, NamesRoundTripAndBackFormsMirror) {
  std::set<std::string> names;
  for (int i = 0; i < kTransitionKindCount; ++i) {
    auto kind = static_cast<TransitionKind>(i);
    names.insert(transitionKindName(kind));
    TransitionKind parsed = TransitionKind::JumpZoom;
    ASSERT_TRUE(transitionKindFromName(transitionKindName(kind), parsed));
    EXPECT_EQ(parsed, kind);
    EXPECT_EQ(transitionBackKind(transitionBackKind(kind)), kind) << transitionKindName(kind);
  }
  // The set drops duplicates, so a name shared by two kinds would lower this count.
  EXPECT_EQ(names.size(), 42u);
  const std::pair<TransitionKind, TransitionKind> pairs[] = {
      {TransitionKind::ProgressRadialCCW, TransitionKind::ProgressRadialCW},
      {TransitionKind::ProgressInOut, TransitionKind::ProgressOutIn},
      {TransitionKind::FadeTR, TransitionKind::FadeBL},
      {TransitionKind::FlipYUpOver, TransitionKind::FlipYDownOver},
      {TransitionKind::ZoomFlipAngularLeftOver, TransitionKind::ZoomFlipAngularRightOver},
      {TransitionKind::MoveInT, TransitionKind::MoveInB},
      {TransitionKind::SlideInL, TransitionKind::SlideInR},
      {TransitionKind::FadeBlack, TransitionKind::FadeBlack},
      {TransitionKind::TurnOffTiles, TransitionKind::TurnOffTiles},
  };
  // One direction is enough here, because the loop above has shown that going back twice returns
  // the first kind.
  for (auto [forward, back] : pairs) EXPECT_EQ(transitionBackKind(forward), back);
  TransitionKind untouched = TransitionKind::RotoZoom;
  EXPECT_FALSE(transitionKindFromName("", untouched));
  // Names match by exact case, and a failed lookup leaves the output argument as it was.
  EXPECT_FALSE(transitionKindFromName("fadeblack", untouched));
  EXPECT_EQ(untouched, TransitionKind::RotoZoom);
  EXPECT_EQ(transitionColor(TransitionKind::FadePink), Color3B(255, 100, 150));
  EXPECT_EQ(transitionColor(TransitionKind::FadeWhite), Color3B(255, 255, 255));
  EXPECT_EQ(transitionColor(TransitionKind::FadeBlack), Color3B(0, 0, 0));
}

}  // namespace
