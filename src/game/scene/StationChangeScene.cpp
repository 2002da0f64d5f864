/// @file The pass-through scenes on the way to a rebuilt station and to the depot.
#include "game/scene/StationChangeScene.h"

#include <string>

#include "engine/base/MainThreadQueue.h"
#include "gc/CallRegistry.h"
#include "gc/SceneManager.h"
#include "zul/StaticInit.h"

namespace game {
namespace {

const zul::StaticInit s_init([] {
  gc::EntryCall<gc::SceneBase, StationChangeScene>("gc::SceneBase", "game::StationChangeScene");
  gc::EntryCall<gc::SceneBase, VehicleBaseChangeScene>("gc::SceneBase",
                                                       "game::VehicleBaseChangeScene");
});

/// Queued rather than made here: the director is still finishing this scene's transition.
void changeOnLater(const char* scene) {
  const std::string name = scene;
  engine::MainThreadQueue::instance().post([name] {
    if (gc::SceneManager* scenes = gc::SceneManager::getReference())
      scenes->changeScene(name, "FadeBlack", 0.25f);
  });
}

}  // namespace

void StationChangeScene::onEnterTransitionDidFinish() {
  gc::SceneBase::onEnterTransitionDidFinish();
  changeOnLater("game::StationScene");
}

void VehicleBaseChangeScene::onEnterTransitionDidFinish() {
  gc::SceneBase::onEnterTransitionDidFinish();
  changeOnLater("VehicleBaseScene");
}

}  // namespace game
