/// @file The host's developer switch: with it, F1 in the window, or --debug-panel at the start,
/// opens the debug panel on the running station.
#pragma once

#include <SDL.h>

namespace host {

/// Asks for the debug panel and opens it as soon as a station scene stands on screen (at once
/// when one does). Steps on the director's scheduler from construction to destruction. Main
/// thread only.
class DevSwitch {
 public:
  /// With openAtStart the panel opens on the first station shown.
  explicit DevSwitch(bool openAtStart);
  ~DevSwitch();
  DevSwitch(const DevSwitch&) = delete;
  DevSwitch& operator=(const DevSwitch&) = delete;

  /// F1 asks for the panel; other keys do nothing.
  void onKey(SDL_Keycode key);
  void request() { m_pending = true; }
  bool isPending() const { return m_pending; }

  /// One frame: opens the panel asked for when a station scene stands.
  void step();

 private:
  bool m_pending = false;
};

}  // namespace host
