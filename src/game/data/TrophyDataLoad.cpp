/// @file Reader of the trophy table.
#include "game/data/TrophyDataLoad.h"

#include <cstring>

namespace game {

void TrophyDataLoad::startElement(const char* name, const char** atts) {
  if (std::strcmp(name, "trophy") != 0) return;
  const AttrMap attrs = getVal(atts);
  // A fresh record for each element, so no value carries over from the trophy before.
  TROPHY_DATA trophy;
  trophy.id = text(attrs, "id");
  trophy.name = text(attrs, "name");
  trophy.desc = text(attrs, "desc");
  trophy.getMoney = number(attrs, "getMoney");
  trophy.getCost = number(attrs, "getCost");
  trophy.type = text(attrs, "type");
  trophy.workVal = real(attrs, "workVal");
  // The strings are moved into the list, so the local record must not be read after this.
  m_list.push_back(std::move(trophy));
}

}  // namespace game
