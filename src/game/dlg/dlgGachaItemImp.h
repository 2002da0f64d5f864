/// @file The item draw: one or ten placeable items for gold, or three for free after a rewarded
/// video, drawn by rarity and then revealed one at a time.
#pragma once

#include <cstdarg>
#include <cstdint>
#include <vector>

#include "engine/base/Ref.h"
#include "game/data/ObjectData.h"
#include "game/dlg/uiDialogBase.h"
#include "zul/Action.h"
#include "zul/OneHandle.h"
#include "zul/Rand2.h"

namespace game {

/// Made by name ("dlgGachaItem") with (caller, x, y); the caller is not used. A draw once
/// started runs to its end; the dialog then closes without its flight back.
///
/// Every drawn item is handed over at the draw, in the order the reveals show them (a duplicate
/// of one drawn before it turns into capacity), and the game and the item file are saved then,
/// together with a paid draw's gold: a draw never takes gold without giving what it drew,
/// whatever ends the dialog or the game during the reveals. The reveals only show what was given.
class dlgGachaItemImp : public uiDialogBase {
 public:
  static constexpr const char* kLayout = "res/UIGacyaItem2.csb";
  static constexpr const char* kReveal = "dlgGetGachaItem";
  static constexpr const char* kVideoOffer = "plugAdGachaFree";
  static constexpr const char* kFreeFlag = "GachaFree";
  static constexpr std::int64_t kPrice = 1000;
  static constexpr int kTutorialStep = 6;
  /// Out of 101: below 61 the first pool, up to 90 the second, the rest the third.
  static constexpr std::uint32_t kOddsRange = 101;
  static constexpr std::uint32_t kFirstPoolBelow = 61;
  static constexpr std::uint32_t kSecondPoolBelow = 91;

  struct ACT_Start : call::Action {
    ACT_Start() : Action("ACT_Start") {}
  };
  struct ACT_Production : call::Action {
    ACT_Production() : Action("ACT_Production") {}
  };

  /// The generator of every draw; tests seed it.
  static zul::Rand2& random();
  /// The draw itself: count items by rarity from the placeable groups, after one not yet
  /// owned first when free (and there is one). Two outputs per rarity draw.
  static std::vector<OBJ_ITEM> draw(int count, bool free);

  explicit dlgGachaItemImp(va_list args);

  void onPlay1(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
  void onPlay10(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
  void onPlay3(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
  void onClose(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
  /// Pays the draw count's price (nothing at the tutorial's draw step) and starts the draw; too
  /// little gold opens a notice and draws nothing.
  void buyGacha();

  void action(ACT_Start& act, call::ActionStart);
  void action(ACT_Start&, call::ActionLoop) {}
  void action(ACT_Start&, call::ActionEnd) {}
  void action(ACT_Production& act, call::ActionStart);
  void action(ACT_Production& act, call::ActionLoop);
  void action(ACT_Production&, call::ActionEnd) {}

  bool isFree() const { return m_free; }
  int getDrawCount() const { return m_drawCount; }
  /// Drawn and not yet revealed, the next to reveal last.
  const std::vector<OBJ_ITEM>& getResults() const { return m_results; }

 protected:
  ~dlgGachaItemImp() override;

 private:
  bool tapped(engine::Ref* sender, engine::ui::Widget::TouchEventType type) const;
  void lockTouch();
  void unlockTouch();
  void start();
  void drawResults();

  bool m_free = false;
  int m_drawCount = 0;
  engine::RefPtr<engine::Node> m_finger;  // in the UI node, above the dialog
  std::vector<OBJ_ITEM> m_results;
  zul::OneHandle m_reveal;
  std::vector<bool> m_owned;  // per result: it was owned already when it was given
  bool m_drawing = false;     // from the start of a draw to the end of its last reveal
  bool m_holdsLock = false;   // the touch lock of the draw, until the first reveal
};

}  // namespace game
