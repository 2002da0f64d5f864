/// @file The host's developer switch.
#include "host/DevSwitch.h"

#include "devtools/uiDebugPanelImp.h"
#include "engine/scene/Director.h"
#include "game/scene/StationScene.h"
#include "gc/SceneManager.h"

namespace host {

DevSwitch::DevSwitch(bool openAtStart) : m_pending(openAtStart) {
  engine::Director::instance().getScheduler().schedule(
      [this](float) { step(); }, this, "host.devswitch", 0.0f, engine::Scheduler::REPEAT_FOREVER,
      0.0f, false, engine::Scheduler::PRIORITY_SYSTEM);
}

DevSwitch::~DevSwitch() {
  engine::Director::instance().getScheduler().unscheduleAllForTarget(this);
}

void DevSwitch::onKey(SDL_Keycode key) {
  if (key == SDLK_F1) request();
}

void DevSwitch::step() {
  if (!m_pending) return;
  gc::SceneManager* scenes = gc::SceneManager::getReference();
  auto* station = scenes ? dynamic_cast<game::StationScene*>(scenes->nowScene()) : nullptr;
  // Not during the way in: the panel belongs to the station once it is on screen.
  if (!station || !station->isRunning() ||
      engine::Director::instance().getRunningScene() != station)
    return;
  m_pending = false;
  (void)game::devtools::openDebugPanel();  // says itself why it could not
}

}  // namespace host
