/// @file The tutorial played on the shipped data from a first start to its end, by touches as a
/// player makes them, drawn for real at 1280 x 720.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/base/MainThreadQueue.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/gles2/Gles2Fixture.h"
#include "engine/render/gles2/GoldenImage.h"
#include "game/data/DataManager.h"
#include "game/data/GameStatus.h"
#include "game/obj/objPutBase.h"
#include "game/scene/GameApplication.h"
#include "game/scene/LanguageSelectScene.h"
#include "game/ui/uiItemListImp.h"
#include "support/TutorialScript.h"
#include "zul/CoreInit.h"
#include "zul/Singleton.h"

namespace {

class TutorialPlayTest : public enginetest::Gles2Test {
 protected:
  int surfaceWidth() const override { return 1280; }
  int surfaceHeight() const override { return 720; }

  void SetUp() override {
    Gles2Test::SetUp();
    zul::DestroyAllSingletons();
    zul::CoreInit();
    engine::FileUtils::instance().setAssetRoots(
        {stationtest::sourceDir() + "/assets", std::string(STATION_BINARY_DIR) + "/assets"});
    ASSERT_TRUE(game::LanguageSelectScene::setPreAnswer("en"));
    app = std::make_unique<game::GameApplication>();
    ASSERT_TRUE(app->onLaunchFinished());
  }
  void TearDown() override {
    director().reset();
    engine::MainThreadQueue::instance().clear();
    app.reset();
    zul::DestroyAllSingletons();
    zul::CoreInit();
    game::LanguageSelectScene::setPreAnswer("");
    engine::FileUtils::instance().setAssetRoots({});
    Gles2Test::TearDown();
  }

  std::unique_ptr<game::GameApplication> app;
};

/// Every error line and every line of the tutorial's own complaints in what was logged.
std::vector<std::string> complaints(const std::string& log) {
  std::vector<std::string> found;
  std::istringstream lines(log);
  for (std::string line; std::getline(lines, line);)
    if (line.find("station error:") != std::string::npos ||
        line.find("tutorial:") != std::string::npos)
      found.push_back(line);
  return found;
}

TEST_F(TutorialPlayTest, ANewPlayerIsLedFromTheTitleToTheEnd) {
  using Script = stationtest::TutorialScript;
  Script::run(3.0f, 0.05f);  // the boot, the language screen answered, the station's fade
  ASSERT_NE(Script::opening(), nullptr);
  const std::int64_t money = Script::status().money;
  EXPECT_FALSE(Script::shown("BT_NAME"));
  EXPECT_FALSE(Script::shown("BT_LOGO"));

  struct Seen {
    int position;
    std::int64_t money;
    std::size_t placed;
  };
  std::vector<Seen> seen;
  stationtest::TutorialHooks hooks;
  hooks.firstFinger = [&] {
    EXPECT_TRUE(Script::shown("BT_LOGO"));
    EXPECT_FALSE(Script::shown("BT_PEOPLE"));
    Script::run(2.0f, 1.0f / 60.0f);
    EXPECT_TRUE(enginetest::matchesGolden("tutorial_first_finger_en", drawFrame(), 8, 3000));
  };
  hooks.saved = [&](int position) {
    seen.push_back({position, Script::status().money, game::objPutBase::List::instance().size()});
  };

  testing::internal::CaptureStderr();
  const testing::AssertionResult played = stationtest::playTutorial(hooks);
  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_TRUE(played);
  EXPECT_EQ(complaints(log), std::vector<std::string>());

  // The gold moves only with the two purchases, the day's takings and the two gifts.
  game::DataManager* data = game::DataManager::getReference();
  const game::OBJ_ITEM* gate = data->getObjItem(game::uiItemListImp::kTutorialItem);
  const game::OBJ_ITEM* bench = data->getObjItem("木のベンチ");
  ASSERT_NE(gate, nullptr);
  ASSERT_NE(bench, nullptr);
  const std::int64_t afterGate = money - Script::status().getItemPrice(*gate);
  const std::int64_t afterBench = afterGate - Script::status().getItemPrice(*bench);
  ASSERT_EQ(seen.size(), 11u);
  const Seen expected[] = {{1, money, 0},      {2, money, 0},      {3, money, 0},
                           {4, money, 0},      {5, afterGate, 1},  {6, afterGate, 1},
                           {7, afterGate, 1},  {8, afterBench, 2}, {9, afterBench, 2}};
  for (const Seen& e : expected) {
    SCOPED_TRACE(e.position);
    const Seen& s = seen[e.position - 1];
    EXPECT_EQ(s.position, e.position);
    EXPECT_EQ(s.money, e.money);
    EXPECT_EQ(s.placed, e.placed);
  }
  EXPECT_GE(seen[9].money, afterBench);  // the day's takings
  EXPECT_EQ(seen[10].money, seen[9].money + 22000);
  EXPECT_EQ(seen[10].placed, 2u);
}

}  // namespace
