// Memory of a long play: the furnished long station with its crowd and train, the clock let go
// on a fast day (one game day a real minute at the fixed step), frames run as fast as they can.
// Prints the resident size at regular game times and the peak at the end; scripts/memory sets it
// against a program that only clears the screen.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "bench/StationBoot.h"

namespace {

/// A "VmRSS"/"VmHWM" figure of this process in kB, or -1.
long statusKb(const std::string& key) {
  std::ifstream in("/proc/self/status");
  std::string line;
  while (std::getline(in, line))
    if (line.compare(0, key.size() + 1, key + ":") == 0) return std::atol(line.c_str() + key.size() + 1);
  return -1;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace stationbench;
  // One game day by default: 60 seconds of play at the fixed step on a one-minute day.
  const int frames = argc > 1 ? std::atoi(argv[1]) : 3600;
  const int every = argc > 2 ? std::atoi(argv[2]) : 300;
  if (!boot()) {
    std::fprintf(stderr, "station_memory: the station could not be set up\n");
    return 1;
  }
  game::GameStatus& status = *game::DataManager::getReference()->gameData();
  broadcast(game::msgTimeSpeed(1));
  broadcast(game::msgTimeStart());
  std::printf("sample frame 0 day %lld time %.0f rss_kb %ld\n", static_cast<long long>(status.day),
              static_cast<double>(status.time), statusKb("VmRSS"));
  for (int i = 1; i <= frames; ++i) {
    frame();
    if (i % every == 0)
      std::printf("sample frame %d day %lld time %.0f rss_kb %ld\n", i,
                  static_cast<long long>(status.day), static_cast<double>(status.time),
                  statusKb("VmRSS"));
  }
  std::printf("peak_kb %ld\n", statusKb("VmHWM"));
  std::fflush(stdout);
  director().reset();
  engine::View::setWindowFactory(nullptr);
  return 0;
}
