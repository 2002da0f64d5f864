/// @file Base of the 2D panels: a layout with its own action receiver and per-frame step, a
/// full-screen black mask that it fades in behind its content and that can make it swallow every
/// touch, and a close that removes it one frame later.
#pragma once

#include <cstdint>

#include "engine/ui/Layout.h"
#include "game/ui/BlackMask.h"
#include "zul/ActionReceiver.h"

namespace game {

/// Panels are made by registered name (zul::NewArgClass<game::uiBase>) with a variable argument
/// list that each constructor reads in order; they register themselves with
/// zul::EntryArgClass<uiBase, T>("game::uiBase", name). A new panel is autoreleased: the
/// creator adds it to a parent node, which then owns it ("uiFinger" adds itself to its target).
/// A plain uiBase made with new serves the game manager as its touch blocker.
///
/// Main thread only.
class uiBase : public engine::ui::Layout, public call::ActionReceiver {
 public:
  static constexpr int kBlackMaskZ = blackmask::kZ;
  static constexpr float kBlackMaskFade = blackmask::kFade;

  /// Autoreleased and stepped every frame while it is in the running scene, with its black
  /// mask at opacity 0. When the layout cannot be set up it is left bare: no mask, no step.
  uiBase();

  /// The per-frame step: the panel's own work, then one step of its current action.
  void execute(float dt);
  /// The panel's own per-frame work.
  virtual void onExecute(float /*dt*/) {}

  /// Removes the panel from its parent at the next frame, so that a panel may close itself from
  /// its own handlers and go on using itself until they return.
  void close();
  void closeOne(float dt);

  /// Fades the black mask to the opacity over 0.2 seconds, sizes the panel to the screen and
  /// switches its touch on (it then swallows every touch on the screen) or off.
  void setBlackMask(bool block, std::uint8_t opacity);

  engine::ui::Layout* getBlackMask() const { return m_blackMask; }

 protected:
  /// Drops every child first, so that children which reach back into the panel go while it is
  /// still whole.
  ~uiBase() override;

 private:
  engine::ui::Layout* m_blackMask = nullptr;  // child
};

}  // namespace game
