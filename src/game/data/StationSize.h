/// @file The three sizes a station is built in and the terrain letters of the station types.
#pragma once

#include <cstdint>

namespace game {

struct StationSize {
  char letter;             ///< 'S', 'M' or 'L'
  int homeNum;             ///< platform count
  int capacity;            ///< cost capacity the station brings
  std::int64_t basePrice;  ///< price of the first station of this size
};

/// By size index 0, 1, 2.
inline constexpr StationSize kStationSizes[3] = {
    {'S', 7, 3000, 1000},
    {'M', 13, 6000, 5000},
    {'L', 25, 12000, 10000},
};

/// The size of a letter; null for a letter the game never builds.
inline const StationSize* stationSizeOf(char letter) {
  for (const StationSize& size : kStationSizes)
    if (size.letter == letter) return &size;
  return nullptr;
}

/// Cost capacity of a size letter; 0 for an unknown letter.
inline std::int64_t stationCapacityOf(char letter) {
  const StationSize* size = stationSizeOf(letter);
  return size ? size->capacity : 0;
}

/// The letter station types name a terrain by (STATION::type 0, 1, 2); 0 for any other terrain.
inline char terrainLetterOf(int terrain) {
  constexpr char kLetters[3] = {'P', 'M', 'S'};
  return terrain >= 0 && terrain < 3 ? kLetters[terrain] : '\0';
}

}  // namespace game
