/// @file The host's developer switch: the debug panel opens on the station once it stands, at
/// the start when asked and on F1, and never over the way in.
#include <gtest/gtest.h>

#include "devtools/uiDebugPanelImp.h"
#include "gc/SceneManager.h"
#include "host/DevSwitch.h"
#include "support/StationRun.h"

namespace {

class DevSwitchTest : public devtest::StationRun {};

TEST_F(DevSwitchTest, F1OpensThePanelOnTheStandingStation) {
  host::DevSwitch dev(false);
  frames(3);
  EXPECT_TRUE(panels<game::uiDebugPanelImp>().empty());
  dev.onKey(SDLK_F2);
  frame();
  EXPECT_TRUE(panels<game::uiDebugPanelImp>().empty());
  dev.onKey(SDLK_F1);
  frames(2);
  EXPECT_EQ(panels<game::uiDebugPanelImp>().size(), 1u);
  EXPECT_FALSE(dev.isPending());
}

TEST_F(DevSwitchTest, AskedAtTheStartItWaitsUntilAStationStands) {
  game::StationScene* old = station();
  gc::SceneManager::getReference()->changeScene("game::StationChangeScene", "FadeBlack", 0.25f);
  frame();
  ASSERT_NE(station(), old);
  host::DevSwitch dev(true);
  int waited = 0;
  for (; waited < 600 && (!shown() || station() == old); ++waited) {
    EXPECT_TRUE(dev.isPending());
    frame();
  }
  ASSERT_TRUE(shown());
  EXPECT_GT(waited, 0);
  frames(2);
  EXPECT_FALSE(dev.isPending());
  EXPECT_EQ(panels<game::uiDebugPanelImp>().size(), 1u);
}

}  // namespace
