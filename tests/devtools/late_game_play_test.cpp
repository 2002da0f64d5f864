/// @file The late game played through by touches on the real game, drawn for real at 1280 x 720
/// with the clock stopped at noon: the flag editor opens the depot, a train is painted with a
/// newly made colour, the ending runs from the debug panel, a second and a third station are
/// bought and the player switches between them; after a restart all of it is still there.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "devtools/uiDebugPanelImp.h"
#include "devtools/uiNetSaveDebugImp.h"
#include "engine/base/Log.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/render/gles2/Gles2Fixture.h"
#include "engine/render/gles2/GoldenImage.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "engine/ui/TextField.h"
#include "game/data/DataManager.h"
#include "game/data/GameStatus.h"
#include "game/dlg/dlgBase.h"
#include "game/dlg/dlgYesNoImp.h"
#include "game/event/Ending01.h"
#include "game/event/uiTalkEventImp.h"
#include "game/scene/GameApplication.h"
#include "game/scene/GameManager.h"
#include "game/scene/GameMessage.h"
#include "game/scene/LanguageSelectScene.h"
#include "game/scene/StationScene.h"
#include "game/scene/StationSceneStart.h"
#include "game/scene/VehicleBaseScene.h"
#include "gc/AudioManager.h"
#include "gc/SceneManager.h"
#include "support/StationTest.h"
#include "support/TutorialScript.h"
#include "util/WidgetUtil.h"
#include "zul/CoreInit.h"
#include "zul/MessageSender.h"
#include "zul/Singleton.h"

