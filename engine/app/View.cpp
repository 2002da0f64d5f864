/// @file The surface the engine draws on: frame size in pixels and the design resolution.
#include "engine/app/View.h"

#include <vector>

#include "engine/app/NullView.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Director.h"

namespace engine {
namespace {
// Maps between three spaces: frame pixels, view units and design coordinates. A change of frame
// size or design resolution goes through update, which derives the visible size and the scale that
// the touch conversions use. Host touches go through one handler that matches host ids to a fixed
// table of slots, converts the positions and dispatches one event per call. The surface attributes
// and the window factory are shared by all views.
SurfaceAttributes g_surface;
// A function-local static is built on first use, so a factory can be set even while other globals
// are still being initialised.
View::WindowFactory& windowFactory() {
  static View::WindowFactory factory;
  return factory;
}
}  // namespace

void View::setSurfaceAttributes(const SurfaceAttributes& attributes) { g_surface = attributes; }

void View::setWindowFactory(WindowFactory factory) { windowFactory() = std::move(factory); }

View* View::createWindow(const std::string& title) {
  // With no factory set, or one that returns null, the headless view below is the fallback.
  if (windowFactory())
    if (View* view = windowFactory()(title)) return view;
  return NullView::create(1280.0f, 720.0f);
}

const SurfaceAttributes& View::getSurfaceAttributes() { return g_surface; }

void View::setFrameSize(float width, float height) {
  m_frameSize = Size(width, height);
  update();
}

void View::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
  // A size that is not positive is ignored and the earlier design resolution stays in force.
  if (width <= 0.0f || height <= 0.0f) return;
  m_requested = Size(width, height);
  m_policy = policy;
  m_hasDesign = true;
  update();
}

void View::update() {
  const Size& frame = m_frameSize;
  // Without a design resolution or a usable frame there is no ratio to compute; a scale of 1 also
  // keeps frameToView from dividing by zero.
  if (!m_hasDesign || frame.width <= 0.0f || frame.height <= 0.0f) {
    m_visibleSize = m_hasDesign ? m_requested : frame;
    m_scale = 1.0f;
    return;
  }
  // In double, so that sizes that divide evenly (2048 x 1536 at width 1920 gives 1440) come
  // out exact.
  if (m_policy == ResolutionPolicy::FixedWidth) {
    double w = m_requested.width;
    m_visibleSize = Size(m_requested.width, static_cast<float>(frame.height * w / frame.width));
    m_scale = static_cast<float>(frame.width / w);
  } else {
    // A 1920 x 1080 frame with a requested height of 720 gives a visible width of 1280 and a scale
    // of 1.5.
    double h = m_requested.height;
    m_visibleSize = Size(static_cast<float>(frame.width * h / frame.height), m_requested.height);
    m_scale = static_cast<float>(frame.height / h);
  }
}

Vec2 View::frameToView(const Vec2& pixel) const {
  return Vec2(pixel.x / m_scale, pixel.y / m_scale);
}

Vec2 View::viewToDesign(const Vec2& view) const {
  // Flips y, which runs down in the view and up in the design space: with a visible height of 720,
  // a view y of 700 becomes 20 before the origin is added.
  return Vec2(view.x, m_visibleSize.height - view.y) + getVisibleOrigin();
}

void View::placeTouch(TouchSlot& slot, int id, float x, float y) {
  Vec2 inView = frameToView(Vec2(x, y));
  slot.touch.setTouchInfo(id, viewToDesign(inView), inView);
}

void View::handleTouches(EventTouch::Code code, int count, const intptr_t ids[], const float xs[],
                         const float ys[]) {
  std::vector<Touch*> touches;
  std::vector<TouchSlot*> ending;
  for (int i = 0; i < count; ++i) {
    TouchSlot* slot = nullptr;
    int index = 0;
    // When no slot matches, index ends at kMaxTouches and slot stays null.
    for (; index < kMaxTouches; ++index)
      if (m_touches[index].used && m_touches[index].hostId == ids[i]) {
        slot = &m_touches[index];
        break;
      }
    if (code == EventTouch::Code::Began) {
      if (slot) continue;  // already down
      // Takes the lowest free slot.
      for (index = 0; index < kMaxTouches && m_touches[index].used; ++index) {
      }
      // With the table full the touch is dropped. As it never gets a slot, its later moves and its
      // end are skipped as well.
      if (index == kMaxTouches) continue;
      slot = &m_touches[index];
      slot->used = true;
      slot->hostId = ids[i];
      slot->touch.reset();
    } else if (!slot) {
      continue;
    }
    // The touch's id is the slot index, a small number, whatever value the host uses for its own
    // id.
    placeTouch(*slot, index, xs[i], ys[i]);
    touches.push_back(&slot->touch);
    if (code == EventTouch::Code::Ended || code == EventTouch::Code::Cancelled)
      ending.push_back(slot);
  }
  if (!touches.empty()) {
    EventTouch event(code, touches);
    Director::instance().getEventDispatcher().dispatchTouchEvent(event);
  }
  // Slots are released only after the dispatch, because the event points at the touches inside
  // them and a new touch could otherwise take one over while listeners run.
  for (TouchSlot* slot : ending) slot->used = false;
}

void View::handleTouchesBegin(int count, const intptr_t ids[], const float xs[], const float ys[]) {
  handleTouches(EventTouch::Code::Began, count, ids, xs, ys);
}

void View::handleTouchesMove(int count, const intptr_t ids[], const float xs[], const float ys[]) {
  handleTouches(EventTouch::Code::Moved, count, ids, xs, ys);
}

void View::handleTouchesEnd(int count, const intptr_t ids[], const float xs[], const float ys[]) {
  handleTouches(EventTouch::Code::Ended, count, ids, xs, ys);
}

void View::handleTouchesCancel(int count, const intptr_t ids[], const float xs[],
                               const float ys[]) {
  handleTouches(EventTouch::Code::Cancelled, count, ids, xs, ys);
}

}  // namespace engine
