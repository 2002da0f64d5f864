/// @file Base of the 2D panels.
#include "game/ui/uiBase.h"

#include "platform/SystemManager.h"

namespace game {
namespace {
// Two scheduler keys drive a panel: the repeating one, set in the constructor, runs its frame
// step, and the one-shot one turns close() into a removal on a later tick.
constexpr const char* kExecuteKey = "game::uiBase::execute";
constexpr const char* kCloseKey = "game::uiBase::closeOne";
}  // namespace

uiBase::uiBase() {
  if (!init()) return;
  autorelease();
  schedule([this](float dt) { execute(dt); }, kExecuteKey);
  m_blackMask = blackmask::addTo(*this);
}

uiBase::~uiBase() {
  removeAllChildren();
  m_blackMask = nullptr;
  if (gc::SystemManager* system = gc::SystemManager::getReference()) system->purgeCachedData();
}

void uiBase::execute(float dt) {
  onExecute(dt);
  // Qualified, because a plain execute(dt) here would call this function again without end.
  call::ActionReceiver::execute(dt);
}

void uiBase::close() {
  scheduleOnce([this](float dt) { closeOne(dt); }, 0.0f, kCloseKey);
}

void uiBase::closeOne(float) { removeFromParent(); }

void uiBase::setBlackMask(bool block, std::uint8_t opacity) {
  blackmask::show(*this, m_blackMask, block, opacity);
}

}  // namespace game
