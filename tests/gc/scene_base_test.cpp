/*
 * Checks three duties of gc::SceneBase: keeping the static scene-change flag set while one scene
 * gives way to another, blocking touches while touch is disabled, and dropping unused cached
 * textures when a scene is destroyed. Scene changes are requested from the director and take
 * effect when the fixture's frame() runs, so each request is followed by a frame before anything
 * is checked.
 */
#include "gc/SceneBase.h"

#include "engine/input/EventListener.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/TransitionScene.h"
#include "gc/SceneFixture.h"

namespace {

using stationtest::Log;

/// Notes the scene-change flag as this scene enters and once its entry has finished.
class FlagScene : public gc::SceneBase {
 public:
  // The vector is borrowed and must outlive the scene, which writes to it on every entry.
  explicit FlagScene(std::vector<bool>* seen) : m_seen(seen) {}
  void onEnter() override {
    // Read before the base call, so it shows the flag as the outgoing scene left it.
    m_seen->push_back(g_SceneNowChange);
    SceneBase::onEnter();
  }
  void onEnterTransitionDidFinish() override {
    // The base goes first here, so the value noted next is the one it leaves behind.
    SceneBase::onEnterTransitionDidFinish();
    m_seen->push_back(g_SceneNowChange);
  }

 private:
  std::vector<bool>* m_seen;
};

class SceneBaseTest : public stationtest::SceneTest {
 protected:
  std::vector<bool> seen;
  Log log;
};

TEST_F(SceneBaseTest, TheFlagIsSetFromTheOutgoingExitToTheIncomingEntryOnCutsPushesAndPops) {
  gc::SceneBase::g_SceneNowChange = true;  // the first scene clears whatever was left
  director().runWithScene(new FlagScene(&seen));
  frame();
  EXPECT_FALSE(gc::SceneBase::g_SceneNowChange);
  director().replaceScene(new FlagScene(&seen));
  frame();
  director().pushScene(new FlagScene(&seen));
  frame();
  director().popScene();
  frame();
  // Pairs of (on entering, once entered): first scene, cut, push, pop.
  EXPECT_EQ(seen, (std::vector<bool>{true, false, true, false, true, false, true, false}));
  EXPECT_FALSE(gc::SceneBase::g_SceneNowChange);
}

TEST_F(SceneBaseTest, TheFlagStaysSetForTheWholeTransition) {
  director().runWithScene(new FlagScene(&seen));
  frame();
  director().replaceScene(engine::TransitionScene::create(engine::TransitionKind::FadeBlack, 0.5f,
                                                          new FlagScene(&seen)));
  frame();
  EXPECT_TRUE(gc::SceneBase::g_SceneNowChange);
  frame(0.25f);
  // Half of the 0.5 s has passed, and the incoming scene has already entered; the flag must wait
  // for the transition to finish, which the next 0.25 s brings about.
  EXPECT_TRUE(gc::SceneBase::g_SceneNowChange);
  frame(0.25f);
  EXPECT_FALSE(gc::SceneBase::g_SceneNowChange);
  // The first scene finds the flag clear and leaves it clear; the second enters with it set and
  // finishes with it cleared.
  EXPECT_EQ(seen, (std::vector<bool>{false, false, true, false}));
}

TEST_F(SceneBaseTest, TheBlockerTakesTouchesFromEverythingBeneathWhileTouchIsDisabled) {
  auto* scene = new stationtest::Recording<gc::SceneBase>();
  scene->record(&log);
  scene->initTouches();
  engine::Node* beneath = engine::Node::create();
  // A high z-order puts this node in front of ordinary children, so the blocker has to outrank
  // even that.
  scene->addChild(beneath, 10);
  auto* listener = engine::EventListenerTouchOneByOne::create();
  listener->onTouchBegan = [this](engine::Touch*, engine::Event*) {
    log.push_back("beneath");
    return true;
  };
  director().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, beneath);
  director().runWithScene(scene);
  frame();
  EXPECT_TRUE(scene->isTouchEnabled());

  scene->touchEnabled(false);
  EXPECT_FALSE(scene->isTouchEnabled());
  Finger blocked(0, 100.0f, 100.0f);
  began({&blocked});
  ended({&blocked});
  EXPECT_TRUE(log.empty());

  scene->touchEnabled(true);
  Finger passed(0, 100.0f, 100.0f);
  began({&passed});
  // Once touch is enabled again the node hears the touch first and the scene still gets it
  // afterwards, although the node's listener returned true.
  EXPECT_EQ(log, (Log{"beneath", "start 100,100"}));
}

}  // namespace

namespace {

TEST_F(SceneBaseTest, DestroyingASceneDropsTheTexturesOnlyTheCacheStillHolds) {
  auto& cache = engine::TextureCache::instance();
  cache.removeAllTextures();
  engine::Image picture;
  const unsigned char pixel[4] = {1, 2, 3, 4};
  ASSERT_TRUE(picture.initWithRawData(pixel, 1, 1));
  cache.addImage(picture, "scene-only");
  // The extra reference is what separates the two entries: "scene-only" is held by the cache alone
  // and goes, "still-used" stays.
  engine::RefPtr<engine::Texture2D> kept(cache.addImage(picture, "still-used"));
  director().runWithScene(new FlagScene(&seen));
  frame();
  director().replaceScene(new FlagScene(&seen));
  frame();
  frame();  // the old scene is released at the end of a frame
  EXPECT_EQ(cache.getTextureForKey("scene-only"), nullptr);
  EXPECT_NE(cache.getTextureForKey("still-used"), nullptr);
  // The cache is shared by the whole process, so it is emptied to keep this test's entries out of
  // later ones.
  cache.removeAllTextures();
}

}  // namespace
