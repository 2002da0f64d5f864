/// @file The live station objects as the save of the current station sees them.
#pragma once

#include <vector>

#include "game/data/StationObjectSource.h"

namespace engine {
class Node;
}

namespace game {

class GameStatus;

/// While a station's world stands in the running scene, saving that station refreshes its two
/// object lists from the facilities and scenery under the world's root; at any other time (the
/// depot, between scenes, a scene being torn down) a save keeps the lists it has.
///
/// The world build opens the station once it has placed the objects; the world closes itself
/// when its root leaves the scene, and the game manager closes it when it prepares the next
/// scene. Main thread only.
class StationObjects : public StationObjectSource {
 public:
  static StationObjects& instance();

  /// The current station's world now stands under root: saves of status refresh from it.
  void open(engine::Node* root, GameStatus& status);
  /// Saves keep the station's lists again.
  void close();
  bool isOpen() const { return m_root != nullptr; }

  /// Facilities and scenery under the open root, in list order; closed objects (waiting for
  /// their removal) are left out.
  void collectPlaced(std::vector<STATION_OBJ>& out) const override;
  void collectBackground(std::vector<STATION_OBJ>& out) const override;

  /// For the root's watcher: the root is leaving the scene.
  void rootLeft(const engine::Node* root);

 private:
  StationObjects() = default;

  engine::Node* m_root = nullptr;  // valid while its watcher child lives
  engine::Node* m_watcher = nullptr;
  GameStatus* m_status = nullptr;
};

}  // namespace game
