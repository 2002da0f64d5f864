/// @file Reader of the system table.
#pragma once

#include <vector>

#include "game/data/DataLoadBase.h"
#include "game/data/SysData.h"

namespace game {

/// Each known element appends one record; nothing is merged or checked, so records that share
/// an id all stay and lookups find the first. Only inline characters replace: a later "moji"
/// with the same code changes the image.
class SystemDataLoad : public DataLoadBase {
 public:
  void startElement(const char* name, const char** atts) override;

  SYS_DATA m_data;
  std::vector<MENU_ITEM> m_menu;

 private:
  void readStation(const AttrMap& attrs);
  void readGuestPop(const AttrMap& attrs);
};

}  // namespace game
