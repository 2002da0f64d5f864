/// @file What the desktop's mouse, wheel, keys and window events mean to the game, which was
/// made for a touch screen.
///
///  - the left button is finger 0: press, drag, release;
///  - the wheel is a pinch of two fingers around the pointer, spreading when rolled up; the
///    fingers lift a few polls after the wheel stops;
///  - a left drag with Ctrl held is a pinch about the press point: dragging right spreads the
///    fingers, dragging left brings them together;
///  - a left press with Shift held (while no finger is pinned) pins a second finger there,
///    which stays down, whatever the button does, until Shift is released; presses meanwhile
///    drive the other finger, so two-finger gestures can be made one finger at a time;
///  - minimising the window sends the application to the background, restoring it brings it
///    back; files dropped on the window reach the application's file-drop callback together;
///  - closing the window calls the close handler;
///  - while a text field of the game has the keyboard, typed and input-method text goes into it,
///    Backspace deletes its last character and Return (or the keypad's Enter) is its return
///    key; the text-input handler is told when that begins and ends, with the field's place so
///    that an input method can put its candidates beside it.
/// Positions are window points, turned into frame pixels by the pixel scale.
#pragma once

#include <SDL.h>

#include <functional>
#include <string>
#include <vector>

namespace engine {
class View;
}

namespace host {

class InputMapper {
 public:
  /// How many polls without a wheel event end a wheel pinch.
  static constexpr int kWheelPinchQuietPolls = 10;

  explicit InputMapper(engine::View& view) : m_view(view) {}

  /// Frame pixels per window point (above 1 on high-density screens).
  void setPixelScale(float x, float y) {
    m_scaleX = x;
    m_scaleY = y;
  }
  void setCloseHandler(std::function<void()> handler) { m_onClose = std::move(handler); }
  /// Also told of a changed window size (in frame pixels).
  void setResizeHandler(std::function<void(int, int)> handler) { m_onResize = std::move(handler); }
  /// Told (true, the field's rectangle in window points) when a game text field takes the
  /// keyboard, and (false, an empty rectangle) when none has it any more.
  using TextInputHandler = std::function<void(bool on, const SDL_Rect& area)>;
  void setTextInputHandler(TextInputHandler handler) { m_onTextInput = std::move(handler); }
  /// Told of every key pressed.
  void setKeyHandler(std::function<void(SDL_Keycode)> handler) { m_onKey = std::move(handler); }

  void handle(const SDL_Event& event);
  /// After each poll of the window's events.
  void endOfPoll();

  bool isInBackground() const { return m_background; }

  // Host ids of the fingers, as the view receives them.
  static constexpr intptr_t kMouseFinger = 0;
  static constexpr intptr_t kPinnedFinger = 1;
  static constexpr intptr_t kPinchFingerA = 10;
  static constexpr intptr_t kPinchFingerB = 11;

 private:
  enum class Drag { None, Finger, Pinch };

  void begin(intptr_t id, float x, float y);
  void move(intptr_t id, float x, float y);
  void end(intptr_t id, float x, float y);
  void pinchFingers(float cx, float cy, float separation, float out[4]) const;
  void startPinch(float cx, float cy, float separation);
  void movePinch(float separation);
  void endPinch();
  void liftPinned();
  void deliverDrops();
  void handleTextKey(SDL_Keycode sym);
  void syncTextInput();

  engine::View& m_view;
  float m_scaleX = 1.0f;
  float m_scaleY = 1.0f;
  std::function<void()> m_onClose;
  std::function<void(int, int)> m_onResize;
  TextInputHandler m_onTextInput;
  std::function<void(SDL_Keycode)> m_onKey;
  const void* m_textInputField = nullptr;  // the field the handler was last told of

  Drag m_drag = Drag::None;
  float m_lastX = 0.0f, m_lastY = 0.0f;  // finger 0, in frame pixels
  int m_shiftKeys = 0, m_ctrlKeys = 0;   // bit 0 left key, bit 1 right key
  bool m_shift = false, m_ctrl = false;
  bool m_pinned = false;
  float m_pinnedX = 0.0f, m_pinnedY = 0.0f;
  // A pinch's two fingers sit on either side of its centre, `separation` apart.
  bool m_pinching = false;
  bool m_wheelPinch = false;
  float m_pinchX = 0.0f, m_pinchY = 0.0f, m_pinchPressX = 0.0f, m_separation = 0.0f;
  int m_quietPolls = 0;
  bool m_background = false;
  bool m_collectingDrops = false;
  std::vector<std::string> m_drops;
};

}  // namespace host