namespace {

using Script = stationtest::TutorialScript;

// The parameter is the language the game is played in. It is read at launch, where it answers the
// language question, and again where a test picks its names or its picture.
class LateGamePlayTest : public enginetest::Gles2Test,
                         public testing::WithParamInterface<const char*> {
 protected:
  int surfaceWidth() const override { return 1280; }
  int surfaceHeight() const override { return 720; }

  void SetUp() override {
    Gles2Test::SetUp();
    engine::setLogLevel(engine::LogLevel::Error);
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    // Must be set before launch(), which already runs the game as far as the station.
    game::StationSceneStart::setTutorialSkip(true);
    launch();
  }
  void TearDown() override {
    quit();
    game::StationSceneStart::setTutorialSkip(false);
    engine::setLogLevel(engine::LogLevel::Info);
    Gles2Test::TearDown();
  }

  void launch() {
    // Each launch starts from fresh singletons, so whatever a test finds after restart() has been
    // read back from disk and is not left over in memory.
    zul::DestroyAllSingletons();
    zul::CoreInit();
    engine::FileUtils::instance().setAssetRoots(
        {stationtest::sourceDir() + "/assets", std::string(STATION_BINARY_DIR) + "/assets"});
    // The answer has to be in place before the app starts, or the game would stand at the language
    // question and no station would come.
    ASSERT_TRUE(game::LanguageSelectScene::setPreAnswer(GetParam()));
    app = std::make_unique<game::GameApplication>();
    ASSERT_TRUE(app->onLaunchFinished());
    waitForStation(nullptr);
  }
  void quit() {
    // The order matters: the scenes go first, then the calls still queued for the main thread,
    // then the app, and last the singletons that all of these may use.
    director().reset();
    engine::MainThreadQueue::instance().clear();
    app.reset();
    zul::DestroyAllSingletons();
    zul::CoreInit();
    game::LanguageSelectScene::setPreAnswer("");
    engine::FileUtils::instance().setAssetRoots({});
  }
  /// The game ended as a player ends it (the window closed), and started again on the same
  /// writable folder.
  void restart() {
    // The app is told of the end while its data still exists; quit() below tears everything down.
    app->onQuit();
    const engine::RefPtr<engine::ViewArea> screen(view);  // the director lets its view go
    quit();
    // quit() has reset the director, so it needs the view again before the game can draw.
    director().setView(view);
    launch();
  }

  static game::StationScene* station() {
    return dynamic_cast<game::StationScene*>(director().getRunningScene());
  }
  static void waitForStation(game::StationScene* old) {
    // With nullptr any station ends the wait; with the old station it goes on until another one is
    // running. The old pointer is only compared, never followed, as its scene may be gone by then.
    for (int i = 0; i < 900 && (!station() || station() == old); ++i) frame();
    ASSERT_NE(station(), nullptr);
    for (int i = 0; i < 40; ++i) frame();
    noon();
  }
  static void noon() {
    // The clock is stopped before it is set, so it stays at 12 in the frames that follow and the
    // light is the same in each picture.
    send(game::msgTimeStop());
    send(game::msgTimeSet(12.0f));
    for (int i = 0; i < 5; ++i) frame();
  }
  template <class Msg>
  static void send(Msg msg) {
    call::MessageSender<game::GameMessage>::instance().sendAllDirect(msg);
  }
  static game::GameStatus& status() { return *game::DataManager::getReference()->gameData(); }
  static engine::Node* ui() { return game::GameManager::getReference()->getUINode(); }
  /// Game time in coarse steps: every wait counts seconds, not frames.
  static void run(float seconds) {
    // The small margin takes up the rounding of the summed 0.1 steps. Without it a sum just short
    // of the goal would add a frame: run(0.5f) is meant to be five frames.
    for (float t = 0; t < seconds - 1e-4f; t += 0.1f) frame(0.1f);
  }
  static engine::Node* named(const std::string& name) {
    // The game's UI node is searched first, then whatever Script::find reaches.
    engine::Node* at = util::findChildByName(ui(), name, true);
    return at ? at : Script::find(name);
  }
  static engine::Node* named(engine::Node* in, const std::string& name) {
    // A missing parent gives nullptr, so nested lookups can be written in one line and the failure
    // surfaces in tap().
    return in ? util::findChildByName(in, name, true) : nullptr;
  }
  static engine::ui::Button* titled(engine::Node* parent, const std::string& title) {
    // Looks at direct children only, not deeper. Of several buttons with the same title the first
    // is returned.
    if (parent)
      for (engine::Node* child : parent->getChildren())
        if (auto* b = dynamic_cast<engine::ui::Button*>(child); b && b->getTitleText() == title)
          return b;
    return nullptr;
  }
  // The result says only that there was something to tap, not that the tap had an effect. No time
  // is run afterwards; callers add their own wait.
  bool tap(engine::Node* node, const std::string& what) {
    if (!node) {
      ADD_FAILURE() << "nothing to tap for " << what;
      return false;
    }
    hands.tap(Script::middle(node));
    return true;
  }
  /// Taps every talk that comes up through to its end.
  void talkThrough(float seconds = 2.0f) {
    // The time counts quiet seconds: each talk sets it back, so the loop ends only after about the
    // given time with no talk on screen, and talks that follow one another are all caught.
    for (float t = 0; t < seconds; t += 0.1f) {
      if (Script::onScreen<game::uiTalkEventImp>()) {
        ASSERT_TRUE(hands.talk("late game"));
        t = 0;
      } else {
        frame(0.1f);
      }
    }
  }
  /// Taps the OK of the box on top, which must be there.
  void ok(const std::string& what) {
    auto* box = Script::onScreen<game::dlgOkImp>();
    // An ASSERT here leaves only this helper, not the test that called it.
    ASSERT_NE(box, nullptr) << what;
    ASSERT_TRUE(tap(named(box, "BT_OK"), what));
    run(1.0f);
  }
  /// The screen compared with its picture, in German, whose texts are the longest.
  void golden(const std::string& name) {
    // In other languages the call does nothing, so the Japanese run needs no pictures of its own.
    if (std::string(GetParam()) != "de") return;
    EXPECT_TRUE(enginetest::matchesGolden(name + "_de", drawFrame(), 8, 2000));
  }

  std::unique_ptr<game::GameApplication> app;
  Script hands;
};

TEST_P(LateGamePlayTest, TheDepotAndAPaintedTrainSurviveARestart) {
  // The flag editor, from the debug panel.
  ASSERT_TRUE(game::devtools::openDebugPanel());
  run(0.5f);
  engine::Node* panel = Script::onScreen<game::uiDebugPanelImp>();
  ASSERT_NE(panel, nullptr);
  // The debug tools' buttons are found by their Japanese titles in both language runs.
  ASSERT_TRUE(tap(titled(panel, "フラグ"), "the flag editor"));
  run(0.5f);
  engine::Node* flags = Script::onScreen<game::uiNetSaveDebugImp>();
  ASSERT_NE(flags, nullptr);
  ASSERT_TRUE(tap(titled(flags, "コマチ登場済み"), "コマチ登場済み"));
  EXPECT_GT(status().getSystemflag("コマチ"), 0);
  ASSERT_TRUE(tap(titled(flags, "戻る"), "the flag editor's way back"));
  run(0.5f);

  // The company screen and the depot.
  ASSERT_TRUE(tap(named("BT_COMPANY"), "the company button"));
  run(1.5f);
  talkThrough();
  ok("the ranking notice");
  ASSERT_TRUE(tap(named("BT_ST_TRAIN"), "the depot button"));
  // At most 600 frames of 0.05 s, 30 s of game time, for the depot to load.
  for (int i = 0; i < 600 && !dynamic_cast<game::VehicleBaseScene*>(Script::scene()); ++i)
    frame(0.05f);
  ASSERT_NE(dynamic_cast<game::VehicleBaseScene*>(Script::scene()), nullptr);
  run(3.0f);
  talkThrough();

  // The paint menus: a standard colour on the first part.
  status().money += 100000;
  // The money added just above keeps the purchases below from failing for want of funds.
  ASSERT_TRUE(tap(named("BT_PAINT"), "the paint button"));
  run(1.5f);
  talkThrough();
  engine::Node* parts = named("uiPaintPartSelect");
  ASSERT_TRUE(tap(named(parts, "BT_ITEM"), "the first part"));
  run(1.5f);
  talkThrough();
  golden("depot_standard_colours");
  engine::Node* colours = named("uiPaintColorSelect");
  auto* list = dynamic_cast<engine::ui::ListView*>(named(colours, "LS_ITEM"));
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->getItems().size(), 8u) << "the standard colours";
  ASSERT_TRUE(tap(named(list->getItems()[2], "BT_ITEM"), "the third standard colour"));
  run(0.5f);
  // The colour is applied by the tap itself; no confirmation follows.
  EXPECT_EQ(status().getTrainColorB()[0], engine::Color3B(0, 187, 0));

