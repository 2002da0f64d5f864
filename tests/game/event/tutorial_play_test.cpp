/// @file The tutorial played on the shipped data from a first start to its end, by touches as a
/// player makes them; its first finger drawn for real at 1280 x 720.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/app/NullView.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/gles2/Gles2Fixture.h"
#include "engine/render/gles2/GoldenImage.h"
#include "engine/scene/Director.h"
#include "game/DesignSizeGolden.h"
#include "game/data/DataManager.h"
#include "game/data/GameStatus.h"
#include "game/obj/objPutBase.h"
#include "game/scene/GameApplication.h"
#include "game/scene/LanguageSelectScene.h"
#include "game/ui/uiItemListImp.h"
#include "support/StationTest.h"
#include "support/TutorialScript.h"
#include "support/ZulFixture.h"
#include "zul/CoreInit.h"
#include "zul/Singleton.h"

namespace {

using Script = stationtest::TutorialScript;

// Returns nothing and fills the caller's pointer because ASSERT macros need a void function.
// Callers wrap it in ASSERT_NO_FATAL_FAILURE, or a failed launch would not stop them.
void launch(std::unique_ptr<game::GameApplication>& app, const char* language) {
  engine::FileUtils::instance().setAssetRoots(
      {stationtest::sourceDir() + "/assets", std::string(STATION_BINARY_DIR) + "/assets"});
  // The answer has to be in place before the application starts, as the language screen comes up
  // during the run below and no touch is made for it.
  ASSERT_TRUE(game::LanguageSelectScene::setPreAnswer(language));
  app = std::make_unique<game::GameApplication>();
  ASSERT_TRUE(app->onLaunchFinished());
  Script::run(3.0f, 0.05f);  // the boot, the language screen answered, the station's fade
  ASSERT_NE(Script::opening(), nullptr);
}

// Takes the game down from the outside in: the director lets go of its scenes and queued work is
// dropped while the application and the singletons still exist. The core is then set up afresh and
// the process-wide settings are reset for the next test. A launch that failed before making the
// application is fine too, since resetting an empty pointer does nothing.
void quit(std::unique_ptr<game::GameApplication>& app) {
  engine::Director::instance().reset();
  engine::MainThreadQueue::instance().clear();
  app.reset();
  zul::DestroyAllSingletons();
  zul::CoreInit();
  game::LanguageSelectScene::setPreAnswer("");
  engine::FileUtils::instance().setAssetRoots({});
}

/// Tutorial fingers, drawn for real.
class TutorialFirstFingerTest : public stationtest::GameSurfaceTest {
 protected:
  void TearDown() override {
    quit(app);
    Gles2Test::TearDown();
  }

  // Held by the fixture rather than the test, so that TearDown can shut the game down even after
  // an assertion has ended the test early.
  std::unique_ptr<game::GameApplication> app;
};

TEST_F(TutorialFirstFingerTest, OnlyTheLogoAndTheNamePlateShowWhenTheFingerFirstPoints) {
  ASSERT_NO_FATAL_FAILURE(launch(app, "en"));
  const std::int64_t money = Script::status().money;
  // Both are hidden before the script plays, which proves that the tutorial itself brings them up.
  EXPECT_FALSE(Script::shown("BT_NAME"));
  EXPECT_FALSE(Script::shown("BT_LOGO"));
  ASSERT_TRUE(Script().playToFirstFinger());
  EXPECT_TRUE(Script::shown("BT_LOGO"));
  EXPECT_TRUE(Script::shown("BT_NAME"));
  EXPECT_FALSE(Script::shown("BT_PEOPLE"));
  EXPECT_EQ(Script::status().money, money);
  EXPECT_TRUE(game::objPutBase::List::instance().empty());
  Script::run(2.0f, 1.0f / 60.0f);
  EXPECT_TRUE(enginetest::matchesGolden("tutorial_first_finger_en", drawFrame(), 8, 3000));
}

TEST_F(TutorialFirstFingerTest, TheStationDetailsFingerPointsAtItsWayOut) {
  ASSERT_NO_FATAL_FAILURE(launch(app, "en"));
  ASSERT_TRUE(Script().playToDetailClose());
  Script::run(1.4f, 1.0f / 60.0f);  // the bounce all but landed
  EXPECT_TRUE(enginetest::matchesGolden("tutorial_detail_close_en", drawFrame(), 8, 3000));
}

/// The whole tutorial, undrawn: Japanese has the guest-status part that other languages skip.
class TutorialPlayTest : public stationtest::ZulTest,
                         public testing::WithParamInterface<const char*> {
 protected:
  void SetUp() override {
    ZulTest::SetUp();
    // The view gives the game a screen size without drawing and must be set before the launch.
    engine::Director::instance().setView(engine::NullView::create(1920.0f, 1080.0f));
  }
  void TearDown() override {
    quit(app);
    ZulTest::TearDown();
  }

  std::unique_ptr<game::GameApplication> app;
};

/// Every error line and every line of the tutorial's own complaints in what was logged.
std::vector<std::string> complaints(const std::string& log) {
  std::vector<std::string> found;
  std::istringstream lines(log);
  // A line that holds both markers is added once, and the order of the log is kept.
  for (std::string line; std::getline(lines, line);)
    if (line.find("station error:") != std::string::npos ||
        line.find("tutorial:") != std::string::npos)
      found.push_back(line);
  return found;
}

TEST_P(TutorialPlayTest, ANewPlayerIsLedFromTheTitleToTheEnd) {
  ASSERT_NO_FATAL_FAILURE(launch(app, GetParam()));
  const std::int64_t money = Script::status().money;

  struct Seen {
    int position;
    std::int64_t money;
    std::size_t placed;
  };
  std::vector<Seen> seen;
  stationtest::TutorialHooks hooks;
  // Takes a snapshot at each save. The vector is captured by reference and so has to outlive the
  // play.
  hooks.saved = [&](int position) {
    seen.push_back({position, Script::status().money, game::objPutBase::List::instance().size()});
  };

  testing::internal::CaptureStderr();
  // The result is kept and judged only after the capture has been closed, so that a failure
  // message is not swallowed by it.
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
  // Fatal on a wrong count, because the checks below index up to seen[10].
  ASSERT_EQ(seen.size(), 11u);
  // The first nine saves have exact values: the gate is paid for and placed by position 5, the
  // bench by position 8. The last two depend on the day's takings and are checked separately.
  const Seen expected[] = {{1, money, 0},     {2, money, 0},      {3, money, 0},
                           {4, money, 0},     {5, afterGate, 1},  {6, afterGate, 1},
                           {7, afterGate, 1}, {8, afterBench, 2}, {9, afterBench, 2}};
  for (const Seen& e : expected) {
    SCOPED_TRACE(e.position);
    // Positions start at 1 and the vector at 0, so position 5 is read from seen[4].
    const Seen& s = seen[e.position - 1];
    EXPECT_EQ(s.position, e.position);
    EXPECT_EQ(s.money, e.money);
    EXPECT_EQ(s.placed, e.placed);
  }
  EXPECT_GE(seen[9].money, afterBench);  // the day's takings
  // Measured from the save before it, so the amount holds whatever the takings were.
  EXPECT_EQ(seen[10].money, seen[9].money + 22000);
  EXPECT_EQ(seen[10].placed, 2u);
}

INSTANTIATE_TEST_SUITE_P(Languages, TutorialPlayTest, testing::Values("en", "ja"));

}  // namespace
