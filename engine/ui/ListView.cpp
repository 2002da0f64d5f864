/// @file A scrolling list of widgets.
#include "engine/ui/ListView.h"

#include <algorithm>

namespace engine {
namespace ui {

// Keeps an ordered list of widgets beside the inner container's children and turns that order into
// positions. Changes to the items or the settings end in doLayout, which drops strays, sizes the
// inner container and then places the items along one axis. An item can be detached without the
// list being told, so its parent, not its place in m_items, decides whether it still belongs: the
// getters filter on that, and insertion and single removal prune first. Touches go through the
// scroll view before they are mapped to an item for the callback.
ListView* ListView::create() { return makeAutoreleased<ListView>(); }

bool ListView::init() {
  if (!ScrollView::init()) return false;
  setDirection(Direction::VERTICAL);
  return true;
}

void ListView::pruneItems() {
  Layout* inner = getInnerContainer();
  m_items.erase(
      std::remove_if(m_items.begin(), m_items.end(),
                     [inner](const RefPtr<Widget>& w) { return w->getParent() != inner; }),
      m_items.end());
}

void ListView::pushBackCustomItem(Widget* item) {
  // The count may still include strays; insertCustomItem clamps after pruning, so the item lands
  // last either way.
  insertCustomItem(item, static_cast<ssize_t>(m_items.size()));
}

void ListView::insertCustomItem(Widget* item, ssize_t index) {
  if (!item || item->getParent()) return;
  // Pruning comes before the clamp so that index counts the same items as getItem and getIndex do.
  pruneItems();
  index = std::clamp<ssize_t>(index, 0, static_cast<ssize_t>(m_items.size()));
  m_items.insert(m_items.begin() + index, RefPtr<Widget>(item));
  getInnerContainer()->addChild(item);
  doLayout();
}

void ListView::removeItem(ssize_t index) {
  pruneItems();
  if (index < 0 || index >= static_cast<ssize_t>(m_items.size())) return;
  // This reference keeps the item usable after the erase.
  RefPtr<Widget> item = m_items[index];
  m_items.erase(m_items.begin() + index);
  item->removeFromParent();
  if (m_selected >= static_cast<ssize_t>(m_items.size())) m_selected = -1;
  doLayout();
}

void ListView::removeLastItem() { removeItem(static_cast<ssize_t>(m_items.size()) - 1); }

void ListView::removeAllItems() {
  std::vector<RefPtr<Widget>> items;
  // The swap empties the list before the first item is detached, so nothing run by a removal sees
  // it half cleared.
  items.swap(m_items);
  for (auto& item : items)
    if (item->getParent() == getInnerContainer()) item->removeFromParent();
  m_selected = -1;
  doLayout();
}

Widget* ListView::getItem(ssize_t index) const {
  std::vector<Widget*> items = getItems();
  return index >= 0 && index < static_cast<ssize_t>(items.size()) ? items[index] : nullptr;
}

std::vector<Widget*> ListView::getItems() const {
  std::vector<Widget*> out;
  for (const auto& item : m_items)
    if (item->getParent() == getInnerContainer()) out.push_back(item.get());
  return out;
}

ssize_t ListView::getIndex(Widget* item) const {
  std::vector<Widget*> items = getItems();
  auto it = std::find(items.begin(), items.end(), item);
  return it == items.end() ? -1 : static_cast<ssize_t>(it - items.begin());
}

void ListView::setGravity(Gravity gravity) {
  m_gravity = gravity;
  doLayout();
}

void ListView::setItemsMargin(float margin) {
  m_margin = margin;
  doLayout();
}

void ListView::setCentredWhenShort(bool centred) {
  m_centredWhenShort = centred;
  doLayout();
}

void ListView::setDirection(Direction direction) {
  // A list runs one way.
  if (direction == Direction::BOTH || direction == Direction::NONE) direction = Direction::VERTICAL;
  ScrollView::setDirection(direction);
  doLayout();
}

void ListView::onSizeChanged() {
  ScrollView::onSizeChanged();
  doLayout();
}

void ListView::doLayout() {
  if (!getInnerContainer()) return;
  pruneItems();
  const Size& view = getContentSize();
  bool vertical = getDirection() != Direction::HORIZONTAL;
  float total = 0;
  for (size_t i = 0; i < m_items.size(); ++i) {
    const Widget* w = m_items[i].get();
    total += vertical ? w->getContentSize().height * w->getScaleY()
                      : w->getContentSize().width * w->getScaleX();
    // Margins lie only between items: three items of 40 with a margin of 10 need 140.
    if (i > 0) total += m_margin;
  }
  setInnerContainerSize(vertical ? Size(view.width, total) : Size(total, view.height));
  // Read after the resize, because the container is never made smaller than the view: 140 of items
  // in a view of 200 gives 200.
  const Size& inner = getInnerContainerSize();
  float cursor = vertical ? inner.height : 0;
  if (m_centredWhenShort) {
    const float room = vertical ? inner.height : inner.width;
    // With those numbers spare is 30, the cursor starts at 170 and a first item anchored at its
    // middle gets y = 170 - 40 + 20 = 150.
    const float spare = std::max(0.0f, room - total) * 0.5f;
    cursor += vertical ? -spare : spare;
  }
  for (auto& item : m_items) {
    Widget* w = item.get();
    float iw = w->getContentSize().width * w->getScaleX();
    float ih = w->getContentSize().height * w->getScaleY();
    Vec2 anchor = w->getAnchorPoint();
    float x = 0, y = 0;
    if (vertical) {
      float left = 0;
      // A gravity meant for the other axis matches neither test and leaves the item at the left,
      // or at the bottom in a horizontal list.
      if (m_gravity == Gravity::RIGHT) left = inner.width - iw;
      if (m_gravity == Gravity::CENTER_HORIZONTAL) left = (inner.width - iw) * 0.5f;
      x = left + iw * anchor.x;
      y = cursor - ih + ih * anchor.y;
      cursor -= ih + m_margin;
    } else {
      float bottom = 0;
      if (m_gravity == Gravity::TOP) bottom = inner.height - ih;
      if (m_gravity == Gravity::CENTER_VERTICAL) bottom = (inner.height - ih) * 0.5f;
      x = cursor + iw * anchor.x;
      y = bottom + ih * anchor.y;
      cursor += iw + m_margin;
    }
    w->setPosition(x, y);
  }
}

Widget* ListView::itemContaining(Widget* widget) const {
  // Climbs until a node sits directly in the inner container; the list itself and widgets outside
  // it run out of parents and give null.
  for (Node* n = widget; n; n = n->getParent())
    if (n->getParent() == getInnerContainer()) return dynamic_cast<Widget*>(n);
  return nullptr;
}

void ListView::interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) {
  // The base goes first: on release it records whether the touch dragged, which the test below
  // depends on.
  ScrollView::interceptTouchEvent(type, sender, touch);
  if (type != TouchEventType::BEGAN && type != TouchEventType::ENDED) return;
  Widget* item = itemContaining(sender);
  if (!item) return;
  if (type == TouchEventType::ENDED && wasLastTouchDragged()) return;
  m_selected = getIndex(item);
  // The callback may release the last other reference to the list.
  RefPtr<ListView> keep(this);
  if (auto callback = m_listCallback)  // a copy: the callback may replace itself
    callback(this, type == TouchEventType::BEGAN ? EventType::ON_SELECTED_ITEM_START
                                                 : EventType::ON_SELECTED_ITEM_END);
}

void ListView::visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) {
  // Layout clamps the scroll position through setInnerContainerSize, which would cut short a drag
  // or a spring back that is past the bounds, so it waits until the view is at rest.
  if (isVisible() && !isTracking() && !isAutoScrolling()) doLayout();
  ScrollView::visit(renderer, parentTransform, parentFlags);
}

}  // namespace ui
}  // namespace engine
