/// @file Where saving the current station finds the objects standing in the scene.
#pragma once

#include <vector>

namespace game {

struct STATION_OBJ;

/// The live station objects as the save of the current station sees them. The scene's object
/// lists implement it; tests hand in plain records.
class StationObjectSource {
 public:
  virtual ~StationObjectSource() = default;
  /// Appends the record of every live placed facility, in list order, with its current
  /// position and rotation. Objects already closed (waiting for removal) are left out.
  virtual void collectPlaced(std::vector<STATION_OBJ>& out) const = 0;
  /// The same for the live background objects.
  virtual void collectBackground(std::vector<STATION_OBJ>& out) const = 0;
};

}  // namespace game
