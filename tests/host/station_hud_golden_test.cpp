/// @file What the player sees on opening the game: the station with its HUD, drawn headless at
/// 1280 x 720 in Japanese and in English from a fresh start with the tutorial skipped.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <string>
#include <vector>

#include "engine/render/Image.h"
#include "engine/render/gles2/GoldenImage.h"
#include "host/ProcessLauncher.h"
#include "support/StationTest.h"

namespace {

int runStation(const std::vector<std::string>& args) {
  const pid_t pid = host::startProcess(std::string(STATION_BINARY_DIR) + "/station", args);
  if (pid <= 0) return -1;
  int status = -1;
  if (::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

TEST(StationHudGolden, TheStationOpensWithItsHudInJapaneseAndEnglish) {
  for (const char* language : {"ja", "en"}) {
    SCOPED_TRACE(language);
    const std::string dir = stationtest::writableDir() + language + "/";
    const std::string shot = dir + "station.png";
    // Past the language screen and the fade: the first station frames, the clock at 12:00.
    ASSERT_EQ(runStation({"--headless", "--size", "1280x720", "--lang", language, "--skip-tutorial",
                          "--frames", "100", "--screenshot", shot, "--writable", dir + "data"}),
              0);
    engine::Image picture;
    ASSERT_TRUE(picture.initWithFile(shot));
    enginetest::Pixels drawn{picture.getData(), picture.getWidth(), picture.getHeight()};
    EXPECT_TRUE(enginetest::matchesGolden(std::string("station_hud_") + language, drawn, 8, 1500));
  }
}

}  // namespace
