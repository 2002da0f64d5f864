/// @file The shop's item list: the items of one category and star rank (five tabs), built six
/// rows a frame, each with its price and cost outlined red when the player cannot pay them, a
/// lock while locked and a "new" badge while bought and never placed; a tap opens the detail.
#pragma once

#include <cstdarg>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Widget.h"
#include "game/data/ObjectData.h"
#include "game/scene/GameMessage.h"
#include "game/ui/uiBase.h"
#include "gc/NodeBase.h"
#include "zul/Action.h"

namespace game {

/// Registered as "uiItemList"; made with (creator pointer), which it skips. The edit toolbar
/// adds it hidden and binds BT_RETURN; the list opens on msgItemListOpen, slides away on
/// msgItemListClose and refreshes its rows on msgItemBuy.
class uiItemListImp : public uiBase, public GameMessage {
 public:
  static constexpr const char* kLayout = "res/UIItemList.csb";
  static constexpr const char* kRowLayout = "res/UIItem.csb";
  static constexpr const char* kThemeCategory = "テーマ";
  /// The item the tutorial asks the player to buy.
  static constexpr const char* kTutorialItem = "無人かいさつ1x1";
  static constexpr int kTutorialShop = 4;
  static constexpr int kTabs = 5;
  static constexpr int kRowsPerFrame = 6;
  static constexpr float kHiddenY = -410.0f;
  static constexpr float kSlideSeconds = 0.5f;
  static constexpr int kOutlineWidth = 5;

  /// One item.
  class UIListItem : public gc::NodeBase<engine::ui::Layout> {
   public:
    UIListItem(engine::Node* list, const OBJ_ITEM& item);
    void touch(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    /// Lock, badge and the two outlines from the player's money, capacity and items now.
    void checkStatus();
    const OBJ_ITEM& getItem() const { return m_item; }
    uiBase* getFinger() const { return m_finger.get(); }

   protected:
    ~UIListItem() override;

   private:
    void dropFinger();

    OBJ_ITEM m_item;
    engine::Node* m_list = nullptr;    // the panel the detail opens in
    engine::Node* m_layout = nullptr;  // child
    engine::RefPtr<uiBase> m_finger;
  };

  struct ACT_MenuInit : call::Action {
    ACT_MenuInit() : Action("ACT_MenuInit") {}
    std::string group;
    // A copy of the group's items: the master data may be read again while the list fills.
    std::vector<OBJ_ITEM> items;
    std::size_t cursor = 0;
  };

  explicit uiItemListImp(va_list args);

  void setTab(int tab);
  void selectedCheck(engine::Ref* sender, engine::ui::CheckBox::EventType type);

  void message(msgItemListOpen& msg);
  void message(msgItemListClose& msg);
  void message(msgItemBuy& msg);

  void action(ACT_MenuInit& act, call::ActionStart);
  void action(ACT_MenuInit& act, call::ActionLoop);
  void action(ACT_MenuInit& /*act*/, call::ActionEnd) {}

  engine::Node* getRoot() const { return m_root; }
  engine::ui::ListView* getList() const { return m_list; }
  int getTab() const { return m_tab; }
  const std::string& getCategory() const { return m_category; }

 protected:
  ~uiItemListImp() override = default;

 private:
  /// The group listed for the category at the current tab; null when there is none.
  const OBJECT* findGroup(const std::string& category) const;
  void requestFill();

  engine::Node* m_root = nullptr;          // child
  engine::ui::ListView* m_list = nullptr;  // in m_root
  std::string m_category;
  int m_tab = 0;
};

}  // namespace game
