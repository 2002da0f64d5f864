/// @file Interface of the game manager: the current 3D scene's nodes and camera, the pop
/// message, the counted touch lock, the button tap test, the ground point under a touch and the
/// picking of station objects.
#pragma once

#include <optional>
#include <string>

#include "engine/base/Vec.h"
#include "engine/ui/Widget.h"
#include "zul/Singleton.h"

namespace engine {
class Camera;
class Ref;
class Scene;
class Touch;
namespace ui {
class Layout;
}
}  // namespace engine

namespace game {

class objBase;

/// Created once at boot by the name "game::GameManager" and reached through getReference().
/// Main thread only.
///
/// The nodes, camera and overlay belong to the scene that initScene last prepared; the manager
/// keeps a reference to each until the next initScene replaces them, so they stay safe to use
/// (if no longer shown) after that scene has ended.
class GameManager : public zul::SingletonInterface<GameManager> {
 public:
  /// Gives the scene a UI node, a 3D node drawn only by the 3D camera (camera mask 2), a
  /// perspective 3D camera with camera flag 2, the touch-blocking overlay at z 999 (lock 0) and
  /// hands the camera to the camera manager.
  virtual void initScene(engine::Scene* scene) = 0;
  /// The 2D root of the scene's panels, dialogs and pop messages.
  virtual engine::ui::Layout* getUINode() = 0;
  /// The root of the scene's station objects, backgrounds, passengers and trains.
  virtual engine::ui::Layout* get3DNode() = 0;
  virtual engine::Camera* get3DCamera() = 0;
  /// A one-line message that slides in, stays a second and fades out (about 3 seconds).
  virtual void openPopMessage(const std::string& text) = 0;
  /// False takes one touch lock, true gives one back (never below 0). While any lock is held
  /// the overlay swallows every touch.
  virtual void setTouchEnable(bool enable) = 0;
  /// The tap test of every button: true, with the click sound, for a touch end on the widget
  /// of the last touch-began.
  virtual bool isTouchEnd(engine::Ref* widget, engine::ui::Widget::TouchEventType type) = 0;
  /// The ground point (y = 0) under a view position; none when the line of sight does not come
  /// down to the ground in front of the camera.
  virtual std::optional<engine::Vec3> getTouch2Dto3D(const engine::Vec2& position) = 0;
  /// The nearest touchable station object under the touch (of any kind, among facilities, or
  /// among saved background objects); of objects hit at the same distance the earlier made.
  virtual objBase* getTouchAllObj(engine::Touch* touch) = 0;
  virtual objBase* getTouchPutObj(engine::Touch* touch) = 0;
  virtual objBase* getTouchBGObj(engine::Touch* touch) = 0;
};

}  // namespace game
