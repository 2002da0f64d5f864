/// @file The station list: one row per owned station to switch to, and a last row that starts
/// buying a new one.
#pragma once

#include <cstdarg>

#include "engine/base/Vec.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "game/ui/uiBase.h"
#include "zul/Action.h"

namespace game {

struct STATION;

/// Registered as "uiStationSelect", made with no arguments; the creator adds it to the UI
/// node. It slides up from below and fills its list one row per frame.
///
/// A tapped station row only marks itself and starts the scene change: the switch itself runs
/// when that row is destroyed with the old station scene (or with the panel closed first), so
/// the current station still names the old one while the fade runs.
class uiStationSelectImp : public uiBase {
 public:
  static constexpr const char* kLayout = "res/UIStationSelect.csb";
  static constexpr const char* kRowLayout = "res/UIStation.csb";
  static constexpr const char* kNewRowLayout = "res/UIStationNew.csb";
  /// The node name of the row that opens a new station.
  static constexpr const char* kNewRowName = "UINewStation";

  struct ACT_MenuInit : call::Action {
    ACT_MenuInit() : Action("ACT_MenuInit") {}
  };

  class UIStationItem : public engine::ui::Layout {
   public:
    UIStationItem(uiStationSelectImp* owner, const STATION& station, int index);
    void touch(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    int getIndex() const { return m_index; }
    bool isChosen() const { return m_chosen; }

   protected:
    /// A chosen row switches the station here.
    ~UIStationItem() override;

   private:
    uiStationSelectImp* m_owner;
    int m_index;
    bool m_chosen = false;
  };

  class UINewStation : public engine::ui::Layout {
   public:
    explicit UINewStation(uiStationSelectImp* owner);
    void touch(engine::Ref* sender, engine::ui::Widget::TouchEventType type);

   private:
    uiStationSelectImp* m_owner;
  };

  explicit uiStationSelectImp(va_list args);

  void onReturn(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
  void inputWait(float dt);

  void action(ACT_MenuInit& act, call::ActionStart);
  void action(ACT_MenuInit& act, call::ActionLoop);
  void action(ACT_MenuInit& act, call::ActionEnd);

  engine::ui::ListView* getList() const { return m_list; }
  /// The scroll position kept for the program's run.
  static engine::Vec2& savedScroll();

 protected:
  ~uiStationSelectImp() override;

 private:
  engine::Node* m_layout = nullptr;        // child
  engine::ui::ListView* m_list = nullptr;  // in the layout
  std::size_t m_cursor = 0;                // the next station to list
  std::size_t m_end = 0;
  int m_heldLocks = 0;
  bool m_switching = false;  // a row has been chosen
};

}  // namespace game
