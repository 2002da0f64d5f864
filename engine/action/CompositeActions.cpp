/// @file Actions built from other actions.
#include "engine/action/CompositeActions.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Combines finite actions into larger ones by mapping the outer time onto the parts. The outer
// action alone is stepped from outside; it starts, updates and stops its parts itself, and holds
// references to them. Sequence, Spawn and Repeat pass normalised time to their parts' update,
// while RepeatForever has no end and forwards real time through step. The create methods return
// null for unusable input, and reverse relies on this check and on reversed to give null when a
// part cannot be reversed.
bool valid(const std::vector<FiniteTimeAction*>& actions) {
  if (actions.empty()) return false;
  return std::none_of(actions.begin(), actions.end(), [](auto* a) { return a == nullptr; });
}

std::vector<FiniteTimeAction*> clones(const std::vector<RefPtr<FiniteTimeAction>>& actions) {
  std::vector<FiniteTimeAction*> out;
  for (const auto& a : actions) out.push_back(a->clone());
  return out;
}

// Gives null both when the action has no reverse and when the reverse is not a finite action.
FiniteTimeAction* reversed(const FiniteTimeAction* a) {
  return dynamic_cast<FiniteTimeAction*>(a->reverse());
}

}  // namespace

// --- DelayTime --------------------------------------------------------------------------------

DelayTime* DelayTime::create(float duration) { return autoreleased(new DelayTime(duration)); }
DelayTime* DelayTime::clone() const { return create(getDuration()); }
DelayTime* DelayTime::reverse() const { return create(getDuration()); }

// --- Sequence ---------------------------------------------------------------------------------

float Sequence::total(const std::vector<FiniteTimeAction*>& actions) {
  float sum = 0.0f;
  for (auto* a : actions) sum += a->getDuration();
  return sum;
}

Sequence::Sequence(const std::vector<FiniteTimeAction*>& actions)
    : ActionInterval(total(actions)), m_actions(actions.begin(), actions.end()) {
  // Parts of 1, 0 and 2 seconds give the ends 1, 1 and 3.
  float end = 0.0f;
  for (const auto& a : m_actions) {
    end += a->getDuration();
    m_ends.push_back(end);
  }
  // The same sum in the same order as the duration, so that t = 1 reaches the last end exactly.
  m_duration = end;
}

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> actions) {
  return create(std::vector<FiniteTimeAction*>(actions));
}

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
  if (!valid(actions)) return nullptr;
  return autoreleased(new Sequence(actions));
}

Sequence* Sequence::clone() const { return create(clones(m_actions)); }

Sequence* Sequence::reverse() const {
  std::vector<FiniteTimeAction*> parts;
  for (auto it = m_actions.rbegin(); it != m_actions.rend(); ++it) {
    FiniteTimeAction* r = reversed(it->get());
    if (!r) return nullptr;
    parts.push_back(r);
  }
  return create(parts);
}

void Sequence::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  m_started.assign(m_actions.size(), 0);
  m_finished.assign(m_actions.size(), 0);
  m_current = -1;
}

void Sequence::stop() {
  // m_current is -1 before the first update and equals the part count once the sequence is
  // complete; in both cases there is nothing to stop here.
  if (m_current >= 0 && m_current < static_cast<int>(m_actions.size()) && m_started[m_current] &&
      !m_finished[m_current])
    m_actions[m_current]->stop();
}

// With parts of 1, 0 and 2 seconds, t = 0.5 is time 1.5 and k becomes 2. If this is the first
// update, parts 0 and 1 are each started, updated to 1 and stopped, then part 2 starts and gets
// (1.5 - 1) / 2 = 0.25. A long step thus skips no part.
void Sequence::update(float t) {
  const float time = t * getDuration();
  const int count = static_cast<int>(m_actions.size());
  int k = 0;  // the first part not yet complete at this time
  while (k < count && time >= m_ends[k]) ++k;

  // Time moved back: undo the parts after k, latest first.
  for (int j = std::min(m_current, count - 1); j > k; --j) {
    // The started flag stays set, so a part entered again keeps its original starting values. The
    // finished flag is cleared so that it is completed again when time moves forward.
    if (!m_started[j]) continue;
    m_actions[j]->update(0.0f);
    m_finished[j] = 0;
  }
  for (int j = 0; j < k; ++j) {
    if (m_finished[j]) continue;
    if (!m_started[j]) {
      m_actions[j]->startWithTarget(m_target);
      m_started[j] = 1;
    }
    m_actions[j]->update(1.0f);
    m_actions[j]->stop();
    m_finished[j] = 1;
  }
  m_current = k;
  if (k == count) return;
  if (!m_started[k]) {
    m_actions[k]->startWithTarget(m_target);
    m_started[k] = 1;
  }
  // Time may have moved back into a part that was complete; it has to be finished again later.
  m_finished[k] = 0;
  float start = k > 0 ? m_ends[k - 1] : 0.0f;
  // For t of 0 or more, part k ends after this time and starts no later than it, so its duration
  // is above zero.
  m_actions[k]->update((time - start) / m_actions[k]->getDuration());
}

