/// @file Base of the 2D panels: a layout with its own action receiver and a full-screen black
/// mask that it fades in behind its content and that can make it swallow every touch.
#pragma once

#include <cstdint>

#include "engine/ui/Layout.h"
#include "zul/ActionReceiver.h"

namespace game {

/// So far it holds what the game manager's touch blocker needs; the panels build on it.
class uiBase : public engine::ui::Layout, public call::ActionReceiver {
 public:
  static constexpr int kBlackMaskZ = -2;
  static constexpr float kBlackMaskFade = 0.2f;

  /// Autoreleased, with its black mask at opacity 0.
  uiBase();

  /// Fades the black mask to the opacity over 0.2 seconds, sizes the panel to the screen and
  /// switches its touch on (it then swallows every touch on the screen) or off.
  void setBlackMask(bool block, std::uint8_t opacity);

  engine::ui::Layout* getBlackMask() const { return m_blackMask; }

 protected:
  ~uiBase() override;

 private:
  engine::ui::Layout* m_blackMask = nullptr;  // child
};

}  // namespace game
