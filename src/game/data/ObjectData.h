/// @file Item and object-group records of the master data.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "game/data/EStationAttribute.h"

namespace game {

/// Attribute levels by EStationAttribute.
using AttributeArray = std::array<int, ATTR_NUM>;

/// One thing that can stand in a station: a fixture for sale, a background piece or a figure.
struct OBJ_ITEM {
  std::string id;    // key of the item tables; placed objects are saved by it
  std::string name;  // already translated into the reading language
  std::string workText;
  std::string img;    // file name under "img/item/", ".png" included; empty without one
  int star = 0;       // the group's star, or 0 (see the reader)
  int cost = 0;       // cost capacity taken up while placed
  int attribute = 0;  // EStationAttribute
  std::string desc;   // already translated
  std::int64_t price = 0;
  int light = 0;
  int rain = 0;
  int workVal1 = 0;
  int workVal2 = 0;
  int workVal3 = 0;
  int workVal4 = 0;
  int workVal5 = 0;
  float prgVal1 = 0.0f;
  float prgVal2 = 0.0f;
  int use = 0;          // use id
  std::string program;  // registered class name of the station object
  std::string model;
  int modelNo = 0;
  int shadow = 1;
  std::string supportSize;     // letters "S", "M", "L"
  std::string supportTerrain;  // letters "P", "M", "S" for terrain 0, 1, 2
  AttributeArray attributeVal{};
};

/// One object group: a rank of items within a category.
struct OBJECT {
  std::string id;
  std::string group;  // category name
  int star = 0;       // 1 or more once an "object" element has named the group
  int use = 0;        // use id
  std::vector<OBJ_ITEM> items;
};

}  // namespace game
