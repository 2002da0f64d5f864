#include <gtest/gtest.h>
#include <sys/wait.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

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

TEST(StationSmoke, HeadlessRunWritesTheLastFrameAsAPicture) {
  const std::string dir = stationtest::writableDir();
  ASSERT_EQ(runStation({"--headless", "--frames", "3", "--size", "160x90", "--screenshot",
                        dir + "out.png", "--writable", dir + "data"}),
            0);
  engine::Image shot;
  ASSERT_TRUE(shot.initWithFile(dir + "out.png"));
  EXPECT_EQ(shot.getWidth(), 160);
  EXPECT_EQ(shot.getHeight(), 90);
  // Something was drawn: the top and the bottom of the start scene's sky differ.
  const auto& px = shot.getData();
  EXPECT_NE(px[0 * 4 + 2], px[(89 * 160) * 4 + 2]);
  // The game's own launch ran: its system manager keeps the start-up flag in the settings.
  std::ifstream settings(dir + "data/settings.xml");
  const std::string text((std::istreambuf_iterator<char>(settings)),
                         std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("bStartComplete"), std::string::npos) << text;
}

TEST(StationSmoke, BadStartsFailWithoutAPicture) {
  const std::string dir = stationtest::writableDir();
  EXPECT_EQ(runStation({"--frames"}), 2);
  EXPECT_EQ(runStation({"--headless", "--frames", "2", "--scene", "no::SuchScene", "--screenshot",
                        dir + "none.png", "--writable", dir + "data"}),
            1);
  EXPECT_EQ(runStation({"--headless", "--frames", "1", "--screenshot", dir + "none.gif",
                        "--writable", dir + "data"}),
            2);
  engine::Image shot;
  EXPECT_FALSE(shot.initWithFile(dir + "none.png"));
  EXPECT_FALSE(shot.initWithFile(dir + "none.gif"));
}

}  // namespace
