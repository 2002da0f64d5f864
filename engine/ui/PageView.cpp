/// @file Pages side by side.
#include "engine/ui/PageView.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace ui {
namespace {

// Turns a scroll view into pages by giving each one a resting position of the inner container.
// m_current is the page last settled on and m_target the page a running turn heads for, or -1 when
// there is none. A release picks a target and starts an auto-scroll; update sees the scroll finish
// and calls settle, which moves m_current and reports the turn. Changes to the pages or the view
// size go through layoutPages, which places the pages again and keeps m_current in range.
constexpr float kTurnFraction = 0.2f;
// In units per second: a quick flick turns the page however short the drag was.
constexpr float kFlingSpeed = 800.0f;

}  // namespace

PageView* PageView::create() { return makeAutoreleased<PageView>(); }

bool PageView::init() {
  if (!ScrollView::init()) return false;
  setDirection(Direction::HORIZONTAL);
  setInertiaScrollEnabled(false);
  setBounceEnabled(true);
  return true;
}

std::vector<Widget*> PageView::getPages() const {
  std::vector<Widget*> out;
  // A page moved to another parent stays in m_pages until the next layout, so it is skipped here.
  for (const auto& p : m_pages)
    if (p->getParent() == getInnerContainer()) out.push_back(p.get());
  return out;
}

Widget* PageView::getPage(ssize_t index) const {
  std::vector<Widget*> pages = getPages();
  return index >= 0 && index < static_cast<ssize_t>(pages.size()) ? pages[index] : nullptr;
}

void PageView::addPage(Widget* page) { insertPage(page, static_cast<ssize_t>(m_pages.size())); }

void PageView::insertPage(Widget* page, ssize_t index) {
  if (!page || page->getParent()) return;
  index = std::clamp<ssize_t>(index, 0, static_cast<ssize_t>(m_pages.size()));
  m_pages.insert(m_pages.begin() + index, RefPtr<Widget>(page));
  getInnerContainer()->addChild(page);
  layoutPages();
}

void PageView::removePage(Widget* page) {
  auto it = std::find_if(m_pages.begin(), m_pages.end(),
                         [page](const RefPtr<Widget>& p) { return p.get() == page; });
  // A null page ends here too, which makes removePageAtIndex harmless for an index outside the
  // pages.
  if (it == m_pages.end()) return;
  // Keeps the page alive once its entry is erased.
  RefPtr<Widget> keep = *it;
  m_pages.erase(it);
  if (page->getParent() == getInnerContainer()) page->removeFromParent();
  layoutPages();
}

void PageView::removePageAtIndex(ssize_t index) { removePage(getPage(index)); }

void PageView::removeAllPages() {
  std::vector<RefPtr<Widget>> pages;
  pages.swap(m_pages);
  for (auto& p : pages)
    if (p->getParent() == getInnerContainer()) p->removeFromParent();
  layoutPages();
}

void PageView::onSizeChanged() {
  ScrollView::onSizeChanged();
  layoutPages();
}

// Gives the inner container's position that shows the page. For three pages 100 high the lowest y
// is -200, so page 0 rests at -200 and page 2 at 0; across, page 2 of width 320 rests at x = -640.
// The vertical case needs the container to be sized already.
Vec2 PageView::positionOf(ssize_t index) const {
  const Size& view = getContentSize();
  if (getDirection() == Direction::VERTICAL)  // page 0 at the top
    return Vec2(0, getMinPosition().y + index * view.height);
  return Vec2(-index * view.width, 0);
}

