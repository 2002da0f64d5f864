/// @file The time manager and its registration.
#include "zul/TimeManagerImplement.h"

#include <algorithm>
#include <chrono>
#include <utility>

#include "zul/StaticInit.h"

namespace zul {
namespace {

const StaticInit s_init([] {
  EntryClass<ManagerImp, TimeManagerImplement>("zul::ManagerImp", "TimeManagerImplement");
});

}  // namespace

TimeManagerImplement::TimeManagerImplement()
    : Task(type<TimeManagerImplement>(), "TimeManagerImplement") {
  setActivate(false);
}

TimeManagerImplement::~TimeManagerImplement() {
  // Unlike other managers this one can end: it is a task, and a retired task is deleted.
  if (TimeManager::getReference() == this) TimeManager::getReference() = nullptr;
}

void TimeManagerImplement::setClock(Clock clock) { m_clock = std::move(clock); }

std::int64_t TimeManagerImplement::now() const {
  if (m_clock) return m_clock();
  // Monotonic on purpose: a wall clock set back would give negative frame times.
  auto sinceEpoch = std::chrono::steady_clock::now().time_since_epoch();
  return std::chrono::duration_cast<std::chrono::microseconds>(sinceEpoch).count();
}

void TimeManagerImplement::onActivate() { m_start = now(); }

void TimeManagerImplement::onExecute(float) {
  m_previousTotal = m_total;
  std::int64_t wholeMilliseconds = (now() - m_start) / 1000;
  m_total = static_cast<double>(wholeMilliseconds) * 0.001;
  m_delta = std::max(0.0, m_total - m_previousTotal);
}

double TimeManagerImplement::getFrameVelocityNoScale() const {
  return std::min(m_delta, kMaxFrameTime);
}

}  // namespace zul
