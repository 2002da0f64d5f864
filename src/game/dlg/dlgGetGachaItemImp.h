/// @file One item won in the item draw: its picture, name and stars, with the new-item badge or,
/// for an item already owned, the pickaxe badge and the cost capacity it turns into.
#pragma once

#include <cstdarg>
#include <cstdint>

#include "game/data/ObjectData.h"
#include "game/dlg/uiDialogBase.h"

namespace game {

/// Made by name ("dlgGetGachaItem") with (draw dialog, x, y, const OBJ_ITEM* item, int free,
/// int owned); the draw dialog and the point are not used: the reveal always opens at the screen
/// centre. It only shows the item as the draw gave it (owned: it was a duplicate that turned
/// into capacity); the draw has handed it over and saved already. A tap on the plate closes it
/// at once.
class dlgGetGachaItemImp : public uiDialogBase {
 public:
  static constexpr const char* kLayout = "res/UIGetGacha.csb";
  static constexpr const char* kStar = "res/ui/star.png";
  static constexpr const char* kFont = "res/ui/font_main.otf";
  /// The free draw's duplicates are worth a hundred times their stars.
  static constexpr int kFreeBonusFactor = 100;

  /// The cost capacity a duplicate of the item turns into.
  static std::int64_t duplicateBonus(const OBJ_ITEM& item, bool free);
  /// Hands the item to the player: a duplicate becomes cost capacity, a new item is owned. True
  /// when the item was new. Nothing is saved; the caller saves once it has given all.
  static bool grant(const OBJ_ITEM& item, bool free);

  explicit dlgGetGachaItemImp(va_list args);

  const OBJ_ITEM& getItem() const { return m_item; }
  bool isFree() const { return m_free; }
  bool isOwned() const { return m_owned; }

 protected:
  ~dlgGetGachaItemImp() override = default;

 private:
  OBJ_ITEM m_item;
  bool m_free = false;
  bool m_owned = false;
};

}  // namespace game
