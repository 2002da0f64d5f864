/// @file Reader of the trophy table.
#pragma once

#include <vector>

#include "game/data/DataLoadBase.h"
#include "game/data/TrophyData.h"

namespace game {

/// Every "trophy" element appends one trophy, in file order, with state 0.
class TrophyDataLoad : public DataLoadBase {
 public:
  void startElement(const char* name, const char** atts) override;

  std::vector<TROPHY_DATA> m_list;
};

}  // namespace game
