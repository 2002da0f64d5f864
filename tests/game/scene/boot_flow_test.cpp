// The start as a player meets it: the game's own launch, managers and master data, from the
// boot to the station, with the save files in the test's folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/NullView.h"
#include "engine/app/View.h"
#include "engine/base/Log.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/SettingsStore.h"
#include "engine/scene/Director.h"
#include "engine/scene/TransitionScene.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "game/data/DataManager.h"
#include "game/data/GameStatus.h"
#include "game/scene/GameApplication.h"
#include "game/scene/LanguageSelectScene.h"
#include "game/scene/SplashScene.h"
#include "game/scene/StartScene.h"
#include "game/scene/StationSceneRest.h"
#include "game/scene/StationSceneStart.h"
#include "gc/SceneManager.h"
#include "support/StationTest.h"
#include "support/ZulFixture.h"

namespace {

namespace fs = std::filesystem;
using Path = std::vector<std::string>;

// Gives a scene a short name for the path. A transition is named by kind, seconds and the scene it
// brings in, found by calling itself, as in "FadeBlack 0.25 -> station start".
std::string nameOf(engine::Scene* scene) {
  if (auto* t = dynamic_cast<engine::TransitionScene*>(scene)) {
    const char* kind = t->getKind() == engine::TransitionKind::FadeBlack  ? "FadeBlack"
                       : t->getKind() == engine::TransitionKind::JumpZoom ? "JumpZoom"
                                                                          : "another";
    char duration[16];
    std::snprintf(duration, sizeof duration, "%g", t->getDuration());
    return std::string(kind) + " " + duration + " -> " + nameOf(t->getInScene());
  }
  if (dynamic_cast<game::StartScene*>(scene)) return "boot";
  if (dynamic_cast<game::LanguageSelectScene*>(scene)) return "languages";
  if (dynamic_cast<game::StationSceneRest*>(scene)) return "rest";
  if (dynamic_cast<game::StationSceneStart*>(scene)) return "station start";
  if (dynamic_cast<game::SplashScene*>(scene)) return "logo";
  // A dynamic_cast of null gives null, so an absent scene passes every test above and ends here as
  // "nothing".
  return scene ? "another scene" : "nothing";
}

// launch() and quit() stand for the start and end of a process and frames() for the time between.
// Whatever a test expects to last from one start to the next must be in files, settings or static
// switches.
class BootFlowTest : public stationtest::ZulTest {
 protected:
  void SetUp() override {
    ZulTest::SetUp();
    engine::setLogLevel(engine::LogLevel::Error);
    setAssets(stationtest::sourceDir() + "/assets");
  }
  void TearDown() override {
    // Quits first, while the asset roots are still set. The switches below are static and outlive
    // quit(), so without these resets they would change the next test's start.
    quit();
    engine::FileUtils::instance().setAssetRoots({});
    engine::FileUtils::instance().setSearchPaths({});
    game::LanguageSelectScene::setPreAnswer("");
    game::StationSceneStart::setTutorialSkip(false);
    game::StartScene::setSceneAfterBoot("");
    engine::setLogLevel(engine::LogLevel::Info);
    ZulTest::TearDown();
  }

  static void setAssets(const std::string& root) {
    engine::FileUtils::instance().setAssetRoots({root});
  }
  static engine::Director& director() { return engine::Director::instance(); }

  void launch() {
    // Each launch records its own path, so after a second start the expected path holds only that
    // start.
    path.clear();
    director().setView(engine::NullView::create(1920.0f, 1080.0f));
    app = std::make_unique<game::GameApplication>();
    ASSERT_TRUE(app->onLaunchFinished());
  }
  /// The end of the process: everything goes but the files.
  void quit() {
    // The order matters: scenes go while the app and the managers still exist, waiting main-thread
    // work is dropped before it can reach them, and the singletons go last. CoreInit() then sets
    // up the core again for another launch or for TearDown.
    director().reset();
    engine::MainThreadQueue::instance().clear();
    app.reset();
    zul::DestroyAllSingletons();
    zul::CoreInit();
  }
  /// Frames at 60 a second; the scenes shown are added to the path as they change.
  void frames(int n) {
    for (int i = 0; i < n; ++i) {
      // The scene is read after each step and added only when its name differs from the last, so a
      // transition of many frames gives one entry.
      director().mainLoop(1.0f / 60.0f);
      const std::string now = nameOf(director().getRunningScene());
      if (path.empty() || path.back() != now) path.push_back(now);
    }
  }

