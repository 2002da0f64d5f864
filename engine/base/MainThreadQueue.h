/// @file Functions posted from any thread to run on the main thread.
///
/// The director drains the queue once per frame, after the scheduler's update. A function
/// posted while the queue drains (from the main thread or another) runs in the same drain, so
/// work queued during an update runs at the end of that update.
#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace engine {

class MainThreadQueue {
 public:
  static MainThreadQueue& instance();

  /// Thread-safe.
  void post(std::function<void()> fn);
  /// Runs every posted function in posting order, including those posted meanwhile.
  /// Main thread only. Returns how many ran.
  int drain();
  /// Drops whatever is queued without running it (tests, shutdown).
  void clear();
  bool empty() const;

 private:
  mutable std::mutex m_mutex;
  std::vector<std::function<void()>> m_pending;
};

}  // namespace engine
