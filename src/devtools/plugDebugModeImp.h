/// @file The path-network overlay: the current station's path links as lines on the ground, a
/// flat icon and an index number on every path point, and a billboard on every point and spot
/// light, all drawn by the 3D camera.
#pragma once

#include <cstdarg>

#include "engine/base/Ref.h"
#include "engine/scene/Node.h"
#include "engine/three/DrawNode3D.h"
#include "game/plug/plugBase.h"
#include "game/scene/GameMessage.h"
#include "gc/TouchsNode.h"

namespace game {

/// Registered as "plugDebugMode"; made with (scene pointer), which it skips, and added to the
/// scene by its creator. Built whole in its constructor; every play-mode start (msgStationMode)
/// replaces it, at the next pass of the main-thread queue, by one built from the path network as
/// it is then. Its gestures do nothing. Going, it takes away every child of the scene's point and
/// spot lights. It changes no game state.
class plugDebugModeImp : public plugBase, public GameMessage, public gc::TouchsNode {
 public:
  static constexpr const char* kName = "plugDebugMode";
  static constexpr const char* kCursorModel = "カーソル";
  static constexpr const char* kLitDoorIcon = "debug/light_bulb.png";
  static constexpr const char* kDoorIcon = "debug/door.png";
  static constexpr const char* kActionIcon = "debug/action.png";
  static constexpr const char* kPlainIcon = "debug/star.png";
  static constexpr const char* kPointLightIcon = "debug/light_bulb.png";
  static constexpr const char* kSpotLightIcon = "debug/flash_light.png";
  static constexpr const char* kNumberFont = "fonts/PrintBold.otf";
  static constexpr std::uint16_t kCameraMask = 2;
  /// The second line of a link recorded at both ends is shifted this much in x and z.
  static constexpr float kTwinShift = 0.1f;

  explicit plugDebugModeImp(va_list args);

  void message(msgStationMode& msg);

  void onTouchStart(const engine::Touch& touch, const engine::Vec2& location) override;
  void onTouchDoubleTap() override;
  void onTouchMove(const engine::Touch& touch, const engine::Vec2& location,
                   const engine::Vec2& delta, const engine::Vec2& fromStart) override;
  void onTouchPinch(float change) override;
  void onTouchEnd(const engine::Touch& touch, const engine::Vec2& location) override;

  engine::Node* getRoot() const { return m_root.get(); }
  engine::DrawNode3D* getLines() const { return m_lines; }

  /// The icon of a path point: its use id, the door's use id and whether its light bit is set.
  static const char* iconFor(int attribute, int doorUse, bool lit);

 protected:
  ~plugDebugModeImp() override;

 private:
  void buildLinks();
  void buildPoints();
  static void buildLightBillboards();

  engine::RefPtr<engine::Node> m_root;    // a child as well
  engine::DrawNode3D* m_lines = nullptr;  // child of the root
};

}  // namespace game