  /// A finger on the language button: began, then moved a little, then (if asked) lifted.
  void touchLanguage(const std::string& label, bool lift) {
    // Fetched anew, since the touch counts only while the language scene itself is running and not
    // the transition into it.
    auto* scene = dynamic_cast<game::LanguageSelectScene*>(director().getRunningScene());
    ASSERT_NE(scene, nullptr);
    for (engine::ui::Widget* item : scene->getListView()->getItems()) {
      auto* button = dynamic_cast<engine::ui::Button*>(item);
      if (!button || button->getTitleText() != label) continue;
      const engine::Size size = button->getContentSize();
      // The middle of the button in its own space, turned into world space because the list places
      // its items.
      const engine::Vec2 world =
          button->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
      // The view counts from the top.
      const intptr_t id = 1;
      // World y counts from the bottom, so it is taken from the view's height of 1080: a button at
      // 200 is touched at 880.
      float x = world.x, y = 1080.0f - world.y;
      engine::View* view = director().getView();
      view->handleTouchesBegin(1, &id, &x, &y);
      // A move this small must still count as a tap on the button and not as scrolling the list.
      x += 1.0f;
      view->handleTouchesMove(1, &id, &x, &y);
      if (lift) view->handleTouchesEnd(1, &id, &x, &y);
      return;
    }
    // Reached only when no button carries the label, because a match returns from the loop.
    ADD_FAILURE() << "no button " << label;
  }

  // Asks for the manager at each call, because quit() destroys it; a reference kept across a
  // restart would dangle.
  static game::GameStatus& status() { return *game::DataManager::getReference()->gameData(); }
  // The name is joined on directly, so writableDir() has to end with a separator.
  static bool saved(const char* file) { return fs::exists(stationtest::writableDir() + file); }
  static std::string language() {
    return engine::SettingsStore::instance().getString("languageCode");
  }