  // A new colour made in the second palette, then painted on the first part.
  ASSERT_TRUE(tap(named(colours, "CB_TAB2"), "the second palette"));
  run(0.5f);
  // The list object stays the same when the palette changes and only its rows are replaced, so the
  // pointer is kept but the items are asked for anew.
  ASSERT_TRUE(tap(named(list->getItems()[0], "BT_ITEM"), "the new-colour row"));
  run(1.5f);
  talkThrough();
  golden("depot_colour_make");
  engine::Node* make = named("dlgTrainColorMake");
  ASSERT_TRUE(tap(named(make, "BT_COLOR_RAND"), "the random colour"));
  run(6.0f);
  engine::Node* got = named("dlgTrainGetColor");
  ASSERT_TRUE(tap(named(got, "BT_ITEM"), "the first slot"));
  run(0.5f);
  ASSERT_TRUE(tap(named(got, "BT_X"), "the new colour's close"));
  run(1.0f);
  ASSERT_TRUE(tap(named(make, "BT_X"), "the colour development's close"));
  run(1.0f);
  // Palette 1, slot 0 is the first slot of the second palette. The random colour is not known
  // beforehand, so it is copied here and compared with this copy, also after the restart.
  const engine::Color4B made = status().getPaletteColor(1, 0);
  ASSERT_EQ(made.a, 255);
  ASSERT_EQ(list->getItems().size(), 2u) << "the new-colour row and the new colour";
  ASSERT_TRUE(tap(named(list->getItems()[1], "BT_ITEM"), "the new colour"));
  run(0.5f);
  // Train colours have no alpha, so the palette colour is reduced to its three channels for the
  // comparison.
  const engine::Color3B painted(made.r, made.g, made.b);
  EXPECT_EQ(status().getTrainColorB()[0], painted);
  ASSERT_TRUE(tap(named(colours, "BT_RETURN"), "the colour menu's way back"));
  run(1.0f);
  ASSERT_TRUE(tap(named(parts, "BT_RETURN"), "the part menu's way back"));
  run(1.0f);
  ASSERT_TRUE(tap(named("BT_RETURN"), "the depot's way back"));
  // No old station is needed here: the running scene is the depot, so station() stays null until
  // the player is back.
  waitForStation(nullptr);

  restart();
  EXPECT_GT(status().getSystemflag("コマチ"), 0);
  EXPECT_EQ(status().getPaletteColor(1, 0), made);
  EXPECT_EQ(status().getTrainColorB()[0], painted);
}

TEST_P(LateGamePlayTest, TheEndingFromTheDebugPanelReturnsToTheStationAndTheDayIsKept) {
  // Copied before anything moves the clock; both checks below count from it.
  const std::int64_t day = status().day;
  ASSERT_TRUE(game::devtools::openDebugPanel());
  run(0.5f);
  engine::Node* panel = Script::onScreen<game::uiDebugPanelImp>();
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(tap(titled(panel, "エンディング"), "the ending"));
  ASSERT_TRUE(tap(titled(panel, "24:00"), "the day's end"));
  run(0.5f);
  ASSERT_TRUE(tap(titled(panel, "戻る"), "the debug panel's way back"));
  run(0.5f);
  // waitForStation() left the clock stopped, and with it stopped the day would never end.
  send(game::msgTimeStart());  // the player's clock runs on into the next day
  game::Ending01* ending = nullptr;
  for (float t = 0; t < 300.0f && !ending; t += 0.1f) {
    // Talks and the day's result wait for a tap, so both are dealt with as they come until the
    // ending's scene runs, for at most 300 s of game time.
    if (Script::onScreen<game::uiTalkEventImp>()) {
      ASSERT_TRUE(hands.talk("a talk before the ending"));
    } else if (engine::Node* result = named("dlgResult")) {
      run(3.0f);
      ASSERT_TRUE(tap(named(result, "IM_WINDOW"), "the day's result"));
      run(1.0f);
    }
    frame(0.1f);
    ending = dynamic_cast<game::Ending01*>(Script::scene());
  }
  ASSERT_NE(ending, nullptr);
  bool musicOver = false;
  game::StationScene* back = nullptr;
  for (float t = 0; t < 600.0f && !back; t += 0.25f) {
    frame(0.25f);
    // The music plays in real time beside the game's coarse steps: once the staff credits are
    // on, it stands as over, so the ending goes on when they have run.
    if (!musicOver && ending->isAction<game::Ending01::ACT_SCENE5>()) {
      gc::AudioManager::getReference()->stopMusic();
      // The flag makes the stop happen once and also ends the use of the ending pointer, whose
      // scene may be gone later in the loop.
      musicOver = true;
    }
    back = station();
  }
  ASSERT_NE(back, nullptr);
  waitForStation(nullptr);
  // Exactly one day on: neither the jump to 24:00 nor the way back from the ending may count a
  // second one.
  EXPECT_EQ(status().day, day + 1);

  restart();
  EXPECT_EQ(status().day, day + 1);
}

