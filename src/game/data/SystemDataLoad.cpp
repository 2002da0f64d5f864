/// @file Reader of the system table.
#include "game/data/SystemDataLoad.h"

#include <cstring>
#include <limits>
#include <string>

#include "zul/StringSplit.h"

namespace game {
namespace {

// The ratio of a type without a divisor stays as the plain float division gives it, infinite or
// not a number, without dividing by zero.
float attributeRatio(int maxattr, int attribute100) {
  // Both sides become float first, so 50 over 100 gives 0.5 where an integer division would give
  // 0.
  if (attribute100 != 0) return static_cast<float>(maxattr) / static_cast<float>(attribute100);
  if (maxattr == 0) return std::numeric_limits<float>::quiet_NaN();
  // Zero was handled above, so only the sign of maxattr is left to choose the infinity.
  return maxattr > 0 ? std::numeric_limits<float>::infinity()
                     : -std::numeric_limits<float>::infinity();
}

}  // namespace

void SystemDataLoad::startElement(const char* name, const char** atts) {
  const AttrMap attrs = getVal(atts);
  if (std::strcmp(name, "icon") == 0) {
    SYS_ICON icon{text(attrs, "id"), text(attrs, "img")};
    // The image name is copied before the icon is moved away; the other way round iconList could
    // receive an emptied string. Both lists grow together, so an index means the same icon in
    // each.
    m_data.iconList.push_back(icon.img);
    m_data.icon.push_back(std::move(icon));
  } else if (std::strcmp(name, "moji") == 0) {
    m_data.moji.set(text(attrs, "code"), text(attrs, "img"));
  } else if (std::strcmp(name, "rank") == 0) {
    SYS_RANKING rank{text(attrs, "id"), text(attrs, "code"), text(attrs, "name"),
                     number(attrs, "guest")};
    // std::move is only a cast here: the list is looked up by rank.code before push_back takes the
    // record's strings. The first title of a language creates its list.
    m_data.ranking[rank.code].push_back(std::move(rank));
  } else if (std::strcmp(name, "chara") == 0) {
    m_data.chara.push_back({text(attrs, "id"), text(attrs, "name"), text(attrs, "img"),
                            real(attrs, "offsetY"), real(attrs, "lipY")});
  } else if (std::strcmp(name, "station") == 0) {
    readStation(attrs);
  } else if (std::strcmp(name, "itemgroup") == 0) {
    MENU_ITEM menu{text(attrs, "group"), text(attrs, "name"), text(attrs, "img") + ".png"};
    // Categories still waiting for their picture are kept out of the shop.
    if (menu.img.find("noimage") == std::string::npos) m_menu.push_back(std::move(menu));
  } else if (std::strcmp(name, "guest_pop") == 0) {
    readGuestPop(attrs);
  }
}

void SystemDataLoad::readStation(const AttrMap& attrs) {
  SYS_STATIONTYPE type;
  type.id = text(attrs, "id");
  type.name = text(attrs, "name");
  type.supportSize = text(attrs, "supportSize");
  type.supportTerrain = text(attrs, "supportTerrain");
  type.maxguest = number(attrs, "maxguest");
  type.maxexp = number(attrs, "maxexp");
  type.attribute100 = number(attrs, "attribute100");
  type.maxattr = number(attrs, "maxattr");
  type.attribute[ATTR_WORK] = number(attrs, "work");
  type.attribute[ATTR_HOUSE] = number(attrs, "house");
  type.attribute[ATTR_TRAVEL] = number(attrs, "travel");
  type.attribute[ATTR_PLAY] = number(attrs, "play");
  // The table holds percentages and the record factors: 150 is stored as 1.5. The division is by a
  // float, so fractions survive.
  type.powItem = real(attrs, "powItem") / 100.0f;
  type.powGuest = real(attrs, "powGuest") / 100.0f;
  type.range = real(attrs, "range");
  type.items = zul::util::split(text(attrs, "items"), ",");
  // Needs maxattr and attribute100, so it has to follow their reading: 300 and 200 give 1.5.
  type.attributeRatio = attributeRatio(type.maxattr, type.attribute100);
  m_data.station.push_back(std::move(type));
}

void SystemDataLoad::readGuestPop(const AttrMap& attrs) {
  SYS_GUESTPOP curve;
  curve.id = text(attrs, "id");
  // Reads T0 to T24, both ends included, which makes the 25 points. Hour 6 lands at time 0.25 and
  // hour 24 at 1.0.
  for (int h = 0; h <= 24; ++h) {
    const float value = real(attrs, ("T" + std::to_string(h)).c_str());
    curve.points.push_back({static_cast<float>(h) / 24.0f, value});
    // The total is the plain sum of the 25 values, so T0 and T24 both count in it.
    curve.total += value;
  }
  m_data.guestPop.push_back(std::move(curve));
}

}  // namespace game
