/// @file How long the start takes.
#include "host/StartupTimings.h"

#include <time.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/scene/Director.h"

namespace host {
namespace {

/// The process's start in seconds after boot, or a negative number.
double processStartAfterBoot() {
  std::ifstream in("/proc/self/stat");
  std::string line;
  if (!std::getline(in, line)) return -1.0;
  // The command name may hold spaces; the fields after it are plain numbers.
  const size_t close = line.rfind(')');
  if (close == std::string::npos) return -1.0;
  std::istringstream fields(line.substr(close + 2));
  std::string field;
  // After the name, the start time is the 20th field (field 22 of the whole line).
  for (int i = 0; i < 20 && fields >> field; ++i) {
  }
  const long ticks = sysconf(_SC_CLK_TCK);
  if (!fields || ticks <= 0) return -1.0;
  return std::stod(field) / static_cast<double>(ticks);
}

}  // namespace

double StartupTimings::sinceProcessStart() {
  static const auto first = std::chrono::steady_clock::now();
  const double started = processStartAfterBoot();
  timespec now{};
  if (started >= 0.0 && clock_gettime(CLOCK_BOOTTIME, &now) == 0)
    return static_cast<double>(now.tv_sec) + now.tv_nsec * 1e-9 - started;
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - first).count();
}

StartupTimings::StartupTimings(std::function<Sight()> look, std::FILE* out)
    : m_look(std::move(look)), m_out(out) {}

StartupTimings::~StartupTimings() {
  if (m_started) engine::Director::instance().getScheduler().unscheduleAllForTarget(this);
}

void StartupTimings::start() {
  m_started = true;
  engine::Director& director = engine::Director::instance();
  director.getScheduler().schedule([this, &director](float) { frame(director.getTotalFrames()); },
                                   this, "host.timings", 0.0f, engine::Scheduler::REPEAT_FOREVER,
                                   0.0f, false, engine::Scheduler::PRIORITY_SYSTEM);
}

void StartupTimings::frame(std::uint64_t number) {
  if (isDone()) return;
  const Sight sight = m_look();
  // Seen at the start of a frame: the frame before drew the station (the scene change and the
  // drawing come after the update in which this runs).
  if (sight.language && !m_languageSeen && !m_enteredSeen) {
    m_languageSeen = true;
    std::fprintf(
        m_out,
        "timings: language select drawn %.0f ms after the process started (%llu frames)\n",
        sinceProcessStart() * 1000.0, static_cast<unsigned long long>(number));
  }
  if (sight.entered && !m_enteredSeen) {
    m_enteredSeen = true;
    std::fprintf(
        m_out,
        "timings: first station frame drawn %.0f ms after the process started (%llu frames)\n",
        sinceProcessStart() * 1000.0, static_cast<unsigned long long>(number));
  }
  if (sight.visible && !m_visibleSeen) {
    m_visibleSeen = true;
    std::fprintf(m_out,
                 "timings: first visible station frame drawn %.0f ms after the process started "
                 "(%llu frames)\n",
                 sinceProcessStart() * 1000.0, static_cast<unsigned long long>(number));
  }
  if (sight.shown && !m_shownSeen) {
    m_shownSeen = true;
    std::fprintf(m_out,
                 "timings: station fully shown (fade-in over) %.0f ms after the process started "
                 "(%llu frames)\n",
                 sinceProcessStart() * 1000.0, static_cast<unsigned long long>(number));
  }
  std::fflush(m_out);
}

}  // namespace host