TEST_P(LateGamePlayTest, ThreeStationsBoughtAndSwitchedSurviveARestart) {
  status().money += 1000000;
  // The names are typed in the language of the run, so Japanese and Latin text both pass through
  // input and saving.
  const std::string names[] = {std::string(GetParam()) == "ja" ? "やまのうえ駅" : "Bahnhof am Berg",
                               std::string(GetParam()) == "ja" ? "うみべ駅" : "Bahnhof am Meer"};
  const char* terrains[] = {"CB_MOUNTAIN", "CB_SEA"};
  const char* sizes[] = {"CB_M", "CB_L"};
  for (int n = 0; n < 2; ++n) {
    SCOPED_TRACE(n);
    ASSERT_TRUE(tap(named("BT_STATION_CHANGE"), "the station list button"));
    run(1.5f);
    engine::Node* row = named(named("uiStationSelect"), "UINewStation");
    ASSERT_TRUE(tap(named(row, "BT_ST_NAME"), "the new-station row"));
    run(1.5f);
    engine::Node* create = named("dlgStationCreate");
    ASSERT_NE(create, nullptr);
    ASSERT_TRUE(tap(named(create, "BT_CHANGE"), "the name button"));
    run(0.5f);
    // Tapping the name must give a text field the focus, as the text is typed into whichever field
    // holds it.
    ASSERT_NE(engine::ui::TextField::getFocused(), nullptr);
    engine::ui::TextField::getFocused()->insertText(names[n]);
    engine::ui::TextField::getFocused()->keyboardReturn();
    run(0.5f);
    ASSERT_TRUE(tap(named(create, terrains[n]), "a terrain"));
    ASSERT_TRUE(tap(named(create, sizes[n]), "a size"));
    run(0.5f);
    ASSERT_TRUE(tap(named(create, "BT_BUY"), "the buy button"));
    run(1.0f);
    // Taken before ok(), because closing the notice starts the change of station and ok() itself
    // runs a second of frames.
    game::StationScene* old = station();
    ok("the bought notice");
    waitForStation(old);
    talkThrough();
    // Stations are numbered from 0 and the first one was there already, so the first purchase
    // becomes station 1 and the second station 2.
    EXPECT_EQ(status().nowstation, n + 1);
    EXPECT_EQ(status().getNowStation().name, names[n]);
  }
  // Back to the first station by its row in the list.
  ASSERT_TRUE(tap(named("BT_STATION_CHANGE"), "the station list button"));
  run(1.5f);
  auto* list = dynamic_cast<engine::ui::ListView*>(named(named("uiStationSelect"), "LS_ITEM"));
  ASSERT_NE(list, nullptr);
  // The rows follow the order of the stations, with the new-station row as the fourth; the tap
  // below relies on index 0 being the first station.
  ASSERT_EQ(list->getItems().size(), 4u) << "three stations and the new-station row";
  game::StationScene* old = station();
  ASSERT_TRUE(tap(named(list->getItems()[0], "BT_ST_NAME"), "the first station"));
  waitForStation(old);
  EXPECT_EQ(status().nowstation, 0);

  restart();
  // An ASSERT, because the checks below index the list up to 2.
  ASSERT_EQ(status().stationList.size(), 3u);
  EXPECT_EQ(status().nowstation, 0);
  EXPECT_EQ(status().stationList[1].name, names[0]);
  EXPECT_EQ(status().stationList[2].name, names[1]);
  // The second purchase was made with CB_L, so its size has to come back as L.
  EXPECT_EQ(status().stationList[2].homeSize, 'L');
}

// Each of the three tests runs once per language, six runs in all.
INSTANTIATE_TEST_SUITE_P(Languages, LateGamePlayTest, testing::Values("ja", "de"));

}  // namespace
