/// @file A rewarded-video network for the desktop: always has a video ready, "shows" it by
/// waiting a set time, then reports "AdEnd" from a thread of its own, as a real network's
/// platform layer would.
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

#include "engine/platform/JavaBridge.h"

namespace host {

class SimulatedAdNetwork {
 public:
  /// Offers the platform methods "Is" + name ("()Z": ready unless a video is showing) and name
  /// ("()V": show one) until destroyed.
  SimulatedAdNetwork(engine::JavaBridge& bridge, std::string name,
                     std::chrono::milliseconds showTime);
  /// A video still showing ends without a report.
  ~SimulatedAdNetwork();
  SimulatedAdNetwork(const SimulatedAdNetwork&) = delete;
  SimulatedAdNetwork& operator=(const SimulatedAdNetwork&) = delete;

  const std::string& name() const { return m_name; }

  /// Blocks until no video is showing (its report, if any, is then on the main-thread queue).
  void waitUntilIdle();

 private:
  bool isReady();
  void show();
  void play();

  engine::JavaBridge& m_bridge;
  const std::string m_name;
  const std::chrono::milliseconds m_showTime;
  std::mutex m_mutex;
  std::condition_variable m_changed;
  bool m_showing = false;
  bool m_stop = false;
  std::thread m_player;  // started and joined on the main thread only
};

}  // namespace host