void PageView::layoutPages() {
  if (!getInnerContainer()) return;
  m_pages.erase(std::remove_if(m_pages.begin(), m_pages.end(),
                               [this](const RefPtr<Widget>& p) {
                                 return p->getParent() != getInnerContainer();
                               }),
                m_pages.end());
  const Size& view = getContentSize();
  auto n = static_cast<float>(m_pages.size());
  bool vertical = getDirection() == Direction::VERTICAL;
  setInnerContainerSize(vertical ? Size(view.width, view.height * n)
                                 : Size(view.width * n, view.height));
  for (size_t i = 0; i < m_pages.size(); ++i) {
    Widget* p = m_pages[i].get();
    p->setContentSize(view);
    // The first page takes the highest slot: of three pages 100 high, page 0 starts at y = 200 and
    // page 2 at 0.
    Vec2 corner = vertical ? Vec2(0, view.height * (n - 1 - i)) : Vec2(view.width * i, 0);
    const Vec2& a = p->getAnchorPoint();
    p->setPosition(corner.x + view.width * a.x, corner.y + view.height * a.y);
  }
  // With no pages the size less one converts to -1, and the max turns that into 0.
  m_current = std::clamp<ssize_t>(m_current, 0, std::max<ssize_t>(0, m_pages.size() - 1));
  // A finger or a running turn goes on from where it is; otherwise the view realigns, as the page
  // size may have changed.
  if (!isAutoScrolling() && !isTracking()) moveInnerTo(clampToBounds(positionOf(m_current)));
}

void PageView::scrollToPage(ssize_t index, float seconds) {
  if (m_pages.empty()) return;
  index = std::clamp<ssize_t>(index, 0, static_cast<ssize_t>(m_pages.size()) - 1);
  m_target = index;
  startAutoScrollToDestination(positionOf(index), seconds, true);
  // A time of zero or less has already moved the view, so the turn settles now instead of at the
  // next update.
  if (!isAutoScrolling()) settle(index);
}

void PageView::setCurrentPageIndex(ssize_t index) {
  if (m_pages.empty()) return;
  index = std::clamp<ssize_t>(index, 0, static_cast<ssize_t>(m_pages.size()) - 1);
  stopAutoScroll();
  // Forgets any turn under way, which update would otherwise settle later. As settle is not used
  // here, no TURNING is reported.
  m_target = -1;
  moveInnerTo(clampToBounds(positionOf(index)));
  m_current = index;
}

void PageView::settle(ssize_t index) {
  // Cleared before the callback, so that a turn started from within it is kept.
  m_target = -1;
  bool turned = index != m_current;
  m_current = index;
  RefPtr<PageView> keep(this);
  if (!turned) return;
  if (auto callback = m_pageCallback) callback(this, EventType::TURNING);  // may replace itself
}

void PageView::update(float dt) {
  ScrollView::update(dt);
  // A press stops the scroll but leaves m_target set; without the tracking test the turn would
  // count as finished half way.
  if (m_target >= 0 && !isAutoScrolling() && !isTracking()) settle(m_target);
}

void PageView::onDragReleased(const Vec2& velocity) {
  if (m_pages.empty()) return;
  bool vertical = getDirection() == Direction::VERTICAL;
  Vec2 home = positionOf(m_current);
  Vec2 pos = getInnerContainerPosition();
  const Size& view = getContentSize();
  // Positive: the content moved so as to show a later page.
  float moved = vertical ? pos.y - home.y : home.x - pos.x;
  float speed = vertical ? velocity.y : -velocity.x;
  float span = vertical ? view.height : view.width;
  ssize_t target = m_current;
  // With a width of 300 the limit is 60: from page 1, resting at -300, a release at -370 has moved
  // 70 and aims for page 2. A forward drag that far with a fast flick back meets both tests and
  // stays on page 1.
  if (moved > span * kTurnFraction || speed > kFlingSpeed) ++target;
  if (moved < -span * kTurnFraction || speed < -kFlingSpeed) --target;
  // The clamp in there turns a step past the first or last page into a spring back.
  scrollToPage(target);
}

void PageView::onReleasedWithoutDrag() {
  // A tap that stopped a turn half way: go on to where it was going.
  if (m_target >= 0)
    scrollToPage(m_target);
  else if (!m_pages.empty() && getInnerContainerPosition() != clampToBounds(positionOf(m_current)))
    scrollToPage(m_current);
}

}  // namespace ui
}  // namespace engine
