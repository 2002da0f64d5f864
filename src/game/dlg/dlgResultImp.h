/// @file The day result: one page per owned station with its guests and gold of the settled
/// day, turned by taps, while the totals at the top count up over the pages seen.
#pragma once

#include <cstdarg>
#include <cstdint>
#include <functional>

#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"
#include "game/dlg/uiDialogBase.h"
#include "gc/NodeBase.h"
#include "zul/Action.h"

namespace game {

/// Made by name ("dlgResult") with (creator pointer, x, y): the pointer is not used, (x, y) is
/// the opening point. The figures are for show: the day change has booked the gold already.
/// The event control holds the clock and the automatic save while the result is open.
class dlgResultImp : public uiDialogBase {
 public:
  static constexpr const char* kLayout = "res/UIResult.csb";
  static constexpr const char* kPageLayout = "res/UIStationResult.csb";
  static constexpr const char* kCountSound = "sound/se/gold2.m4a";
  static constexpr float kCountVolume = 0.2f;
  /// Pages lie this far apart along the strip.
  static constexpr float kPageStep = 1000.0f;
  static constexpr float kSlideSeconds = 0.5f;

  struct ACT_Init : call::Action {
    ACT_Init() : Action("ACT_Init") {}
  };
  struct ACT_StationCheck : call::Action {
    ACT_StationCheck() : Action("ACT_StationCheck") {}
  };

  /// One page: a station's name and figures, or a blank page with the layout's own texts.
  class UIStationItem : public gc::NodeBase<engine::Node> {
   public:
    UIStationItem(dlgResultImp* dialog, int index, const engine::Size& size, bool blank);

   protected:
    ~UIStationItem() override = default;

   private:
    dlgResultImp* m_dialog;
    int m_index;
  };

  explicit dlgResultImp(va_list args);

  /// The first runs when the dialog closes itself after the last page; the second is kept only.
  void setReturn(std::function<void()> first, std::function<void()> second) override;

  void onNext(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
  /// Turns to the next page; after the trailing blank page, closes the dialog.
  void startMoveAnime();
  /// One step of a shown total towards its target, with the count-up sound; whether it moved.
  bool addSubValue(int target, int& shown, float rate);

  void action(ACT_Init& act, call::ActionStart);
  void action(ACT_Init& act, call::ActionLoop);
  void action(ACT_Init& /*act*/, call::ActionEnd) {}
  void action(ACT_StationCheck& act, call::ActionStart);
  void action(ACT_StationCheck& act, call::ActionLoop);
  void action(ACT_StationCheck& /*act*/, call::ActionEnd) {}

  int getPageCounter() const { return m_page; }
  int getShownGold() const { return m_shownGold; }
  int getShownGuests() const { return m_shownGuests; }
  engine::Node* getPageStrip() const { return m_strip; }

 protected:
  ~dlgResultImp() override;

 private:
  void showTotals();

  std::function<void()> m_first;
  std::function<void()> m_second;
  engine::ui::Text* m_goldText = nullptr;
  engine::ui::Text* m_guestText = nullptr;
  int m_targetGold = 0;
  int m_targetGuests = 0;
  int m_shownGold = 0;
  int m_shownGuests = 0;
  std::uint32_t m_soundId = 0;
  int m_page = 0;
  engine::Node* m_strip = nullptr;  // the leading blank page, a child of PL_STATION
  bool m_paging = false;            // the pages are in and taps turn them
};

}  // namespace game
