/// @file How long the start takes: from the process start to the first frame of the language
/// select (a first run only), of the station scene, to the first station frame that is not all
/// black (the entry fades in from black), and to the end of the station's entry transition,
/// printed once each.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>

namespace host {

class StartupTimings {
 public:
  /// What the watch reads each frame: whether a station scene is on stage, and whether its
  /// entry transition has ended.
  struct Sight {
    bool language = false;  ///< the language select is on stage
    bool entered = false;
    /// The frame drawn last (a station frame) holds a pixel that is not black.
    bool visible = false;
    bool shown = false;
  };

  /// Seconds since the process started (from the system's record of it; from the first call
  /// when that cannot be read).
  static double sinceProcessStart();

  /// Prints to out; look is asked once a frame until both moments have been seen.
  StartupTimings(std::function<Sight()> look, std::FILE* out);
  ~StartupTimings();

  /// Starts watching the director's frames.
  void start();
  /// One frame's look (the frame number is that of the frame about to run).
  void frame(std::uint64_t number);

  bool isDone() const { return m_enteredSeen && m_visibleSeen && m_shownSeen; }
  bool isVisibleSeen() const { return m_visibleSeen; }

 private:
  std::function<Sight()> m_look;
  std::FILE* m_out;
  bool m_languageSeen = false;
  bool m_enteredSeen = false;
  bool m_visibleSeen = false;
  bool m_shownSeen = false;
  bool m_started = false;
};

}  // namespace host
