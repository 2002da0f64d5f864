/// @file The edit-mode panel: the remove and rotate toolbar, the item shop's two pages, the
/// selected object's pop-up, and the return to the play mode.
#pragma once

#include <cstdarg>

#include "engine/ui/ListView.h"
#include "engine/ui/Widget.h"
#include "game/scene/GameMessage.h"
#include "game/ui/uiBase.h"

namespace game {

class uiItemTypeList;

/// Registered as "uiEditPanel"; made by the station scene with (scene pointer), which it skips,
/// and added to the UI node. Hidden in the play mode: msgEditMode shows it and slides its parts
/// in, msgStationMode slides them away and hides it a second later.
class uiEditPanelImp : public uiBase, public GameMessage {
 public:
  static constexpr const char* kToolbarLayout = "res/UIEditTopRight.csb";
  static constexpr const char* kPopLayout = "res/UIItemPop.csb";
  static constexpr float kSlideSeconds = 1.0f;
  static constexpr float kPageSeconds = 0.5f;
  static constexpr float kToolbarRise = 170.0f;
  static constexpr float kPopBelowTop = 150.0f;
  static constexpr float kPopAway = -500.0f;
  static constexpr float kListHiddenY = -410.0f;
  static constexpr int kStars = 6;

  explicit uiEditPanelImp(va_list args);

  void onDust(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
  void onRot(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
  void onReturn(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
  void onItemReturn(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
  void onTypeSelect(engine::Ref* sender, engine::ui::ListView::EventType type);

  void message(msgEditMode& msg);
  void message(msgStationMode& msg);
  void message(msgItemEditSelect& msg);

  engine::Node* getToolbar() const { return m_toolbar; }
  uiItemTypeList* getTypeList() const { return m_typeList; }
  uiBase* getItemList() const { return m_itemList; }
  engine::Node* getPop() const { return m_pop; }

 protected:
  ~uiEditPanelImp() override;

 private:
  void lockInput();
  void unlockInput();
  void backToPlay();

  engine::Node* m_toolbar = nullptr;      // child
  uiItemTypeList* m_typeList = nullptr;   // child
  uiBase* m_itemList = nullptr;           // child
  engine::Node* m_pop = nullptr;          // child
  int m_locks = 0;  // touch locks this panel holds
};

}  // namespace game
