/// @file Base of the story's closing scenes.
#include "game/event/EndingScene.h"

#include "game/scene/GameManager.h"

namespace game {
namespace {
// Hands a scene to the game manager while it is being built, keeps the manager's UI node, and once
// entered steps the scene's own work and its action from the scheduler.
constexpr const char* kStepKey = "game.EndingScene.step";
}  // namespace

EndingScene::EndingScene() {
  // Without a game manager m_uiNode stays null.
  if (GameManager* game = GameManager::getReference()) {
    game->initScene(this);
    m_uiNode = game->getUINode();
  }
}

void EndingScene::onEnter() {
  gc::SceneBase::onEnter();
  schedule([this](float dt) { step(dt); }, kStepKey);
}

void EndingScene::onEnterTransitionDidFinish() { gc::SceneBase::onEnterTransitionDidFinish(); }

void EndingScene::onExitTransitionDidStart() { gc::SceneBase::onExitTransitionDidStart(); }

void EndingScene::step(float dt) {
  onExecute(dt);
  call::ActionReceiver::execute(dt);
}

}  // namespace game
