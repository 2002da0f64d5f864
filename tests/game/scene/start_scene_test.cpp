/*
 * Boots the game's first scene against fake managers that write their calls to one shared log,
 * then compares that log with the full expected sequence. The boot runs once for each saved
 * tutorial position, since that position decides which scene follows. The keys come from
 * environment variables set by the fixture, which makes them recognisable in the log.
 */
#include "game/scene/StartScene.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "SceneFakes.h"
#include "engine/app/NullView.h"
#include "engine/base/Log.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/scene/Director.h"
#include "game/scene/CameraManager.h"
#include "game/scene/GameManager.h"
#include "gc/CallRegistry.h"
#include "support/ZulFixture.h"

namespace {

using scenetest::calls;

class StartSceneTest : public stationtest::ZulTest {
 protected:
  void SetUp() override {
    ZulTest::SetUp();
    engine::setLogLevel(engine::LogLevel::Error);
    ::setenv(game::StartScene::kApplicationKeySetting, "app-key-from-the-environment", 1);
    ::setenv(game::StartScene::kClientKeySetting, "client-key-from-the-environment", 1);
  }
  // The environment belongs to the whole process, so the keys are taken out again before other
  // tests run.
  void TearDown() override {
    ::unsetenv(game::StartScene::kApplicationKeySetting);
    ::unsetenv(game::StartScene::kClientKeySetting);
    director().reset();
    engine::MainThreadQueue::instance().clear();
    engine::setLogLevel(engine::LogLevel::Info);
    ZulTest::TearDown();
  }
  static engine::Director& director() { return engine::Director::instance(); }

  // Registry entries that put fakes behind these manager names. As members they last for the whole
  // test, so they still apply after the singletons are purged between cases.
  scenetest::ScopedManagerEntry<scenetest::FakeModelManager> m_models{"gc::ModelManager"};
  scenetest::ScopedManagerEntry<scenetest::FakeAudioManager> m_audio{"gc::AudioManager"};
  scenetest::ScopedManagerEntry<scenetest::FakeBootDataManager> m_data{"game::DataManager"};
  scenetest::ScopedManagerEntry<scenetest::FakeNcmbManager> m_backend{"gc::NCMBManager"};
};

TEST_F(StartSceneTest, BootsInOrderOnceAndLeavesForTheLanguageChoiceOnlyBeforeAnyGame) {
  struct Case {
    int tutorialpos;
    std::string next;
  };
  // Only position 0, no game begun, leads to the language list. Position 1 already counts as a
  // game and goes the same way as 99.
  const Case cases[] = {
      {0, "change game::LanguageSelectScene JumpZoom 1"},
      {1, "change game::StationSceneStart FadeBlack 0.25"},  // the tutorial not finished yet
      {99, "change game::StationSceneStart FadeBlack 0.25"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("tutorialpos " + std::to_string(c.tutorialpos));
    // Each boot makes its managers anew, as the first start of a process does.
    director().reset();
    director().setView(engine::NullView::create(1280.0f, 720.0f));
    // The director is reset before this, so that no scene of the last boot is left using a manager
    // that is being destroyed.
    zul::DestroyAllSingletons();
    new scenetest::FakeSceneManager();
    new scenetest::FakeSystemManager();
    // Cleared after the fakes are made and before the scene runs, so the log holds this boot
    // alone.
    calls().clear();
    scenetest::savedTutorialPos() = c.tutorialpos;
    director().runWithScene(gc::NewCall<gc::SceneBase>("game::StartScene"));
    for (int i = 0; i < 3; ++i) director().mainLoop(1.0f / 60.0f);

    std::vector<std::string> expected;
    // Read from the scene's own tables, so a list added there is expected here as well, in the
    // table's order.
    for (const char* list : game::StartScene::kModelLists)
      expected.push_back(std::string("models ") + list);
    expected.push_back("shaders model/shader.xml");
    expected.push_back("data manager made");
    expected.push_back("application key app-key-from-the-environment");
    expected.push_back("client key client-key-from-the-environment");
    expected.push_back("master data");
    expected.push_back("time check");
    for (const char* sound : game::StartScene::kPreloadSounds)
      expected.push_back(std::string("sound ") + sound);
    expected.push_back("save");
    // The scene change must come last, after the save, so that the boot is complete before
    // anything follows it.
    expected.push_back(c.next);
    // Comparing the whole log catches a missing, repeated or extra call as well as a wrong order.
    EXPECT_EQ(calls(), expected);
    EXPECT_NE(game::GameManager::getReference(), nullptr);
    EXPECT_NE(game::CameraManager::getReference(), nullptr);
  }
}

}  // namespace
