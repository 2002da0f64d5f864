/// @file The paint part menu of the depot: the train's paintable parts, each tinted in its
/// current colour; a tap opens the colour menu for that part.
#pragma once

#include <cstdarg>

#include "engine/base/Vec.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "game/scene/GameMessage.h"
#include "game/ui/uiBase.h"
#include "zul/Action.h"

namespace game {

/// Registered as "uiPaintPartSelect", made with no arguments; the creator adds it to the UI
/// node. Parts 0 to 6 are offered (the eighth train colour is not), one row per frame.
class uiPaintPartSelectImp : public uiBase, public GameMessage {
 public:
  static constexpr const char* kLayout = "res/UIPaintPartSelect.csb";
  static constexpr const char* kRowLayout = "res/UITrainPart.csb";
  static constexpr int kLastPart = 6;

  struct ACT_MenuInit : call::Action {
    ACT_MenuInit() : Action("ACT_MenuInit") {}
  };

  class UITrainPart : public engine::ui::Layout {
   public:
    UITrainPart(uiPaintPartSelectImp* owner, int part);
    void touch(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    /// Tints the part's picture in its train colour.
    void update();
    int getPart() const { return m_part; }

   private:
    uiPaintPartSelectImp* m_owner;
    int m_part;
  };

  explicit uiPaintPartSelectImp(va_list args);

  void onReturn(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
  void inputWait(float dt);
  void message(msgColorChange& msg);

  void action(ACT_MenuInit& act, call::ActionStart);
  void action(ACT_MenuInit& act, call::ActionLoop);
  void action(ACT_MenuInit& act, call::ActionEnd);

  engine::ui::ListView* getList() const { return m_list; }
  /// The scroll position kept for the program's run.
  static engine::Vec2& savedScroll();

 protected:
  ~uiPaintPartSelectImp() override;

 private:
  void lockInput();

  engine::Node* m_layout = nullptr;        // child
  engine::ui::ListView* m_list = nullptr;  // in the layout
  int m_heldLocks = 0;
};

}  // namespace game
