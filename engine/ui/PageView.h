/// @file Pages side by side, one filling the view at a time; a drag or code turns them.
///
/// Each page takes the view's size. A drag released more than a fifth of the view away from
/// the current page (or flung) turns to the next page in that direction; otherwise the page
/// springs back. TURNING is reported when a turn settles on another page.
#pragma once

#include <sys/types.h>

#include <functional>
#include <vector>

#include "engine/ui/ScrollView.h"

namespace engine {
namespace ui {

class PageView : public ScrollView {
 public:
  enum class EventType { TURNING };
  using EventCallback = std::function<void(Ref* sender, EventType type)>;

  static constexpr float kTurnSeconds = 0.3f;

  static PageView* create();
  bool init() override;

  void addPage(Widget* page);
  void insertPage(Widget* page, ssize_t index);
  void removePage(Widget* page);
  void removePageAtIndex(ssize_t index);
  void removeAllPages();
  std::vector<Widget*> getPages() const;
  /// Null outside the pages.
  Widget* getPage(ssize_t index) const;

  /// Scrolls there over kTurnSeconds (or the given time).
  void scrollToPage(ssize_t index, float seconds = kTurnSeconds);
  /// Shows the page at once.
  void setCurrentPageIndex(ssize_t index);
  ssize_t getCurrentPageIndex() const { return m_current; }

  using ScrollView::addEventListener;
  void addEventListener(EventCallback callback) { m_pageCallback = std::move(callback); }
  void update(float dt) override;

 public:
  PageView() = default;

 protected:
  ~PageView() override = default;
  void onSizeChanged() override;
  void onDragReleased(const Vec2& velocity) override;
  void onReleasedWithoutDrag() override;

 private:
  void layoutPages();
  Vec2 positionOf(ssize_t index) const;
  void settle(ssize_t index);

  std::vector<RefPtr<Widget>> m_pages;
  ssize_t m_current = 0;
  ssize_t m_target = -1;  // the page a running turn goes to
  EventCallback m_pageCallback;
};

}  // namespace ui
}  // namespace engine
