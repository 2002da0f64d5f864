/// @file The roof: a canopy over a stretch of platform, standing on the platform's middle line,
/// whose upper part is hidden while the player edits the station and which casts a stencil
/// shadow by day.
#pragma once

#include "engine/base/AABB.h"
#include "game/obj/objPutBase.h"
#include "game/scene/GameMessage.h"

namespace gc {
class Model;
}

namespace game {

class effBase;

/// Registered as "objRoof" (record convention). It is a rain cover: its item's use and reach
/// shelter the path points along it. The roof model holds the posts; the canopy is a separate
/// upper part ("屋根上部") with the shadow volume under it. Without that model the roof stands,
/// covers and blocks as usual but has no canopy and casts no shadow.
class objRoofImp : public objPutBase, public GameMessage {
 public:
  static constexpr const char* kUpperModel = "屋根上部";
  static constexpr const char* kShadowEffect = "effShadowStencil";
  static constexpr const char* kShadowModel = "窓光";
  static constexpr int kShadowVariant = 1;
  /// The roof stands on the middle line of the platform.
  static constexpr float kLineZ = -2.5f;
  /// The shadow's top sits this far below the canopy's top, so the canopy itself stays lit.
  static constexpr float kShadowDrop = 0.15f;
  /// Taken off the shadow's depth, so it does not reach the platform's edges.
  static constexpr float kShadowTrim = 0.1f;

  explicit objRoofImp(const objRecordArgs& args);

  /// Snaps x to the half-unit grid, puts the roof on the platform line, then moves it back
  /// inside the station by its own model's world box; the requested y and z are ignored.
  void setPutPosition(engine::Vec3 position) override;
  bool isRotMove() override { return false; }
  /// The first mesh's box with x and z both taken from one of its axes: from z when the roof
  /// rises above the other object's top, else from x. Not shrunk.
  engine::AABB getHitAABB(float otherTop) override;
  /// The first mesh's box with x and z both taken from its z range: the walkways are blocked
  /// around the posts, never under the open canopy.
  engine::AABB getPassAABB() override;

  gc::Model* getUpperPart() const { return m_upper; }
  effBase* getShadowEffect() const { return m_shadow; }

  void message(msgMorningCall& msg);
  void message(msgNightCall& msg);
  void message(msgStationMode& msg);
  void message(msgEditMode& msg);

 protected:
  ~objRoofImp() override = default;

 private:
  /// The first mesh's box with x and z both taken from the lo..hi range, in world space.
  engine::AABB squareBox(float lo, float hi);

  gc::Model* m_upper = nullptr;  // a child of the roof
  effBase* m_shadow = nullptr;   // a child of the upper part
};

}  // namespace game
