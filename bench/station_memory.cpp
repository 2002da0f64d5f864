// Memory of a long living play: the furnished long station with its path network, gates
// releasing groups until about 200 passengers walk, a train called in every ten seconds, the
// clock let go on a fast day (one game day a real minute at the fixed step) through evening,
// night, the day change and the morning, on auto-play so that nobody has to tap through the
// day's result; frames run as fast as they can. Prints the resident
// size at regular game times and the peak at the end; scripts/memory sets it against a program
// that only clears the screen.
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
  // A little over one game day by default: 60 seconds of play at the fixed step on a one-minute
  // day, from noon through the day change to the next afternoon.
  const int frames = argc > 1 ? std::atoi(argv[1]) : 4200;
  const int every = argc > 2 ? std::atoi(argv[2]) : 300;
  if (!boot()) {
    std::fprintf(stderr, "station_memory: the station could not be set up\n");
    return 1;
  }
  game::GameStatus& status = *game::DataManager::getReference()->gameData();
  // Played as auto-play with the day's result and events left out (the system menu's switch):
  // else the day change stops the clock until a player taps through the day's result.
  status.autoPlay = 1;
  status.autoPlayDaily = 0;
  status.autoPlayEvent = 0;
  broadcast(game::msgTimeSpeed(1));
  broadcast(game::msgTimeStart());
  std::printf("sample frame 0 day %lld time %.0f rss_kb %ld\n", static_cast<long long>(status.day),
              static_cast<double>(status.time), statusKb("VmRSS"));
  engine::RefPtr<engine::Node> train;
  for (int i = 1; i <= frames; ++i) {
    if (i % 600 == 1) train = callTrain(20);
    liveFrame();
    if (i % every == 0)
      std::printf("sample frame %d day %lld time %.0f rss_kb %ld walkers %d\n", i,
                  static_cast<long long>(status.day), static_cast<double>(status.time),
                  statusKb("VmRSS"), walkers());
  }
  std::printf("peak_kb %ld\n", statusKb("VmHWM"));
  std::fflush(stdout);
  train.reset();
  director().reset();
  engine::View::setWindowFactory(nullptr);
  return 0;
}
