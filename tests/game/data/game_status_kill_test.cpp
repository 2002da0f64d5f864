/// @file A process killed at any moment while saving leaves every save file whole: each one
/// holds either the state before or the state after, never a mix or a torn file.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <random>
#include <set>
#include <string>
#include <thread>

#include "StatusFixture.h"
#include "core/PrefsFile.h"
#include "core/SaveSet.h"
#include "support/StationTest.h"

namespace {

using statustest::FakeMaster;

// Every file of generation g carries g in several keys, so a file read back is whole exactly
// when all of them agree.
void fillGeneration(game::GameStatus& g, FakeMaster& master, int generation) {
  statustest::fillRich(g, master, generation);
  game::STATION& first = g.stationList[0];
  first.obj.resize(200, first.obj[0]);  // big enough that a kill often lands inside a write
  for (game::STATION& s : g.stationList) {
    s.exp = generation;
    for (game::STATION_OBJ& o : s.obj) o.buyDay = generation;
    for (game::STATION_OBJ& o : s.objBG) o.buyDay = generation;
  }
  g.itemTable["ベンチ"].count = generation;
  g.itemTable["木"].count = generation;
  g.setSystemflag("TR1", generation);
  g.setEventflag("初車両基地", generation);
  g.setEventflag("kind-talk", generation);
  const auto byte = static_cast<std::uint8_t>(generation % 256);
  g.setPaletteColor(1, 0, engine::Color4B(byte, 0, 0, 255));
  g.setPaletteColor(2, 7, engine::Color4B(0, byte, 0, 255));
}

const char* const kFiles[] = {"hrut.sys", "st000.hru", "st001.hru", "st002.hru",
                              "hrut.ito", "hrut.syf",  "hrut.evf",  "hrut.cpl"};

std::set<std::string> keysOf(const core::PrefsFile::Map& map) {
  std::set<std::string> keys;
  for (const auto& entry : map) keys.insert(entry.first);
  return keys;
}

// The generation the file holds, or -1 when its keys disagree.
long generationOf(const std::string& name, const core::PrefsFile::Map& map) {
  std::set<std::string> values;
  if (name == "hrut.sys") {
    values.insert(std::to_string(std::stoll(map.at("money")) - 123456789012LL));
    values.insert(std::to_string(std::stoll(map.at("day")) - 42));
  } else if (name[0] == 's') {
    values.insert(map.at("STATION-exp"));
    for (const auto& [key, value] : map)
      if (key.find("param-buyDay") != std::string::npos) values.insert(value);
  } else if (name == "hrut.ito") {
    values.insert(map.at("ベンチ").substr(2));
    values.insert(map.at("木").substr(2));
  } else if (name == "hrut.syf") {
    values.insert(map.at("TR1"));
    values.insert(map.at("opening"));
  } else if (name == "hrut.evf") {
    values.insert(map.at("初車両基地"));
    values.insert(map.at("kind-talk"));
  } else {
    values.insert(std::to_string(std::stoul(map.at("col-pl1-no0")) >> 24));
    values.insert(std::to_string(std::stoul(map.at("col-pl2-no7")) >> 16 & 255));
  }
  if (values.size() != 1) return -1;
  return std::stol(values.begin()->substr(0, values.begin()->find(',')));
}

TEST(SaveSetKill, EveryFileLoadsWholeAfterAKillDuringSaving) {
  FakeMaster master;
  std::map<std::string, std::set<std::string>> reference;
  {
    game::GameStatus g;
    fillGeneration(g, master, 0);
    ASSERT_TRUE(statustest::saveAll(g));
    for (const char* name : kFiles) {
      core::PrefsFile file;
      ASSERT_TRUE(file.load(name));
      reference[name] = keysOf(file.getMap());
    }
  }

  std::mt19937 random(20240601);
  std::uniform_int_distribution<int> delayMicros(0, 15000);
  int damaged = 0;
  int generation = 1;
  for (int kill = 0; kill < 100; ++kill) {
    const int first = generation;
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      game::GameStatus g;
      for (int gen = first;; ++gen) {
        fillGeneration(g, master, gen);
        statustest::saveAll(g);
      }
    }
    std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(random)));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    // What a start does first: finish or undo the commit the kill cut short.
    (void)core::recoverSaveSets(stationtest::writableDir());

    long newest = 0;
    for (const char* name : kFiles) {
      core::PrefsFile file;
      const bool loaded = file.load(name);
      const long gen = loaded && keysOf(file.getMap()) == reference[name]
                           ? generationOf(name, file.getMap())
                           : -1;
      if (gen < 0) {
        ADD_FAILURE() << name << " is damaged after kill " << kill;
        ++damaged;
      }
      newest = std::max(newest, gen);
    }
    // The next child carries on after the newest generation any file holds.
    generation = static_cast<int>(newest) + 1;

    game::GameStatus whole;
    whole.setMasterData(master.data());
    ASSERT_TRUE(whole.loadAll());
    EXPECT_EQ(whole.stationList.size(), 3u);
    EXPECT_EQ(whole.stationList[0].obj.size(), 200u);
  }
  EXPECT_EQ(damaged, 0);
}

}  // namespace
