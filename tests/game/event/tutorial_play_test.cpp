/// @file The tutorial played on the shipped data from a first start, by touches as a player
/// makes them, drawn for real at 1280 x 720.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/base/MainThreadQueue.h"
#include "engine/input/Event.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/Touch.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/gles2/Gles2Fixture.h"
#include "engine/render/gles2/GoldenImage.h"
#include "game/data/DataManager.h"
#include "game/data/GameStatus.h"
#include "game/dlg/dlgYesNoImp.h"
#include "game/event/plugOpeningImp.h"
#include "game/event/uiTalkEventImp.h"
#include "game/obj/objPutBase.h"
#include "game/scene/GameApplication.h"
#include "game/scene/GameManager.h"
#include "game/scene/LanguageSelectScene.h"
#include "gc/SceneManager.h"
#include "util/WidgetUtil.h"
#include "zul/CoreInit.h"
#include "zul/Singleton.h"

namespace {

class TutorialPlayTest : public enginetest::Gles2Test {
 protected:
  static constexpr float kDesignHeight = 1080.0f;

  int surfaceWidth() const override { return 1280; }
  int surfaceHeight() const override { return 720; }

  void SetUp() override {
    Gles2Test::SetUp();
    zul::DestroyAllSingletons();
    zul::CoreInit();
    engine::FileUtils::instance().setAssetRoots(
        {stationtest::sourceDir() + "/assets", std::string(STATION_BINARY_DIR) + "/assets"});
    ASSERT_TRUE(game::LanguageSelectScene::setPreAnswer("en"));
    app = std::make_unique<game::GameApplication>();
    ASSERT_TRUE(app->onLaunchFinished());
  }
  void TearDown() override {
    director().reset();
    engine::MainThreadQueue::instance().clear();
    app.reset();
    zul::DestroyAllSingletons();
    zul::CoreInit();
    game::LanguageSelectScene::setPreAnswer("");
    engine::FileUtils::instance().setAssetRoots({});
    Gles2Test::TearDown();
  }

  /// Game time at a coarse step: everything the tutorial waits on counts seconds, not frames.
  static void run(float seconds, float dt = 0.1f) {
    for (float t = 0; t < seconds - 1e-4f; t += dt) frame(dt);
  }
  static engine::Node* uiNode() { return game::GameManager::getReference()->getUINode(); }
  static game::GameStatus& status() { return *game::DataManager::getReference()->gameData(); }
  static game::plugOpeningImp* opening() {
    engine::Scene* scene = gc::SceneManager::getReference()->nowScene();
    if (!scene) return nullptr;
    for (engine::Node* child : scene->getChildren())
      if (auto* plug = dynamic_cast<game::plugOpeningImp*>(child)) return plug;
    return nullptr;
  }
  template <class T>
  static T* onScreen() {
    for (engine::Node* child : uiNode()->getChildren())
      if (auto* found = dynamic_cast<T*>(child)) return found;
    return nullptr;
  }
  static bool visible(const char* button) {
    engine::Node* node = util::findChildByName(gc::SceneManager::getReference()->nowScene(),
                                               button, true);
    return node && node->isVisible();
  }

  /// A finger down and up at a point of the design screen.
  void tap(const engine::Vec2& at) {
    finger.setTouchInfo(0, at, engine::Vec2(at.x, kDesignHeight - at.y));
    for (auto code : {engine::EventTouch::Code::Began, engine::EventTouch::Code::Ended}) {
      engine::EventTouch event(code, {&finger});
      director().getEventDispatcher().dispatchTouchEvent(event);
      frame();
    }
  }
  void tap(engine::Node* node) {
    ASSERT_NE(node, nullptr);
    const engine::Size& s = node->getContentSize();
    tap(node->convertToWorldSpace(engine::Vec2(s.width / 2, s.height / 2)));
  }
  /// Taps through the talk on the screen, a line at a time, until it has gone.
  void talkThrough(const char* what) {
    SCOPED_TRACE(what);
    for (int i = 0; i < 400 && !onScreen<game::uiTalkEventImp>(); ++i) frame(0.1f);
    for (int i = 0; i < 400; ++i) {
      auto* talk = onScreen<game::uiTalkEventImp>();
      if (!talk) break;
      if (talk->isAction<game::uiTalkEventImp::ACT_TalkBalloon>() && !talk->isChangePending())
        tap(engine::Vec2(960, 540));
      else
        frame(0.1f);
    }
    EXPECT_EQ(onScreen<game::uiTalkEventImp>(), nullptr);
    run(0.5f);
  }
  /// Reads the help page once it has opened and closes it with its OK button.
  void helpOk(const char* what) {
    SCOPED_TRACE(what);
    for (int i = 0; i < 100 && !onScreen<game::dlgHelpImp>(); ++i) frame(0.1f);
    auto* help = onScreen<game::dlgHelpImp>();
    ASSERT_NE(help, nullptr);
    run(1.0f);
    tap(util::findChildByName(help->getLayout(), "BT_OK", true));
    run(1.0f);
    EXPECT_EQ(onScreen<game::dlgHelpImp>(), nullptr);
  }

  std::unique_ptr<game::GameApplication> app;
  engine::Touch finger;
};

TEST_F(TutorialPlayTest, ANewPlayerIsLedFromTheTitleToTheFirstFinger) {
  run(3.0f, 0.05f);  // the boot, the language screen answered, the station's fade
  ASSERT_NE(opening(), nullptr);
  EXPECT_EQ(status().tutorialpos, 0);
  const int money = status().money;
  EXPECT_FALSE(visible("BT_NAME"));
  EXPECT_FALSE(visible("BT_LOGO"));

  // The title plays by itself and cannot be tapped away.
  tap(engine::Vec2(960, 540));
  run(16.0f);
  talkThrough("エピローグ");
  EXPECT_EQ(status().tutorialpos, 1);

  helpOk("TU00");
  EXPECT_TRUE(visible("BT_LOGO"));
  EXPECT_FALSE(visible("BT_NAME"));
  talkThrough("チュートリアル1");
  helpOk("TU01");
  EXPECT_TRUE(visible("BT_NAME"));
  ASSERT_NE(opening()->getFingerPanel(), nullptr);
  EXPECT_EQ(status().money, money);
  EXPECT_TRUE(game::objPutBase::List::instance().empty());

  run(2.0f, 1.0f / 60.0f);
  EXPECT_TRUE(enginetest::matchesGolden("tutorial_first_finger_en", drawFrame(), 8, 3000));
}

}  // namespace
