/// @file The station scene as a start opens it.
#include "game/scene/StationSceneStart.h"

#include "engine/base/Log.h"
#include "game/data/DataManager.h"
#include "game/data/GameStatus.h"
#include "game/plug/plugBase.h"
#include "gc/CallRegistry.h"
#include "platform/SystemManager.h"
#include "zul/ClassRegistry.h"
#include "zul/StaticInit.h"

namespace game {
namespace {

const zul::StaticInit s_init([] {
  gc::EntryCall<gc::SceneBase, StationSceneStart>("gc::SceneBase", "game::StationSceneStart");
});

bool s_tutorialSkip = false;

}  // namespace

void StationSceneStart::setTutorialSkip(bool on) { s_tutorialSkip = on; }
bool StationSceneStart::isTutorialSkip() { return s_tutorialSkip; }

StationSceneStart::StationSceneStart() {
  DataManager* data = DataManager::getReference();
  if (!data) return;
  GameStatus& status = *data->gameData();
  data->gameLoad();

  // The last run ended within its first seconds: perhaps the current station itself brought it
  // down, so this one opens the first.
  gc::SystemManager* system = gc::SystemManager::getReference();
  if (system && !system->isStartComplete()) status.changeStation(0, false);

  const bool newGame = status.tutorialpos == 0;
  if (newGame) data->gameClear();
  if (s_tutorialSkip && status.isTutorial()) status.tutorialpos = kTutorialEnd;
  if (newGame) data->gameSave();

  if (status.isTutorial()) {
    if (plugBase* opening =
            zul::NewArgClass<plugBase>("plugOpening", static_cast<engine::Scene*>(this)))
      addChild(opening);
    else
      engine::log(engine::LogLevel::Info,
                  "station: no plug-in is registered as \"plugOpening\"; going on without it");
  }

  // The constructor aimed at the station that was current before the checks; a new game or
  // the fall-back to the first station may have changed it.
  aimCamera();
}

}  // namespace game