// --- Spawn ------------------------------------------------------------------------------------

float Spawn::longest(const std::vector<FiniteTimeAction*>& actions) {
  float d = 0.0f;
  for (auto* a : actions) d = std::max(d, a->getDuration());
  return d;
}

Spawn::Spawn(const std::vector<FiniteTimeAction*>& actions)
    : ActionInterval(longest(actions)), m_actions(actions.begin(), actions.end()) {}

Spawn* Spawn::create(std::initializer_list<FiniteTimeAction*> actions) {
  return create(std::vector<FiniteTimeAction*>(actions));
}

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
  if (!valid(actions)) return nullptr;
  return autoreleased(new Spawn(actions));
}

Spawn* Spawn::clone() const { return create(clones(m_actions)); }

Spawn* Spawn::reverse() const {
  std::vector<FiniteTimeAction*> parts;
  for (const auto& a : m_actions) {
    FiniteTimeAction* r = reversed(a.get());
    if (!r) return nullptr;
    // A 1-second part beside a 3-second one runs during the first second. Played backwards it
    // belongs in the last, so it gets a delay of 2.
    float lag = getDuration() - a->getDuration();
    parts.push_back(lag > 0.0f ? Sequence::create({DelayTime::create(lag), r}) : r);
  }
  return create(parts);
}

void Spawn::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  for (const auto& a : m_actions) a->startWithTarget(target);
}

void Spawn::stop() {
  for (const auto& a : m_actions) a->stop();
}

void Spawn::update(float t) {
  const float time = t * getDuration();
  for (const auto& a : m_actions) {
    float d = a->getDuration();
    // The cap holds a shorter part at its end while longer ones go on: in a 4-second spawn, a
    // 1-second part at t = 0.5 would otherwise get 2.
    a->update(d > 0.0f ? std::min(1.0f, time / d) : 1.0f);
  }
}

// --- Repeat -----------------------------------------------------------------------------------

Repeat::Repeat(FiniteTimeAction* action, unsigned times)
    : ActionInterval(action->getDuration() * static_cast<float>(times)),
      m_inner(action),
      m_times(times) {}

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
  if (!action) return nullptr;
  return autoreleased(new Repeat(action, times));
}

Repeat* Repeat::clone() const { return create(m_inner->clone(), m_times); }

Repeat* Repeat::reverse() const {
  FiniteTimeAction* r = reversed(m_inner.get());
  return r ? create(r, m_times) : nullptr;
}

void Repeat::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  m_completed = 0;
  // With zero times the inner action is not started, and stop and update leave it alone too.
  if (m_times > 0) m_inner->startWithTarget(target);
}

void Repeat::stop() {
  if (m_completed < m_times) m_inner->stop();
}

void Repeat::update(float t) {
  if (m_times == 0) return;
  // Three rounds at t = 0.5 make 1.5: one round is completed, the inner action restarts and gets
  // 0.5. A zero-duration inner action runs all its rounds in the first update.
  float rounds =
      m_inner->getDuration() > 0.0f ? t * static_cast<float>(m_times) : static_cast<float>(m_times);
  unsigned whole =
      static_cast<unsigned>(std::clamp(std::floor(rounds), 0.0f, static_cast<float>(m_times)));
  while (m_completed < whole) {
    m_inner->update(1.0f);
    m_inner->stop();
    // No restart after the last round, so stop does not stop the inner action a second time.
    if (++m_completed < m_times) m_inner->startWithTarget(m_target);
  }
  if (m_completed < m_times)
    m_inner->update(std::max(0.0f, rounds - static_cast<float>(m_completed)));
}

// --- RepeatForever ----------------------------------------------------------------------------

RepeatForever::RepeatForever(FiniteTimeAction* action) : m_inner(action) {}

RepeatForever* RepeatForever::create(FiniteTimeAction* action) {
  if (!action) return nullptr;
  return autoreleased(new RepeatForever(action));
}

RepeatForever* RepeatForever::clone() const { return create(m_inner->clone()); }

RepeatForever* RepeatForever::reverse() const {
  FiniteTimeAction* r = reversed(m_inner.get());
  return r ? create(r) : nullptr;
}

void RepeatForever::startWithTarget(Node* target) {
  Action::startWithTarget(target);
  m_inner->startWithTarget(target);
}

void RepeatForever::stop() { m_inner->stop(); }

void RepeatForever::step(float dt) {
  m_inner->step(dt);
  while (m_inner->isDone()) {
    // Read before the restart, which begins a new round. With a 1-second round and 1.25 elapsed,
    // 0.25 goes into the next one.
    float over = m_inner->getElapsed() - m_inner->getDuration();
    m_inner->stop();
    m_inner->startWithTarget(m_target);
    // Without this exit, a zero-duration action that is done as soon as it starts would keep the
    // loop running forever.
    if (m_inner->getDuration() <= 0.0f || over <= 0.0f) break;
    m_inner->step(over);
  }
}

}  // namespace engine
