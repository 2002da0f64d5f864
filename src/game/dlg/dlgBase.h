/// @file Base of every dialog: a full-screen layout over the scene's UI node with a black mask
/// behind its content, an editor-made layout that grows out of an opening point and flies back
/// into it on closing, its own per-frame step and action receiver, and a liveness handle.
#pragma once

#include <cstdint>
#include <string>

#include "engine/base/Vec.h"
#include "engine/ui/Layout.h"
#include "game/ui/BlackMask.h"
#include "zul/ActionReceiver.h"
#include "zul/OneHandle.h"

namespace game {

/// Dialogs are made by registered name (zul::NewArgClass<game::dlgBase>) with a variable
/// argument list that each constructor reads in order; a new dialog is autoreleased and adds
/// itself to the game manager's UI node, which then owns it. It removes itself when it closes.
///
/// Destruction disarms the handle (every copy reads dead) before the action receiver and the
/// node go.
class dlgBase : public engine::ui::Layout, public call::ActionReceiver, public zul::OneHandlePre {
 public:
  // The handle has a release of its own; the node's is the one callers and RefPtr mean.
  using engine::Ref::release;

  static constexpr int kBlackMaskZ = blackmask::kZ;
  static constexpr float kBlackMaskFade = blackmask::kFade;
  static constexpr float kFlySeconds = 0.5f;
  static constexpr float kClosedScale = 0.01f;
  static constexpr float kCloseEaseRate = 2.0f;

  /// The per-frame step: the dialog's own work, then one step of its current action.
  void execute(float dt);
  /// The dialog's own per-frame work.
  virtual void onExecute(float /*dt*/) {}

  /// Loads the layout file as the dialog's content, puts it at (x, y) at 1 % of its size and
  /// grows it into the screen centre over half a second; (x, y) is where it flies back to. A
  /// layout that cannot be loaded leaves nothing to answer, so the dialog closes at once.
  void create(const std::string& layoutFile, float x, float y);
  /// Closes with the flight back to the opening point and the mask fading out; touches are
  /// locked for the flight. Asking again while closing changes nothing.
  void closeAnime();
  /// Stops swallowing touches and leaves the parent at the next pass of the main-thread queue,
  /// so a dialog may close itself from its own handlers and finish that call first.
  void close();
  /// Fades the mask to the opacity over 0.2 seconds, sizes the dialog to the screen and makes
  /// it swallow every touch on the screen (block) or none.
  void setBlackMask(bool block, std::uint8_t opacity);
  /// Whether the content runs an animation (the opening or closing flight among them).
  bool isRunAction() const;
  /// True from the start of a close on: buttons of a closing dialog answer nothing more.
  bool isClosing() const { return m_closing; }

  /// The loaded content, under which every named child is looked up; null before create.
  engine::Node* getLayout() const { return m_layout; }
  engine::ui::Layout* getBlackMask() const { return m_blackMask; }
  const engine::Vec2& getOpenPosition() const { return m_openPosition; }

 protected:
  dlgBase();
  ~dlgBase() override;

  /// The scene's UI node, where dialogs put themselves; null without a game manager.
  static engine::Node* uiNode();
  /// The text of a message id in the display language (the id itself without a data manager).
  static std::string message(const std::string& id);
  /// Every text of the content replaced by its message.
  void localize();

 private:
  void releaseCloseLock();

  engine::ui::Layout* m_blackMask = nullptr;  // child
  engine::Node* m_layout = nullptr;           // child
  engine::Vec2 m_openPosition;
  bool m_closing = false;
  bool m_holdsLock = false;  // the touch lock of a flight back, until it has landed
};

}  // namespace game
