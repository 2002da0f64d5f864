/// @file Per-frame and timed callbacks of nodes and of plain objects.
///
/// Callbacks are keyed by (target pointer, key). They run in priority order and, within one
/// priority, in the order they were first scheduled: the game relies on a plug-in's step running
/// after the steps scheduled before it. A callback that unschedules itself or another one during
/// update() is only marked and swept after the walk; callbacks scheduled during the walk first
/// run at the next update.
#pragma once

#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Scheduler {
 public:
  /// Receives the time since the callback last ran, or since it was scheduled: a one-shot after
  /// a delay gets at least that delay.
  using Callback = std::function<void(float)>;

  static constexpr unsigned REPEAT_FOREVER = UINT_MAX;
  /// Runs before every ordinary callback (the action manager uses it).
  static constexpr int PRIORITY_SYSTEM = INT_MIN;

  Scheduler() = default;
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  /// Runs fn every `interval` seconds (0: every update), repeat + 1 times in all
  /// (REPEAT_FOREVER: until unscheduled), the first time once `delay` has passed. Scheduling a
  /// key that is already scheduled restarts it with the new timing and callback, in its old
  /// place in the order.
  /// `paused` applies when the target has nothing scheduled yet; otherwise the target keeps its
  /// current pause state.
  void schedule(Callback fn, const void* target, const std::string& key, float interval = 0.0f,
                unsigned repeat = REPEAT_FOREVER, float delay = 0.0f, bool paused = false,
                int priority = 0);
  /// One run after `delay` (0: at the next update).
  void scheduleOnce(Callback fn, const void* target, const std::string& key, float delay,
                    bool paused = false);

  void unschedule(const void* target, const std::string& key);
  void unscheduleAllForTarget(const void* target);
  void unscheduleAll();
  bool isScheduled(const void* target, const std::string& key) const;

  /// A paused target's callbacks neither run nor gather time.
  void pauseTarget(const void* target);
  void resumeTarget(const void* target);
  bool isTargetPaused(const void* target) const;

  void update(float dt);

 private:
  struct TargetState {
    bool paused = false;
    unsigned entries = 0;
  };
  struct Entry {
    const void* target = nullptr;
    std::string key;
    Callback fn;
    float interval = 0.0f;
    unsigned repeat = 0;
    float delay = 0.0f;
    float elapsed = 0.0f;
    unsigned runs = 0;
    bool delayPassed = true;
    int priority = 0;
    bool removed = false;
  };

  Entry* find(const void* target, const std::string& key) const;
  void insertSorted(std::unique_ptr<Entry> entry);
  void markRemoved(Entry& entry);
  void sweep();
  static void setTiming(Entry& e, float interval, unsigned repeat, float delay);

  std::vector<std::unique_ptr<Entry>> m_entries;
  std::vector<std::unique_ptr<Entry>> m_added;  // scheduled during the walk
  std::unordered_map<const void*, TargetState> m_targets;
  bool m_updating = false;
};

}  // namespace engine
