#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "ScopedEnv.h"
#include "engine/render/Image.h"
#include "host/ProcessLauncher.h"
#include "support/StationTest.h"

namespace {

/// Runs the station executable of this build; its exit status, or -1.
int runStation(const std::vector<std::string>& args) {
  const pid_t pid = host::startProcess(std::string(STATION_BINARY_DIR) + "/station", args);
  if (pid <= 0) return -1;
  int status = -1;
  if (::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

/// Peak resident memory in KiB of a run of the station executable, or -1.
long peakOfRun(const std::vector<std::string>& args) {
  const pid_t pid = host::startProcess(std::string(STATION_BINARY_DIR) + "/station", args);
  if (pid <= 0) return -1;
  int status = -1;
  struct rusage usage {};
  if (::wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    return -1;
  return usage.ru_maxrss;
}

TEST(StationSmoke, HeadlessFramesEndSoMemoryStaysFlat) {
  hosttest::ScopedEnv env;
  // The sanitizer's quarantine would grow with any allocation; it is not what is measured.
  env.set("ASAN_OPTIONS", "quarantine_size_mb=1:detect_leaks=0");
  const std::string dir = stationtest::writableDir();
  auto peak = [&](int frames) {
    return peakOfRun({"--headless", "--frames", std::to_string(frames), "--size", "640x360",
                      "--writable", dir + "data"});
  };
  const long few = peak(500);
  const long many = peak(5000);
  ASSERT_GT(few, 0);
  ASSERT_GT(many, 0);
  EXPECT_LT(many - few, 32 * 1024) << few << " KiB after 500 frames, " << many << " after 5000";
}

/// Runs the station executable of this build; what it printed on stdout, and its exit status.
std::string outputOf(const std::vector<std::string>& args, int* status) {
  std::string command = std::string(STATION_BINARY_DIR) + "/station";
  for (const std::string& arg : args) command += " '" + arg + "'";
  std::FILE* pipe = ::popen((command + " 2>/dev/null").c_str(), "r");
  std::string said;
  if (!pipe) return said;
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, pipe)) said += buffer;
  const int raw = ::pclose(pipe);
  *status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return said;
}

std::string fileText(const std::string& path) {
  std::ifstream in(path);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST(StationSmoke, AFreshRunChoosesTheLanguageOpensTheStationSavesAndTheNextRunKeepsIt) {
  const std::string dir = stationtest::writableDir();
  int status = -1;
  // The language screen's zoom lasts a second, the fade to the station a quarter.
  const std::string first = outputOf(
      {"--headless", "--frames", "100", "--size", "160x90", "--lang", "en", "--skip-tutorial",
       "--timings", "--screenshot", dir + "out.png", "--writable", dir + "data"},
      &status);
  ASSERT_EQ(status, 0);
  EXPECT_NE(first.find("language select drawn"), std::string::npos) << first;
  EXPECT_NE(first.find("first station frame drawn"), std::string::npos) << first;
  EXPECT_NE(first.find("station fully shown"), std::string::npos) << first;
  engine::Image shot;
  ASSERT_TRUE(shot.initWithFile(dir + "out.png"));
  EXPECT_EQ(shot.getWidth(), 160);
  EXPECT_EQ(shot.getHeight(), 90);
  EXPECT_FALSE(fileText(dir + "data/hrut.sys").empty());
  EXPECT_FALSE(fileText(dir + "data/st000.hru").empty());
  // The game's own launch ran: its system manager keeps the start-up flag in the settings, and
  // the language chosen is kept there.
  const std::string settings = fileText(dir + "data/settings.xml");
  EXPECT_NE(settings.find("bStartComplete"), std::string::npos) << settings;
  EXPECT_NE(settings.find("languageCode"), std::string::npos) << settings;

  // Started again, the saved game goes straight to the station.
  const std::string second = outputOf(
      {"--headless", "--frames", "5", "--size", "160x90", "--timings", "--writable", dir + "data"},
      &status);
  ASSERT_EQ(status, 0);
  EXPECT_NE(second.find("first station frame drawn"), std::string::npos) << second;
  EXPECT_EQ(second.find("language select drawn"), std::string::npos) << second;
}

TEST(StationSmoke, WithoutADisplayTheRunSaysItGoesHeadless) {
  const std::string dir = stationtest::writableDir();
  const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY -u STATION_HEADLESS " +
                              std::string(STATION_BINARY_DIR) + "/station --frames 1 --writable " +
                              dir + "data 2>&1";
  std::FILE* pipe = ::popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string said;
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, pipe)) said += buffer;
  EXPECT_EQ(::pclose(pipe), 0) << said;
  EXPECT_NE(said.find("no display found"), std::string::npos) << said;
}

TEST(StationSmoke, BadStartsFailWithoutAPicture) {
  const std::string dir = stationtest::writableDir();
  EXPECT_EQ(runStation({"--frames"}), 2);
  EXPECT_EQ(runStation({"--headless", "--frames", "1", "--lang", "fr"}), 2);
  EXPECT_EQ(runStation({"--headless", "--frames", "1", "--debug-panel"}), 2);
  EXPECT_EQ(runStation({"--headless", "--frames", "2", "--scene", "no::SuchScene", "--screenshot",
                        dir + "none.png", "--writable", dir + "data"}),
            1);
  EXPECT_EQ(runStation({"--headless", "--frames", "1", "--screenshot", dir + "none.gif",
                        "--writable", dir + "data"}),
            2);
  // Folders that cannot serve: no assets there, a file where the writable folder would be.
  std::ofstream(dir + "plain-file") << "x";
  EXPECT_EQ(runStation({"--headless", "--frames", "1", "--assets", dir + "no-such-folder"}), 2);
  EXPECT_EQ(runStation({"--headless", "--frames", "1", "--writable", dir + "plain-file/data"}), 2);
  engine::Image shot;
  EXPECT_FALSE(shot.initWithFile(dir + "none.png"));
  EXPECT_FALSE(shot.initWithFile(dir + "none.gif"));
}

}  // namespace
