/// @file The talk test.
#include "devtools/UITestScene.h"

#include "game/plug/plugBase.h"
#include "game/scene/GameManager.h"
#include "gc/CallRegistry.h"
#include "zul/ClassRegistry.h"
#include "zul/StaticInit.h"

namespace test {
namespace {

const zul::StaticInit s_init([] {
  gc::EntryCall<gc::SceneBase, UITestScene>("gc::SceneBase", "test::UITestScene");
});

constexpr const char* kExecuteKey = "test.UITestScene.execute";

}  // namespace

UITestScene::UITestScene() {
  if (game::GameManager* game = game::GameManager::getReference()) game->initScene(this);
  schedule([this](float dt) { execute(dt); }, kExecuteKey);
}

void UITestScene::execute(float) {
  if (step <= 49) {
    // The player attaches itself to the running scene; without one the handle stays empty
    // and counts as gone.
    if (game::plugBase* talk = zul::NewArgClass<game::plugBase>("plugTalkEvent", kTalk))
      talkHandle = talk->handle();
    step = kTalking;
  } else if (step <= 53) {
    if (!talkHandle.isAlive()) step = kTalkOver;
  }
}

}  // namespace test
