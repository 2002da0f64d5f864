/// @file The shop's category list: a row per menu category, built one per frame, each with its
/// picture and name, a lock while every item of the category is locked and a "new" badge while
/// one of them has been bought and never placed.
#pragma once

#include <cstdarg>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "game/data/SysData.h"
#include "game/ui/uiItemTypeList.h"
#include "gc/NodeBase.h"
#include "zul/Action.h"

namespace game {

/// Registered as "uiItemTypeList"; made with (owner node), the edit toolbar, which adds it as
/// its child, binds BT_RETURN and the list's selection, and slides it in and out.
class uiItemTypeListImp : public uiItemTypeList {
 public:
  static constexpr const char* kLayout = "res/UIItemShop.csb";
  static constexpr const char* kRowLayout = "res/UIItemType.csb";
  /// The row the tutorial points at while it asks for a ticket gate.
  static constexpr const char* kGateRow = "改札";
  static constexpr int kTutorialShop = 4;

  /// One category: its group name is its node name.
  class UIListItem : public gc::NodeBase<engine::ui::Layout> {
   public:
    UIListItem(uiItemTypeListImp* owner, const MENU_ITEM& entry);
    /// Name, lock and badge from the player's items as they are now.
    void update();
    bool isLocked() const { return m_locked; }
    bool isNew() const { return m_new; }

   protected:
    ~UIListItem() override = default;

   private:
    std::string m_group;
    std::string m_name;  // message id
    std::string m_img;
    engine::Node* m_layout = nullptr;  // child
    bool m_locked = true;
    bool m_new = false;
  };

  struct ACT_MenuInit : call::Action {
    ACT_MenuInit() : Action("ACT_MenuInit") {}
    std::size_t begin = 0;
    std::size_t end = 0;
    std::size_t cursor = 0;
  };

  explicit uiItemTypeListImp(va_list args);

  void updateView() override;
  void closeView() override;

  void action(ACT_MenuInit& act, call::ActionStart);
  void action(ACT_MenuInit& act, call::ActionLoop);
  void action(ACT_MenuInit& /*act*/, call::ActionEnd) {}

  engine::Node* getRoot() const { return m_root; }
  engine::ui::ListView* getList() const { return m_list; }
  uiBase* getFinger() const { return m_finger.get(); }

 protected:
  ~uiItemTypeListImp() override;

 private:
  engine::Node* m_owner = nullptr;
  engine::Node* m_root = nullptr;           // child
  engine::ui::ListView* m_list = nullptr;   // in m_root
  engine::RefPtr<uiBase> m_finger;          // on the gate row
};

}  // namespace game
