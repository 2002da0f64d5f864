/// @file What the edit toolbar asks of the shop's category list.
#pragma once

#include "game/ui/uiBase.h"

namespace game {

/// The first page of the item shop: one row per category of the menu table.
class uiItemTypeList : public uiBase {
 public:
  /// Refreshes every row's lock and "new" marks (and points the tutorial at the gates).
  virtual void updateView() = 0;
  /// Takes away the tutorial finger, if the list placed one.
  virtual void closeView() = 0;

 protected:
  ~uiItemTypeList() override = default;
};

}  // namespace game
