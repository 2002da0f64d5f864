/// @file Fixture for the developer scenes: the game's real models and shaders drawn on an
/// off-screen GLES2 surface of 1280 x 720, the game and camera managers, a data manager that
/// holds the passenger group, a scene manager that writes down going back, and fingers.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/input/Event.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/Touch.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "game/FakeDataManager.h"
#include "game/assets/AssetFixture.h"
#include "game/data/ObjectData.h"
#include "gc/CallRegistry.h"
#include "gc/SceneBase.h"
#include "gc/SceneManager.h"
#include "zul/System.h"

namespace rendertest {

class BackCountingScenes : public zul::SingletonImplement<gc::SceneManager> {
 public:
  int backs = 0;
  void startScene(std::string) override {}
  bool changeScene(std::string, std::string, float) override { return false; }
  bool nextScene(std::string, std::string, float) override { return false; }
  bool nextAddScene(std::string, std::string, float) override { return false; }
  bool backScene() override {
    ++backs;
    return true;
  }
  engine::Scene* nowScene() override { return nullptr; }
};

class RenderSceneTest : public stationtest::AssetTest {
 protected:
  static constexpr float kStep = 1.0f / 60.0f;
  int surfaceWidth() const override { return 1280; }
  int surfaceHeight() const override { return 720; }

  void SetUp() override {
    AssetTest::SetUp();
    engine::setLogLevel(engine::LogLevel::Error);
    zul::System::setRenderSize(1280.0f, 720.0f);
    data = new stationtest::FakeDataManager();
    passengers.id = passengers.group = "お客さん";
    for (int i = 0; i < 2; ++i) {
      game::OBJ_ITEM item;
      item.id = i == 0 ? "会社員" : "学生";
      item.program = "objChara";
      item.model = "人";
      item.modelNo = i;
      passengers.items.push_back(item);
    }
    data->object = [this](const std::string& id) -> const game::OBJECT* {
      return id == passengers.id ? &passengers : nullptr;
    };
    scenes = new BackCountingScenes();
    zul::NewClass<zul::ManagerImp>("game::CameraManager");
    zul::NewClass<zul::ManagerImp>("game::GameManager");
  }
  void TearDown() override {
    engine::MainThreadQueue::instance().clear();
    engine::setLogLevel(engine::LogLevel::Info);
    AssetTest::TearDown();
  }

  /// The scene registered under name, made and run.
  template <class T>
  T* start(const std::string& name) {
    auto* scene = dynamic_cast<T*>(gc::NewCall<gc::SceneBase>(name));
    EXPECT_NE(scene, nullptr) << name;
    if (scene) director().runWithScene(scene);
    return scene;
  }

  void touch(engine::EventTouch::Code code, const engine::Vec2& at) {
    finger.setTouchInfo(0, at, engine::Vec2(at.x, 720.0f - at.y));
    engine::EventTouch event(code, {&finger});
    director().getEventDispatcher().dispatchTouchEvent(event);
  }
  /// The button under parent with that title; null when there is none.
  static engine::ui::Button* button(engine::Node* parent, const std::string& title) {
    for (engine::Node* child : parent->getChildren())
      if (auto* b = dynamic_cast<engine::ui::Button*>(child))
        if (b->getTitleText() == title) return b;
    return nullptr;
  }
  static engine::Vec2 middleOf(engine::Node* node) {
    const engine::Size& s = node->getContentSize();
    return node->convertToWorldSpace(engine::Vec2(s.width / 2, s.height / 2));
  }
  /// A finger down on the button and up on it, or (slideOff) up far from it.
  void press(engine::Node* parent, const std::string& title, bool slideOff = false) {
    engine::ui::Button* b = button(parent, title);
    ASSERT_NE(b, nullptr) << title;
    const engine::Vec2 at = middleOf(b);
    touch(engine::EventTouch::Code::Began, at);
    touch(engine::EventTouch::Code::Ended, slideOff ? engine::Vec2(1270.0f, 710.0f) : at);
  }

  stationtest::FakeDataManager* data = nullptr;  // the singletons' teardown deletes these
  BackCountingScenes* scenes = nullptr;
  game::OBJECT passengers;
  engine::Touch finger;
};

}  // namespace rendertest
