/// @file The tutorial finger: a pointing hand that bounces onto a widget and follows it wherever
/// it moves on the screen.
#pragma once

#include <cstdarg>

#include "engine/base/Ref.h"
#include "engine/base/Vec.h"
#include "engine/ui/ImageView.h"
#include "game/ui/uiBase.h"

namespace game {

/// Registered as "uiFinger"; made with (target node, direction char 'D', 'U', 'L' or 'R',
/// pointer to the offset vector, copied) and added to its target by itself. The hand picture
/// lives in the game manager's UI node, above the panels, and is placed there every frame from
/// the mover, a node of this panel that carries the bounce in the target's coordinates.
class uiFingerImp : public uiBase {
 public:
  static constexpr const char* kPicture = "img/2d/finger.png";
  /// Distance the finger starts from the edge it bounces onto.
  static constexpr float kReach = 100.0f;
  static constexpr float kBounceSeconds = 1.5f;

  explicit uiFingerImp(va_list args);

  /// The picture goes where the mover is on the screen, plus the offset; it shows only while
  /// the target and everything above it is shown.
  void onExecute(float dt) override;
  /// The picture leaves the screen with the finger (a hidden panel, a closed dialog that is
  /// still held somewhere) and comes back with it.
  void onEnter() override;
  void onExit() override;
  /// Whether the hand is on the screen now.
  bool isShowing() const;
  /// Where the fingertip comes to rest on the screen, at the end of each bounce.
  engine::Vec2 getLanding() const;

  engine::ui::ImageView* getPicture() const { return m_picture.get(); }
  engine::Node* getMover() const { return m_mover; }

 protected:
  ~uiFingerImp() override;

 private:
  engine::RefPtr<engine::ui::ImageView> m_picture;  // in the UI node
  engine::Node* m_mover = nullptr;                  // child
  engine::Vec2 m_offset;
  engine::Vec2 m_end;  // the bounce's end, in the target's coordinates
};

}  // namespace game
