/// @file The boot scene.
#include "game/scene/StartScene.h"

#include <cstdlib>
#include <string>
#include <utility>

#include "engine/app/View.h"
#include "engine/scene/Director.h"
#include "game/data/DataManager.h"
#include "game/data/GameStatus.h"
#include "gc/AudioManager.h"
#include "gc/CallRegistry.h"
#include "gc/ModelManager.h"
#include "gc/SceneManager.h"
#include "gc/ncmb/NCMBManager.h"
#include "platform/SystemManager.h"
#include "zul/ClassRegistry.h"
#include "zul/StaticInit.h"
#include "zul/System.h"

namespace game {
namespace {

// Runs the whole start-up in one pass on the main thread, once the entry transition has finished.
// Managers are created by registered name and then fetched through getReference, with each fetch
// tested for null so that a missing one skips its step. Master data is read before the save, and
// the save decides which scene comes next.
const zul::StaticInit s_init([] {
  gc::EntryCall<gc::SceneBase, StartScene>("gc::SceneBase", "game::StartScene");
});

std::string& afterBoot() {
  static std::string name;
  return name;
}

// An unset variable yields an empty string; building a std::string from the null pointer getenv
// returns would be undefined.
std::string setting(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

}  // namespace

void StartScene::setSceneAfterBoot(std::string name) { afterBoot() = std::move(name); }

const std::string& StartScene::sceneAfterBoot() { return afterBoot(); }

void StartScene::onEnterTransitionDidFinish() {
  gc::SceneBase::onEnterTransitionDidFinish();
  // The callback comes again if this scene is re-entered, and a second boot would create the
  // managers and load the save again.
  if (m_booted) return;
  m_booted = true;
  boot();
}

void StartScene::boot() {
  gc::SceneBase::onEnter();

  engine::Director& director = engine::Director::instance();
  const engine::Size visible = director.getVisibleSize();
  // Must precede the scene change below: scenes size their layouts from these values in their
  // constructors.
  zul::System::setRenderSize(visible.width, visible.height);
  if (engine::View* view = director.getView()) {
    const engine::Size frame = view->getFrameSize();
    zul::System::setViewSize(frame.width, frame.height);
  }

  for (const char* name : {"gc::LightManager", "gc::ModelManager", "gc::AudioManager"})
    zul::NewClass<zul::ManagerImp>(name);
  if (gc::ModelManager* models = gc::ModelManager::getReference()) {
    for (const char* list : kModelLists) models->setModelXml(list);
    models->setShaderXml(kShaderList);
  }

  // The data manager is made here, before any scene's plug-in, so that it hears every game and
  // system message first (the day change settles the books before anyone shows them).
  for (const char* name :
       {"game::GameManager", "game::CameraManager", "game::DataManager", "gc::NCMBManager"})
    zul::NewClass<zul::ManagerImp>(name);
  if (gc::NCMBManager* backend = gc::NCMBManager::getReference()) {
    backend->setApplicationKey(setting(kApplicationKeySetting));
    backend->setClientKey(setting(kClientKeySetting));
  }

  DataManager* data = DataManager::getReference();
  if (data) data->initLoad();
  if (gc::SystemManager* system = gc::SystemManager::getReference()) system->sendtTimeCheck();
  if (gc::AudioManager* audio = gc::AudioManager::getReference())
    for (const char* sound : kPreloadSounds) audio->preloadSound(sound);
  if (data) data->gameLoad();

  gc::SceneManager* scenes = gc::SceneManager::getReference();
  if (!scenes) return;
  // No game played yet: the player first picks a language, and the station start begins a game.
  const bool firstGame = data && data->gameData()->tutorialpos == 0;
  // With tutorialpos 0 the language choice opens with a one-second JumpZoom; with 3, say, the
  // station start opens with a 0.25-second FadeBlack. Without a data manager firstGame is false,
  // so the station start is taken.
  const char* next = firstGame ? "game::LanguageSelectScene" : "game::StationSceneStart";
  const char* transition = firstGame ? "JumpZoom" : "FadeBlack";
  const float seconds = firstGame ? 1.0f : 0.25f;
  // If the scene set for after boot is empty or changeSceneOver returns false, control falls
  // through to the ordinary change, so a mistaken name does not strand the boot.
  if (!afterBoot().empty() && scenes->changeSceneOver(next, afterBoot(), transition, seconds))
    return;
  scenes->changeScene(next, transition, seconds);
}

}  // namespace game
