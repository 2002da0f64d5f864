/// @file Base of the 2D panels.
#include "game/ui/uiBase.h"

#include "engine/action/ColorActions.h"
#include "zul/System.h"

namespace game {

uiBase::uiBase() {
  if (!init()) return;
  autorelease();
  m_blackMask = engine::ui::Layout::create();
  m_blackMask->setBackGroundColorType(engine::ui::Layout::BackGroundColorType::SOLID);
  m_blackMask->setBackGroundColor(engine::Color3B::BLACK);
  m_blackMask->setContentSize(engine::Size(zul::System::RENDER_WIDTH, zul::System::RENDER_HEIGHT));
  m_blackMask->setOpacity(0);
  addChild(m_blackMask, kBlackMaskZ);
}

uiBase::~uiBase() = default;

void uiBase::setBlackMask(bool block, std::uint8_t opacity) {
  if (m_blackMask) m_blackMask->runAction(engine::FadeTo::create(kBlackMaskFade, opacity));
  setContentSize(engine::Size(zul::System::RENDER_WIDTH, zul::System::RENDER_HEIGHT));
  setTouchEnabled(block);
}

}  // namespace game
