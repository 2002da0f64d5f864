/// @file The four station attributes that items, station types and stations are measured in.
#pragma once

namespace game {

/// Indexes the five-int attribute arrays of items, station types and stations; index 0 is no
/// attribute and stays 0. Work pairs with play, house with travel.
enum EStationAttribute : int {
  ATTR_NONE = 0,
  ATTR_WORK = 1,    ///< "仕事"
  ATTR_HOUSE = 2,   ///< "住居"
  ATTR_TRAVEL = 3,  ///< "旅行"
  ATTR_PLAY = 4,    ///< "遊び"
  ATTR_NUM = 5,
};

}  // namespace game
