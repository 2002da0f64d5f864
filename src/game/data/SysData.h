/// @file Records of the system table: talk characters, station types, guest-pop curves, icons,
/// inline characters, rank titles and the shop's menu groups.
#pragma once

#include <string>
#include <vector>

#include "game/data/ObjectData.h"
#include "game/data/OrderedMap.h"

namespace game {

/// A character who speaks in talk scenes.
struct SYS_CHARA {
  std::string id;
  std::string name;
  std::string img;  // picture file name as written
  float offsetY = 0.0f;
  float lipY = 0.0f;
};

/// A stage a station evolves through.
struct SYS_STATIONTYPE {
  std::string id;
  std::string name;
  std::string supportSize;     // letters "S", "M", "L"
  std::string supportTerrain;  // letters "P", "M", "S" for terrain 0, 1, 2
  int maxguest = 0;
  int maxexp = 0;
  int attribute100 = 0;
  int maxattr = 0;
  AttributeArray attribute{};  // the attribute figures a station needs for the type
  float powItem = 0.0f;        // already divided by 100
  float powGuest = 0.0f;       // already divided by 100
  float range = 0.0f;
  std::vector<std::string> items;
  /// maxattr / attribute100, worked out when read: infinite for attribute100 0 (not a number
  /// when maxattr is 0 as well).
  float attributeRatio = 0.0f;
};

/// One point of a guest-pop curve: a fraction of the day and the curve's value there.
struct SYS_POPDATA {
  float time = 0.0f;
  float value = 0.0f;
};

/// How a day's guests spread over the hours: always 25 points, for 0:00 to 24:00.
struct SYS_GUESTPOP {
  std::string id;
  float total = 0.0f;
  std::vector<SYS_POPDATA> points;
};

struct SYS_ICON {
  std::string id;
  std::string img;
};

/// A rank title for a guest count, in one language.
struct SYS_RANKING {
  std::string id;
  std::string code;  // language code
  std::string name;
  int guest = 0;
};

/// A category of the item shop.
struct MENU_ITEM {
  std::string group;  // the category name object groups carry
  std::string name;   // untranslated
  std::string img;    // ".png" included
};

/// Inline-character code to image name.
using MojiMap = OrderedMap<std::string, std::string>;

struct SYS_DATA {
  std::vector<SYS_CHARA> chara;
  std::vector<SYS_STATIONTYPE> station;
  std::vector<SYS_GUESTPOP> guestPop;
  std::vector<SYS_ICON> icon;
  std::vector<std::string> iconList;
  MojiMap moji;
  /// Language code to its titles, in file order.
  OrderedMap<std::string, std::vector<SYS_RANKING>> ranking;
};

}  // namespace game
