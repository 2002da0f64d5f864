/// @file A scrolling list of widgets laid out one after another, with a margin between them.
///
/// Vertical lists stack items from the top down and place each across the list by the gravity
/// (left, right or centred); horizontal lists run left to right and place items by top, bottom
/// or centre. The inner container is sized to the items. Items are laid out again whenever the
/// list changes and before each draw, so an item that changes its size moves its followers.
///
/// Selection: a touch on an enabled, touch-enabled widget inside an item reports
/// ON_SELECTED_ITEM_START when it begins and ON_SELECTED_ITEM_END when it lifts, unless it
/// turned into a scroll; getCurSelectedIndex then names that item.
#pragma once

#include <sys/types.h>

#include <functional>
#include <vector>

#include "engine/ui/ScrollView.h"

namespace engine {
namespace ui {

class ListView : public ScrollView {
 public:
  enum class Gravity { LEFT, RIGHT, CENTER_HORIZONTAL, TOP, BOTTOM, CENTER_VERTICAL };
  enum class EventType { ON_SELECTED_ITEM_START, ON_SELECTED_ITEM_END };
  using EventCallback = std::function<void(Ref* sender, EventType type)>;

  static ListView* create();
  bool init() override;

  void pushBackCustomItem(Widget* item);
  /// An index past the end appends.
  void insertCustomItem(Widget* item, ssize_t index);
  void removeItem(ssize_t index);
  void removeLastItem();
  void removeAllItems();
  /// Null outside the list.
  Widget* getItem(ssize_t index) const;
  std::vector<Widget*> getItems() const;
  /// -1 when not an item.
  ssize_t getIndex(Widget* item) const;

  void setGravity(Gravity gravity);
  Gravity getGravity() const { return m_gravity; }
  void setItemsMargin(float margin);
  float getItemsMargin() const { return m_margin; }
  /// Items that take less room than the view are centred along the list (off by default:
  /// they start at its top or left).
  void setCentredWhenShort(bool centred);
  bool isCentredWhenShort() const { return m_centredWhenShort; }
  void setDirection(Direction direction) override;

  /// Lays the items out now.
  void doLayout();
  ssize_t getCurSelectedIndex() const { return m_selected; }

  using ScrollView::addEventListener;
  void addEventListener(EventCallback callback) { m_listCallback = std::move(callback); }
  void interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) override;
  void visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) override;

 public:
  ListView() = default;

 protected:
  ~ListView() override = default;
  void onSizeChanged() override;

 private:
  /// Drops items that left the inner container behind the list's back.
  void pruneItems();
  Widget* itemContaining(Widget* widget) const;

  std::vector<RefPtr<Widget>> m_items;
  Gravity m_gravity = Gravity::CENTER_HORIZONTAL;
  float m_margin = 0;
  bool m_centredWhenShort = false;
  ssize_t m_selected = -1;
  EventCallback m_listCallback;
};

}  // namespace ui
}  // namespace engine
