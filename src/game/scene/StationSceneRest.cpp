/// @file The rest scene of a language change.
#include "game/scene/StationSceneRest.h"

#include "game/scene/SceneCaches.h"
#include "gc/CallRegistry.h"
#include "gc/SceneManager.h"
#include "zul/StaticInit.h"

namespace game {
namespace {

// A short stop between two scenes: entering empties the scene caches, and once the entry
// transition has ended a one-shot timer changes to the start scene.
const zul::StaticInit s_init([] {
  gc::EntryCall<gc::SceneBase, StationSceneRest>("gc::SceneBase", "game::StationSceneRest");
});

}  // namespace

void StationSceneRest::onEnter() {
  gc::SceneBase::onEnter();
  purgeSceneCaches();
}

void StationSceneRest::onEnterTransitionDidFinish() {
  gc::SceneBase::onEnterTransitionDidFinish();
  // Timed from the end of the transition, not from onEnter, so that the next scene change cannot
  // begin while this scene is still coming in.
  scheduleOnce([this](float dt) { closeOne(dt); }, kRestSeconds, "game.StationSceneRest.closeOne");
}

void StationSceneRest::closeOne(float) {
  if (gc::SceneManager* scenes = gc::SceneManager::getReference())
    scenes->changeScene("game::StationSceneStart", "JumpZoom", 1.0f);
}

}  // namespace game