  std::unique_ptr<game::GameApplication> app;
  Path path;
};

TEST_F(BootFlowTest, FirstStartAsksForTheLanguageAndTheTapStartsASavedNewGame) {
  launch();
  // 90 frames are 1.5 seconds, enough for the transition of 1 second to end.
  frames(90);
  // The rest scene that the language reset asks for is superseded and never shown.
  EXPECT_EQ(path, (Path{"boot", "JumpZoom 1 -> languages", "languages"}));
  // "all" is what the settings hold until a language is chosen, and no save file exists before
  // that either.
  EXPECT_EQ(language(), "all");
  EXPECT_FALSE(saved("hrut.sys"));

  auto* scene = dynamic_cast<game::LanguageSelectScene*>(director().getRunningScene());
  ASSERT_NE(scene, nullptr);
  std::vector<std::string> labels;
  for (engine::ui::Widget* item : scene->getListView()->getItems())
    labels.push_back(static_cast<engine::ui::Button*>(item)->getTitleText());
  EXPECT_EQ(labels, (std::vector<std::string>{"日本語", "English", "한국어", "中國人", "Español",
                                              "bahasa Indonesia", "Hindi", "Deutsch"}));

  touchLanguage("Deutsch", false);
  frames(10);
  EXPECT_EQ(path.back(), "languages") << "a finger not lifted chooses nothing";
  touchLanguage("Deutsch", true);
  // Half a second, twice the length of the fade of 0.25.
  frames(30);
  EXPECT_EQ(path, (Path{"boot", "JumpZoom 1 -> languages", "languages",
                        "FadeBlack 0.25 -> station start", "station start"}));
  EXPECT_EQ(language(), "de");
  // The text is German although the boot had loaded its data before the choice, so the messages
  // follow the language tapped.
  EXPECT_EQ(game::DataManager::getReference()->getMessage("BG_踏切"), "Bahnübergang");
  EXPECT_TRUE(saved("hrut.sys"));
  EXPECT_TRUE(saved("st000.hru"));
}

TEST_F(BootFlowTest, LeftOnTheLanguageScreenTheNextStartAsksAgain) {
  launch();
  frames(90);
  // Ends the process with the language screen still open and nothing chosen.
  quit();
  launch();
  frames(90);
  EXPECT_EQ(path, (Path{"boot", "JumpZoom 1 -> languages", "languages"}));
  EXPECT_EQ(language(), "all");
}

TEST_F(BootFlowTest, ASavedGameOpensTheStationStraightAwayAndIsKept) {
  game::StationSceneStart::setTutorialSkip(true);
  // Answers the language question in advance, so the station opens without a touch.
  game::LanguageSelectScene::setPreAnswer("en");
  launch();
  // Two seconds leave room for the language screen's transition and the fade after it.
  frames(120);
  ASSERT_EQ(path.back(), "station start");
  EXPECT_EQ(status().tutorialpos, game::StationSceneStart::kTutorialEnd);
  status().money = 4321;
  game::DataManager::getReference()->gameSave();
  // Switched off so that the starts below depend on the saved position and not on the skip.
  game::StationSceneStart::setTutorialSkip(false);

  // A game whose tutorial is finished and one still at position 1 must open alike.
  for (int tutorialpos : {game::StationSceneStart::kTutorialEnd, 1}) {
    SCOPED_TRACE("tutorialpos " + std::to_string(tutorialpos));
    // In the second round this is the status of the game just reloaded, so the file is rewritten
    // from a running game each time.
    status().tutorialpos = tutorialpos;
    ASSERT_TRUE(status().saveParam());
    quit();
    launch();
    frames(30);
    EXPECT_EQ(path, (Path{"boot", "FadeBlack 0.25 -> station start", "station start"}));
    EXPECT_EQ(status().money, 4321);
    EXPECT_EQ(language(), "en");
  }
}

TEST_F(BootFlowTest, ASceneAskedForOpensAfterTheBootOverTheSceneItWouldOpen) {
  game::StartScene::setSceneAfterBoot("game::SplashScene");
  launch();
  frames(90);
  // The transition is the one the scene beneath would have had: JumpZoom 1 as for the languages,
  // and further down FadeBlack 0.25 as for the station.
  EXPECT_EQ(path, (Path{"boot", "JumpZoom 1 -> logo", "logo"}));
  // The boot's work is done: the managers and the master data are there for the scene.
  ASSERT_NE(game::DataManager::getReference(), nullptr);
  EXPECT_FALSE(game::DataManager::getReference()->getMessage("BG_踏切").empty());
  // Going back succeeds because the boot also left the scene it would have opened; without a save
  // that is the language screen.
  ASSERT_TRUE(gc::SceneManager::getReference()->backScene());
  frames(90);
  EXPECT_EQ(path.back(), "languages");

  // With a game saved, the station is the scene beneath.
  game::StartScene::setSceneAfterBoot("");
  // A plain start first, to leave a saved game in the folder for the start after it.
  game::StationSceneStart::setTutorialSkip(true);
  game::LanguageSelectScene::setPreAnswer("en");
  quit();
  launch();
  frames(120);
  ASSERT_EQ(path.back(), "station start");
  // Set before quit() and still there at the next launch, since it is static.
  game::StartScene::setSceneAfterBoot("game::SplashScene");
  quit();
  launch();
  frames(30);
  EXPECT_EQ(path, (Path{"boot", "FadeBlack 0.25 -> logo", "logo"}));
  ASSERT_TRUE(gc::SceneManager::getReference()->backScene());
  frames(30);
  EXPECT_EQ(path.back(), "station start");
}

TEST_F(BootFlowTest, MissingAssetsAndABrokenSaveAreNamedAndTheStationStillOpens) {
  const std::string empty = stationtest::writableDir() + "no-assets";
  fs::create_directories(empty);
  setAssets(empty);
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // launch reads it.
  std::ofstream(stationtest::writableDir() + "hrut.sys") << "\x01\x02not a save\xff";
  game::LanguageSelectScene::setPreAnswer("ja");
  // SetUp lets only errors through; the level is lowered so that every message about a file
  // reaches the captured output.
  engine::setLogLevel(engine::LogLevel::Info);
  testing::internal::CaptureStderr();
  launch();
  frames(120);
  // Capturing ends before the checks, so their own failure messages are not swallowed.
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(path.back(), "station start");
  for (const char* name : {"model/model.xml", "model/model_2023_02.xml", "model/shader.xml",
                           "data/txt_data.bin", "data/trophy.bin", "hrut.sys"})
    EXPECT_NE(said.find(name), std::string::npos) << name << " not named in:\n" << said;
}

}  // namespace
