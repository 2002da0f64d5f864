/// @file The world of the station scene: lights, sky, platforms, track, level crossings, steel
/// arches, the player's objects, the background scenery and the ground of the current station.
#pragma once

#include <cstdarg>
#include <vector>

#include "engine/base/Vec.h"
#include "game/plug/plugBase.h"

namespace engine {
class Node;
}

namespace game {

struct OBJ_ITEM;
struct STATION;
struct STATION_OBJ;

/// Registered as "plugScene"; made by the station scene with the scene as its argument. Its
/// work is done when it is made, except for a station without a usable network: once the
/// renewal it started is done, it updates the station's figures from the new network (the
/// facilities and gates find their points) and tells the game (msgPassReady).
class plugSceneImp : public plugBase {
 public:
  /// Stations of at least this much experience get steel arches.
  static constexpr int kArchExp = 4000;
  /// Arches to the right of the station stand below this x.
  static constexpr int kArchEndX = 150;
  static constexpr float kRailY = -0.91f;
  static constexpr float kGroundY = -1.0f;

  explicit plugSceneImp(va_list args);

  /// The x of every steel arch of a station of homeNum platform pieces and that experience,
  /// left ones first; none below kArchExp.
  static std::vector<int> archXs(int homeNum, int exp);

  void onExecute(float dt) override;

 protected:
  ~plugSceneImp() override = default;

 private:
  void build();
  void lights(engine::Node* world);
  static void make(const OBJ_ITEM* item, engine::Node* world, const engine::Vec3& position,
                   const engine::Vec3& rotation);
  static void make(const STATION_OBJ& record, engine::Node* world);

  bool m_renewing = false;  // the network the world renews is not ready yet
};

}  // namespace game
