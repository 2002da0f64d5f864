/// @file The item detail: everything about one item over a half-dark mask, and its purchase.
#pragma once

#include <cstdarg>

#include "engine/base/Ref.h"
#include "engine/ui/Widget.h"
#include "game/data/ObjectData.h"
#include "game/ui/uiBase.h"

namespace game {

/// Registered as "uiItemDetail"; made with (row, x, y, item record pointer): it flies from
/// (x, y) into the screen centre and copies the record. The creator adds it as its child.
class uiItemDetailImp : public uiBase {
 public:
  static constexpr const char* kLayout = "res/UIItemDetail.csb";
  static constexpr int kTutorialShop = 4;
  static constexpr float kOpenSeconds = 0.5f;
  static constexpr float kClosedScale = 0.01f;

  explicit uiItemDetailImp(va_list args);

  void touchClose(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
  void touchBuy(engine::Ref* sender, engine::ui::Widget::TouchEventType type);

  engine::Node* getRoot() const { return m_root; }
  const OBJ_ITEM& getItem() const { return m_item; }
  uiBase* getFinger() const { return m_finger.get(); }

 protected:
  ~uiItemDetailImp() override;

 private:
  OBJ_ITEM m_item;
  engine::Node* m_root = nullptr;  // child
  engine::RefPtr<uiBase> m_finger;
  bool m_bought = false;  // one opening buys at most one
};

}  // namespace game
