/// @file Facts about the device the game runs on that the view does not carry.
#pragma once

namespace engine {

class Device {
 public:
  /// Dots per inch of the screen. Touch code turns finger travel into inches with it, so that a
  /// drag threshold feels the same on every screen. 160 (the baseline phone density) until the
  /// host reports the display's.
  static float getDPI();
  /// Values that are not positive are ignored.
  static void setDPI(float dpi);

  static constexpr float kDefaultDPI = 160.0f;
};

}  // namespace engine
