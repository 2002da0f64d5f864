/// @file What the station dialogs share.
#include "game/dlg/StationDialogSupport.h"

#include "engine/base/Log.h"
#include "game/data/DataManager.h"
#include "game/data/GameStatus.h"
#include "game/dlg/uiDialogBase.h"
#include "game/scene/GameManager.h"
#include "game/ui/NamedCreate.h"
#include "gc/SceneManager.h"
#include "zul/System.h"

namespace game::stationdlg {
namespace {
constexpr const char* kChangeScene = "game::StationChangeScene";
constexpr float kFadeSeconds = 0.25f;
}  // namespace

GameStatus* status() { return game::currentGameStatus(); }

// A name registered for a class that is not a uiDialogBase gives null as well, so callers test the
// result before using it.
uiDialogBase* openBox(const char* name, const std::string& text) {
  auto* box = dynamic_cast<uiDialogBase*>(newNamed<dlgBase>(
      name, static_cast<void*>(nullptr), zul::System::RENDER_WIDTH2, zul::System::RENDER_HEIGHT2));
  if (box) box->setMessage(text);
  return box;
}

// Only the first mark is replaced: "[p] to [p]" with the name "A" becomes "A to [p]".
std::string withName(const std::string& text, const std::string& name) {
  std::string out = text;
  const std::size_t at = out.find("[p]");
  if (at != std::string::npos) out.replace(at, 3, name);
  return out;
}

void goToStation(int index, bool save) {
  GameStatus* s = status();
  // With three stations the indexes 0 to 2 pass; any other index changes neither the station nor
  // the scene.
  if (!s || index < 0 || index >= static_cast<int>(s->stationList.size())) return;
  // The station changes before the scene, because the new scene builds the current one. When the
  // scene change fails, the new index stays and only a warning is logged.
  s->changeStation(index, save);
  gc::SceneManager* scenes = gc::SceneManager::getReference();
  if (!scenes || !scenes->changeScene(kChangeScene, "FadeBlack", kFadeSeconds))
    engine::log(engine::LogLevel::Warning, "station dialogs: no scene \"%s\" to go to",
                kChangeScene);
}

bool tapped(engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
  GameManager* manager = GameManager::getReference();
  return manager && manager->isTouchEnd(sender, type);
}

}  // namespace game::stationdlg
