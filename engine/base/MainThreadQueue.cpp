/// @file Functions posted from any thread to run on the main thread.
#include "engine/base/MainThreadQueue.h"

#include <utility>

namespace engine {

// Collects functions under a mutex and runs them in batches on the draining thread. The drain
// repeats until it finds the queue empty, so a function that keeps reposting itself would never
// let it return.
MainThreadQueue& MainThreadQueue::instance() {
  static MainThreadQueue queue;
  return queue;
}

void MainThreadQueue::post(std::function<void()> fn) {
  if (!fn) return;
  std::lock_guard<std::mutex> lock(m_mutex);
  m_pending.push_back(std::move(fn));
}

int MainThreadQueue::drain() {
  int ran = 0;
  for (;;) {
    std::vector<std::function<void()>> batch;
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      if (m_pending.empty()) return ran;
      // Taking the batch out lets functions run unlocked, so they can post without deadlocking.
      batch.swap(m_pending);
    }
    for (auto& fn : batch) {
      fn();
      ++ran;
    }
  }
}

void MainThreadQueue::clear() {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_pending.clear();
}

bool MainThreadQueue::empty() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_pending.empty();
}

}  // namespace engine
