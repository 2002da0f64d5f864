/// @file Base of the 2D panels.
#include "game/ui/uiBase.h"

#include "engine/action/ColorActions.h"
#include "platform/SystemManager.h"
#include "zul/System.h"

namespace game {
namespace {
constexpr const char* kExecuteKey = "game::uiBase::execute";
constexpr const char* kCloseKey = "game::uiBase::closeOne";
}  // namespace

uiBase::uiBase() {
  if (!init()) return;
  autorelease();
  schedule([this](float dt) { execute(dt); }, kExecuteKey);
  m_blackMask = engine::ui::Layout::create();
  m_blackMask->setBackGroundColorType(engine::ui::Layout::BackGroundColorType::SOLID);
  m_blackMask->setBackGroundColor(engine::Color3B::BLACK);
  m_blackMask->setContentSize(engine::Size(zul::System::RENDER_WIDTH, zul::System::RENDER_HEIGHT));
  m_blackMask->setOpacity(0);
  addChild(m_blackMask, kBlackMaskZ);
}

uiBase::~uiBase() {
  removeAllChildren();
  m_blackMask = nullptr;
  if (gc::SystemManager* system = gc::SystemManager::getReference()) system->purgeCachedData();
}

void uiBase::execute(float dt) {
  onExecute(dt);
  call::ActionReceiver::execute(dt);
}

void uiBase::close() {
  scheduleOnce([this](float dt) { closeOne(dt); }, 0.0f, kCloseKey);
}

void uiBase::closeOne(float) { removeFromParent(); }

void uiBase::setBlackMask(bool block, std::uint8_t opacity) {
  if (m_blackMask) m_blackMask->runAction(engine::FadeTo::create(kBlackMaskFade, opacity));
  setContentSize(engine::Size(zul::System::RENDER_WIDTH, zul::System::RENDER_HEIGHT));
  setTouchEnabled(block);
}

}  // namespace game
