/// @file What the desktop's mouse, wheel, keys and window events mean to the game.
#include "host/InputMapper.h"

#include <algorithm>
#include <cmath>

#include "engine/app/Application.h"
#include "engine/app/View.h"
#include "engine/ui/TextField.h"

namespace host {
namespace {

// Turns SDL events into touches on the view, edits of the focused text field, and calls to the
// application and the handlers. handle() takes one event at a time and keeps the gesture state
// between events; endOfPoll() has to follow each poll, since it ends a wheel pinch gone quiet and
// reports a change of text focus. Pointer positions are multiplied by the pixel scale on arrival,
// so the stored ones are frame pixels. m_drag says what the left button drives, while wheel and
// Ctrl-drag pinches share m_pinching and one pair of fingers.
constexpr float kPinchStart = 100.0f;  // finger separation when a pinch starts, in pixels
// The floor in movePinch: a Ctrl drag 60 pixels to the left asks for 100 - 120 = -20 and gets 10,
// so the two fingers never meet or change sides.
constexpr float kPinchMin = 10.0f;
constexpr float kWheelStep = 8.0f;  // separation change per wheel notch

}  // namespace

void InputMapper::begin(intptr_t id, float x, float y) {
  m_view.handleTouchesBegin(1, &id, &x, &y);
}
void InputMapper::move(intptr_t id, float x, float y) { m_view.handleTouchesMove(1, &id, &x, &y); }
void InputMapper::end(intptr_t id, float x, float y) { m_view.handleTouchesEnd(1, &id, &x, &y); }

// Fills out with x, y of finger A and then of finger B, level with the centre: centre (300, 200)
// and separation 100 give 250, 200, 350, 200.
void InputMapper::pinchFingers(float cx, float cy, float separation, float out[4]) const {
  out[0] = cx - separation * 0.5f;
  out[1] = cy;
  out[2] = cx + separation * 0.5f;
  out[3] = cy;
}

// The caller checks that no pinch is running. Centre and separation are kept because movePinch and
// endPinch work out the finger positions from them again.
void InputMapper::startPinch(float cx, float cy, float separation) {
  m_pinching = true;
  m_pinchX = cx;
  m_pinchY = cy;
  m_separation = separation;
  float f[4];
  pinchFingers(cx, cy, separation, f);
  const intptr_t ids[2] = {kPinchFingerA, kPinchFingerB};
  const float xs[2] = {f[0], f[2]}, ys[2] = {f[1], f[3]};
  m_view.handleTouchesBegin(2, ids, xs, ys);
  // A first move at the same place: gestures measure a pinch from its first move.
  m_view.handleTouchesMove(2, ids, xs, ys);
}

void InputMapper::movePinch(float separation) {
  m_separation = std::max(kPinchMin, separation);
  float f[4];
  pinchFingers(m_pinchX, m_pinchY, m_separation, f);
  const intptr_t ids[2] = {kPinchFingerA, kPinchFingerB};
  const float xs[2] = {f[0], f[2]}, ys[2] = {f[1], f[3]};
  m_view.handleTouchesMove(2, ids, xs, ys);
}

void InputMapper::endPinch() {
  if (!m_pinching) return;
  float f[4];
  pinchFingers(m_pinchX, m_pinchY, m_separation, f);
  const intptr_t ids[2] = {kPinchFingerA, kPinchFingerB};
  const float xs[2] = {f[0], f[2]}, ys[2] = {f[1], f[3]};
  m_view.handleTouchesEnd(2, ids, xs, ys);
  m_pinching = false;
  m_wheelPinch = false;
}

// Runs on every key event without Shift and on focus loss, so it has to do nothing when no finger
// is pinned.
void InputMapper::liftPinned() {
  if (!m_pinned) return;
  m_pinned = false;
  end(kPinnedFinger, m_pinnedX, m_pinnedY);
}

void InputMapper::deliverDrops() {
  if (m_drops.empty()) return;
  std::vector<char*> paths;
  // These pointers reach into the strings of m_drops and end with the clear() below, so the
  // application must copy any path it keeps.
  for (std::string& d : m_drops) paths.push_back(d.data());
  if (engine::Application* app = engine::Application::getInstance())
    app->onFileDrop(static_cast<int>(paths.size()), paths.data());
  m_drops.clear();
}

void InputMapper::handleTextKey(SDL_Keycode sym) {
  engine::ui::TextField* field = engine::ui::TextField::getFocused();
  // While an input method composes, its keys are its own (it sends the events it means).
  if (!field || !field->getComposition().empty()) return;
  if (sym == SDLK_BACKSPACE) {
    field->deleteBackward();
  } else if (sym == SDLK_RETURN || sym == SDLK_KP_ENTER) {
    field->keyboardReturn();
  }
}

void InputMapper::syncTextInput() {
  engine::ui::TextField* field = engine::ui::TextField::getFocused();
  // The stored pointer is only compared, never followed, so it may outlive its field.
  if (field == m_textInputField) return;
  m_textInputField = field;
  if (!m_onTextInput) return;
  SDL_Rect area{0, 0, 0, 0};
  if (field) {
    // Design coordinates (y up) to window points (y down).
    const engine::Size& size = field->getContentSize();
    // Opposite corners can change sides under a mirroring transform, hence the min, max and abs
    // below.
    engine::Vec2 a = field->convertToWorldSpace(engine::Vec2(0, 0));
    engine::Vec2 b = field->convertToWorldSpace(engine::Vec2(size.width, size.height));
    engine::Vec2 origin = m_view.getVisibleOrigin();
    float top = m_view.getVisibleSize().height - (std::max(a.y, b.y) - origin.y);
    // Window points per design unit: a view scale of 3 on a pixel scale of 2 gives 1.5.
    float pointsX = m_view.getScaleX() / m_scaleX, pointsY = m_view.getScaleY() / m_scaleY;
    area.x = static_cast<int>((std::min(a.x, b.x) - origin.x) * pointsX);
    area.y = static_cast<int>(top * pointsY);
    area.w = static_cast<int>(std::abs(b.x - a.x) * pointsX);
    area.h = static_cast<int>(std::abs(b.y - a.y) * pointsY);
  }
  m_onTextInput(field != nullptr, area);
}

void InputMapper::handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN: {
      if (e.button.button != SDL_BUTTON_LEFT || m_drag != Drag::None) break;
      // A wheel pinch outlasts the last notch by some polls. Left running, it would keep
      // m_pinching set and turn a Ctrl press into a plain finger.
      if (m_wheelPinch) endPinch();
      float x = e.button.x * m_scaleX, y = e.button.y * m_scaleY;
      // m_drag stays None here, so releasing the button lifts nothing and the next press, with
      // Shift still held, drives finger 0.
      if (m_shift && !m_pinned) {
        m_pinned = true;
        m_pinnedX = x;
        m_pinnedY = y;
        begin(kPinnedFinger, x, y);
      } else if (m_ctrl && !m_pinching) {
        m_drag = Drag::Pinch;
        m_pinchPressX = x;
        startPinch(x, y, kPinchStart);
      } else {
        m_drag = Drag::Finger;
        m_lastX = x;
        m_lastY = y;
        begin(kMouseFinger, x, y);
      }
      break;
    }
    case SDL_MOUSEMOTION: {
      float x = e.motion.x * m_scaleX, y = e.motion.y * m_scaleY;
      if (m_drag == Drag::Finger) {
        m_lastX = x;
        m_lastY = y;
        move(kMouseFinger, x, y);
      } else if (m_drag == Drag::Pinch) {
        // Each finger sits half the separation from the centre, so the factor 2 makes finger B
        // keep pace with the pointer: 30 pixels to the right give 160, and B goes from 50 to 80
        // off centre.
        movePinch(kPinchStart + 2.0f * (x - m_pinchPressX));
      }
      break;
    }
    case SDL_MOUSEBUTTONUP: {
      if (e.button.button != SDL_BUTTON_LEFT) break;
      float x = e.button.x * m_scaleX, y = e.button.y * m_scaleY;
      if (m_drag == Drag::Finger) {
        end(kMouseFinger, x, y);
      } else if (m_drag == Drag::Pinch) {
        endPinch();
      }
      m_drag = Drag::None;
      break;
    }
    case SDL_MOUSEWHEEL: {
      if (m_drag != Drag::None || e.wheel.y == 0) break;
      // Only the first notch sets the centre; later ones keep it even if the pointer has moved.
      if (!m_pinching) {
        startPinch(e.wheel.mouseX * m_scaleX, e.wheel.mouseY * m_scaleY, kPinchStart);
        m_wheelPinch = true;
      }
      // Flipped scrolling reports the opposite sign, which is undone here: a flipped -1 counts as
      // +1 and widens 100 to 108.
      int notches = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
      movePinch(m_separation + kWheelStep * static_cast<float>(notches));
      m_quietPolls = 0;
      break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      bool down = e.type == SDL_KEYDOWN;
      switch (e.key.keysym.sym) {
        // One bit per key keeps the modifier on while either is held: with both Shifts down (3),
        // releasing the left leaves 2.
        case SDLK_LSHIFT:
          m_shiftKeys = down ? (m_shiftKeys | 1) : (m_shiftKeys & ~1);
          break;
        case SDLK_RSHIFT:
          m_shiftKeys = down ? (m_shiftKeys | 2) : (m_shiftKeys & ~2);
          break;
        case SDLK_LCTRL:
          m_ctrlKeys = down ? (m_ctrlKeys | 1) : (m_ctrlKeys & ~1);
          break;
        case SDLK_RCTRL:
          m_ctrlKeys = down ? (m_ctrlKeys | 2) : (m_ctrlKeys & ~2);
          break;
        default:
          break;
      }
      m_shift = m_shiftKeys != 0;
      m_ctrl = m_ctrlKeys != 0;
      if (!m_shift) liftPinned();
      if (down) handleTextKey(e.key.keysym.sym);
      if (down && m_onKey) m_onKey(e.key.keysym.sym);
      break;
    }
    case SDL_TEXTINPUT:
      if (engine::ui::TextField* field = engine::ui::TextField::getFocused())
        field->insertText(e.text.text);
      break;
    case SDL_TEXTEDITING:
      if (engine::ui::TextField* field = engine::ui::TextField::getFocused())
        field->setComposition(e.edit.text);
      break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
          if (!m_background) {
            m_background = true;
            if (engine::Application* app = engine::Application::getInstance())
              app->onEnterBackground();
          }
          break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN:
          // A window can be shown or maximised without having been minimised; the flag pairs each
          // foreground call with an earlier background call.
          if (m_background) {
            m_background = false;
            if (engine::Application* app = engine::Application::getInstance())
              app->onEnterForeground();
          }
          break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          if (m_onResize) m_onResize(e.window.data1, e.window.data2);
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          // Key releases elsewhere never arrive.
          m_shiftKeys = m_ctrlKeys = 0;
          m_shift = m_ctrl = false;
          liftPinned();
          break;
        case SDL_WINDOWEVENT_CLOSE:
          if (m_onClose) m_onClose();
          break;
        default:
          break;
      }
      break;
    case SDL_QUIT:
      if (m_onClose) m_onClose();
      break;
    case SDL_DROPBEGIN:
      m_collectingDrops = true;
      m_drops.clear();
      break;
    case SDL_DROPFILE:
      if (e.drop.file) m_drops.emplace_back(e.drop.file);
      // A file that comes outside a begin/complete pair is delivered at once, by itself.
      if (!m_collectingDrops) deliverDrops();
      break;
    case SDL_DROPCOMPLETE:
      m_collectingDrops = false;
      deliverDrops();
      break;
    default:
      break;
  }
}

void InputMapper::endOfPoll() {
  // The poll that brought the last notch counts as the first, so the fingers lift at the tenth
  // endOfPoll().
  if (m_wheelPinch && ++m_quietPolls >= kWheelPinchQuietPolls) endPinch();
  // Done after the poll's events, so focus that moves several times within one poll is reported
  // once, as it ended up.
  syncTextInput();
}

}  // namespace host
