/// @file Per-frame and timed callbacks of nodes and of plain objects.
#include "engine/scene/Scheduler.h"

#include <algorithm>
#include <utility>

#include "engine/base/Assert.h"
#include "engine/base/Log.h"

namespace engine {

void Scheduler::setTiming(Entry& e, float interval, unsigned repeat, float delay) {
  e.interval = std::max(0.0f, interval);
  e.repeat = repeat;
  e.delay = std::max(0.0f, delay);
  e.delayPassed = e.delay <= 0.0f;
  e.elapsed = 0.0f;
  e.runs = 0;
}

Scheduler::Entry* Scheduler::find(const void* target, const std::string& key) const {
  for (const auto* list : {&m_entries, &m_added})
    for (const auto& e : *list)
      if (!e->removed && e->target == target && e->key == key) return e.get();
  return nullptr;
}

void Scheduler::schedule(Callback fn, const void* target, const std::string& key, float interval,
                         unsigned repeat, float delay, bool paused, int priority) {
  ENGINE_ASSERT(fn && target, "a scheduled callback has a function and a target");
  if (!fn || !target) return;
  if (Entry* existing = find(target, key)) {
    existing->fn = std::move(fn);
    setTiming(*existing, interval, repeat, delay);
    return;
  }
  auto entry = std::make_unique<Entry>();
  entry->target = target;
  entry->key = key;
  entry->fn = std::move(fn);
  entry->priority = priority;
  setTiming(*entry, interval, repeat, delay);
  auto found = m_targets.find(target);
  if (found == m_targets.end()) found = m_targets.emplace(target, TargetState{paused, 0}).first;
  ++found->second.entries;
  if (m_updating)
    m_added.push_back(std::move(entry));
  else
    insertSorted(std::move(entry));
}

void Scheduler::scheduleOnce(Callback fn, const void* target, const std::string& key, float delay,
                             bool paused) {
  schedule(std::move(fn), target, key, 0.0f, 0, delay, paused);
}

void Scheduler::insertSorted(std::unique_ptr<Entry> entry) {
  auto at = std::upper_bound(
      m_entries.begin(), m_entries.end(), entry->priority,
      [](int priority, const std::unique_ptr<Entry>& e) { return priority < e->priority; });
  m_entries.insert(at, std::move(entry));
}

void Scheduler::markRemoved(Entry& e) {
  if (e.removed) return;
  e.removed = true;
  auto found = m_targets.find(e.target);
  if (found != m_targets.end() && --found->second.entries == 0 && !found->second.paused)
    m_targets.erase(found);
}

void Scheduler::unschedule(const void* target, const std::string& key) {
  if (Entry* e = find(target, key)) {
    markRemoved(*e);
    if (!m_updating) sweep();
  }
}

void Scheduler::unscheduleAllForTarget(const void* target) {
  if (m_targets.find(target) == m_targets.end()) return;
  for (auto* list : {&m_entries, &m_added})
    for (auto& e : *list)
      if (e->target == target) markRemoved(*e);
  // The pause state goes too: a target that is gone must not leave a record a new object at
  // the same address would inherit.
  m_targets.erase(target);
  if (!m_updating) sweep();
}

void Scheduler::unscheduleAll() {
  for (auto* list : {&m_entries, &m_added})
    for (auto& e : *list) e->removed = true;
  m_targets.clear();
  if (!m_updating) sweep();
}

bool Scheduler::isScheduled(const void* target, const std::string& key) const {
  return find(target, key) != nullptr;
}

void Scheduler::pauseTarget(const void* target) {
  if (target) m_targets[target].paused = true;
}

void Scheduler::resumeTarget(const void* target) {
  auto found = m_targets.find(target);
  if (found == m_targets.end()) return;
  found->second.paused = false;
  if (found->second.entries == 0) m_targets.erase(found);
}

bool Scheduler::isTargetPaused(const void* target) const {
  auto found = m_targets.find(target);
  return found != m_targets.end() && found->second.paused;
}

void Scheduler::update(float dt) {
  ENGINE_ASSERT(!m_updating, "the scheduler runs one update at a time");
  if (m_updating) {
    log(LogLevel::Warning, "Scheduler::update called from inside a scheduled callback");
    return;
  }
  m_updating = true;
  // Entries are not erased and m_entries does not grow during the walk, so indices and entry
  // addresses stay valid whatever a callback does to the scheduler.
  for (size_t i = 0; i < m_entries.size(); ++i) {
    Entry& e = *m_entries[i];
    if (e.removed || isTargetPaused(e.target)) continue;
    e.elapsed += dt;
    if (!e.delayPassed) {
      if (e.elapsed < e.delay) continue;
      e.delayPassed = true;
    } else if (e.elapsed < e.interval) {
      continue;
    }
    float elapsed = e.elapsed;
    e.elapsed = 0.0f;
    ++e.runs;
    // Marked before the call, so a callback that schedules its own key again gets a new entry.
    if (e.repeat != REPEAT_FOREVER && e.runs > e.repeat) markRemoved(e);
    // Held outside the entry while it runs: a callback that schedules its own key again
    // replaces the entry's callback, which must not destroy the closure still running.
    Callback fn;
    fn.swap(e.fn);
    fn(elapsed);
    if (!e.fn) e.fn = std::move(fn);
  }
  m_updating = false;
  sweep();
}

void Scheduler::sweep() {
  m_entries.erase(std::remove_if(m_entries.begin(), m_entries.end(),
                                 [](const std::unique_ptr<Entry>& e) { return e->removed; }),
                  m_entries.end());
  std::vector<std::unique_ptr<Entry>> added;
  added.swap(m_added);
  for (auto& e : added)
    if (!e->removed) insertSorted(std::move(e));
}

}  // namespace engine
