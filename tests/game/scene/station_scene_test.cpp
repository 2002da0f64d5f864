/*
 * Checks the station scene and the start scene that leads into it: where the camera looks, what
 * the start does to the saved game, the order in which the parts are built, when the clock runs,
 * and the drawing state left behind. Scenes are made through the registry by name and brought in
 * either directly or under a fade, then stepped in frames of a sixtieth of a second. A listener on
 * the game's message channel notes what the scene sends and in which frame.
 */
#include "game/scene/StationScene.h"

#include <gtest/gtest.h>

#include <cstdarg>
#include <string>
#include <vector>

#include "SceneFakes.h"
#include "engine/base/Log.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/render/GL.h"
#include "engine/scene/TransitionScene.h"
#include "game/StationObjectFixture.h"
#include "game/event/plugOpeningImp.h"
#include "game/plug/plugBase.h"
#include "game/scene/GameMessage.h"
#include "game/scene/StationSceneStart.h"
#include "gc/CallRegistry.h"
#include "zul/ClassRegistry.h"
#include "zul/StaticInit.h"

namespace {

using engine::Vec3;

// At this step a fade of 0.25 seconds takes 15 frames, the number that the clock test counts on.
constexpr float kDt = 1.0f / 60.0f;

/// Writes down the clock and weather messages with the frame they came in.
class ClockHearer : public game::GameMessage {
 public:
  ClockHearer() {
    registMessage<ClockHearer, game::msgTimeStart>();
    registMessage<ClockHearer, game::msgTimeStop>();
    registMessage<ClockHearer, game::msgChangeWeather>();
  }
  void message(game::msgTimeStart&) { heard.push_back("start " + frame()); }
  void message(game::msgTimeStop&) { heard.push_back("stop " + frame()); }
  void message(game::msgChangeWeather& msg) {
    heard.push_back("weather " + std::to_string(msg.weather));
    // Called while the scene is still sending, which lets a test look at the scene as it is at
    // that moment.
    if (onWeather) onWeather();
  }
  // Taken from the director's running total, so a test can note the total before a change and work
  // out the frame to expect.
  static std::string frame() {
    return std::to_string(engine::Director::instance().getTotalFrames());
  }
  std::vector<std::string> heard;
  std::function<void()> onWeather;
};

/// A plug-in that counts its steps.
class plugStepCounter : public game::plugBase {
 public:
  // The registry builds plug-ins from a variable argument list; this one needs nothing from it.
  explicit plugStepCounter(va_list) {}
  void onExecute(float) override { ++steps; }
  int steps = 0;
};

// Enters the counter in the registry when the program starts, so that a test can make it by name
// as the game makes its own plug-ins.
const zul::StaticInit s_init([] {
  zul::EntryArgClass<game::plugBase, plugStepCounter>("game::plugBase", "testStepCounter");
});

class StationSceneTest : public stationtest::StationObjectTest {
 protected:
  void SetUp() override {
    StationObjectTest::SetUp();
    engine::setLogLevel(engine::LogLevel::Error);
    system = new scenetest::FakeSystemManager();
    // The two sizes differ so that the camera's position tells which station is current.
    game::STATION small;
    small.homeNum = 7;
    game::STATION large;
    large.homeNum = 25;
    status->stationList = {small, large};
  }
  void TearDown() override {
    // The HUD asks for the news version as it opens; with no server that request fails at the
    // next drain and only then lets go of itself.
    engine::MainThreadQueue::instance().drain();
    // The skip setting is static and would otherwise reach the tests that follow.
    game::StationSceneStart::setTutorialSkip(false);
    engine::setLogLevel(engine::LogLevel::Info);
    StationObjectTest::TearDown();
  }

  template <class T = game::StationScene>
  T* make(const char* name = "game::StationScene") {
    // Gives null both for a name the registry does not know and for a scene of another type.
    return dynamic_cast<T*>(gc::NewCall<gc::SceneBase>(name));
  }
  /// Brings the scene in over a 0.25-second fade, as the game does.
  void fadeTo(engine::Scene* next) {
    director().replaceScene(
        engine::TransitionScene::create(engine::TransitionKind::FadeBlack, 0.25f, next));
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) frame(kDt);
  }

  scenetest::FakeSystemManager* system = nullptr;  // the singletons' teardown deletes it
};

TEST_F(StationSceneTest, CameraLooksAtTheMiddleOfTheCurrentStation) {
  status->nowstation = 0;
  make();
  // The look point is 2.5 for each unit of homeNum: 7 gives 17.5, and 25 below gives 62.5.
  EXPECT_EQ(cameras->getLookPos(), Vec3(17.5f, 0.0f, -2.5f));
  status->nowstation = 1;
  make();
  EXPECT_EQ(cameras->getLookPos(), Vec3(62.5f, 0.0f, -2.5f));
}

// Each case starts on the second station with a given tutorial position, then checks which save
// calls the start scene made and what it left behind.
TEST_F(StationSceneTest, StartChecksNewGameCrashRecoveryAndTutorial) {
  struct Case {
    const char* what;
    bool startComplete;
    int tutorialpos;
    bool skip;
    std::vector<std::string> saveCalls;
    int tutorialAfter;
    bool opening;
    int stationAfter;
  };
  // Position 0 means a new game, so loading is followed by clearing and saving, while 5 only
  // loads. Skipping sets either to 99, and then no opening is shown. A start that was not
  // completed falls back to station 0 and leaves the position alone.
  const Case cases[] = {
      {"first start", true, 0, false, {"gameLoad", "gameClear", "gameSave"}, 0, true, 1},
      {"tutorial under way", true, 5, false, {"gameLoad"}, 5, true, 1},
      {"tutorial skipped at a first start",
       true,
       0,
       true,
       {"gameLoad", "gameClear", "gameSave"},
       99,
       false,
       1},
      {"tutorial skipped later", true, 5, true, {"gameLoad"}, 99, false, 1},
      {"last start broke off", false, 120, false, {"gameLoad"}, 120, false, 0},
  };
  // The stations get different types, so a type left over from the station before would be
  // noticed.
  std::vector<game::SYS_STATIONTYPE> types(2);
  types[0].id = "first";
  types[1].id = "second";
  status->stationList[0].stationTypeID = "first";
  status->stationList[1].stationTypeID = "second";
  game::GameStatus::MasterData master;
  master.stationType = [&](const std::string& id) -> const game::SYS_STATIONTYPE* {
    for (const game::SYS_STATIONTYPE& type : types)
      if (type.id == id) return &type;
    return nullptr;
  };
  status->setMasterData(master);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Puts the second station back for each case; the fallback to station 0 is then a visible
    // change.
    status->changeStation(1, false);
    status->tutorialpos = c.tutorialpos;
    data->saveCalls.clear();
    system->startComplete = c.startComplete;
    game::StationSceneStart::setTutorialSkip(c.skip);
    engine::setLogLevel(engine::LogLevel::Info);
    testing::internal::CaptureStderr();
    game::StationSceneStart* start = make<game::StationSceneStart>("game::StationSceneStart");
    testing::internal::GetCapturedStderr();
    engine::setLogLevel(engine::LogLevel::Error);

    EXPECT_EQ(data->saveCalls, c.saveCalls);
    EXPECT_EQ(status->tutorialpos, c.tutorialAfter);
    EXPECT_EQ(status->nowstation, c.stationAfter);
    // The station's type follows it at once, not at the next day change.
    ASSERT_NE(status->getNowSysStationType(), nullptr);
    EXPECT_EQ(status->getNowSysStationType()->id, status->getNowStation().stationTypeID);
    bool opening = false;
    // The opening is recognised by its type among the scene's direct children.
    for (engine::Node* child : start->getChildren())
      opening = opening || dynamic_cast<game::plugOpeningImp*>(child) != nullptr;
    EXPECT_EQ(opening, c.opening);
    // Aimed at the station the checks left current, not at the one before them.
    EXPECT_EQ(cameras->getLookPos().x, status->getNowStation().homeNum * 2.5f);
  }
  // The lookup above refers to the local list of types, so it must be taken out before that list
  // goes.
  status->setMasterData({});
}

TEST_F(StationSceneTest, EntryMakesPluginsThenPanelsAndThenTellsTheSavedWeather) {
  status->weather = 1;
  game::StationScene* station = make();
  ClockHearer hearer;
  size_t childrenAtWeather = 0;
  // Notes how many children exist when the weather arrives. If it equals the count at the end,
  // nothing was added after the message.
  hearer.onWeather = [&] { childrenAtWeather = station->getChildrenCount(); };
  // The names looked for below are logged at the Info level, which the fixture normally silences.
  engine::setLogLevel(engine::LogLevel::Info);
  testing::internal::CaptureStderr();
  fadeTo(station);
  frame(kDt);
  const std::string said = testing::internal::GetCapturedStderr();

  // One frame in, the fade is still running, so the weather has been told but the clock has not
  // started.
  EXPECT_EQ(hearer.heard, std::vector<std::string>{"weather 1"});
  EXPECT_EQ(childrenAtWeather, station->getChildrenCount());
  // Those not built yet are named, in the order they are made.
  std::vector<std::string> order(std::begin(game::StationScene::kPlugins),
                                 std::end(game::StationScene::kPlugins));
  order.insert(order.end(), std::begin(game::StationScene::kPanels),
               std::end(game::StationScene::kPanels));
  size_t last = 0;
  for (const std::string& name : order) {
    // The quotes are part of the search, so a name is not found inside a longer one.
    const size_t at = said.find("\"" + name + "\"");
    // A name missing from the log says nothing about order and is skipped; the rest must appear at
    // growing positions.
    if (at == std::string::npos) continue;
    EXPECT_GE(at, last) << name << " out of order in: " << said;
    last = at;
  }
  EXPECT_EQ(said.find("\"plugScene\""), std::string::npos) << said;
}

TEST_F(StationSceneTest, ClockRunsBetweenTheTransitionsAndNothingStepsOnTheWayOut) {
  game::StationScene* station = make();
  // The scene travels through a variable argument list, which converts no pointers, so the cast
  // fixes the type that is handed over.
  auto* counter = static_cast<plugStepCounter*>(
      zul::NewArgClass<game::plugBase>("testStepCounter", static_cast<engine::Scene*>(station)));
  station->addChild(counter);
  ClockHearer hearer;
  const uint64_t in = director().getTotalFrames();
  fadeTo(station);
  frames(30);
  // The fade lasts 15 frames; the clock starts as it ends, once.
  ASSERT_EQ(hearer.heard.size(), 2u);
  EXPECT_EQ(hearer.heard[0], "weather 0");
  // The fade's 0.25 seconds at 60 frames a second make 15 frames, counted from the total noted
  // before it began.
  EXPECT_EQ(hearer.heard[1], "start " + std::to_string(in + 15));
  EXPECT_GT(counter->steps, 0);

  hearer.heard.clear();
  const uint64_t out = director().getTotalFrames();
  fadeTo(engine::Scene::create());
  // One frame is enough for the stop message, which carries the total noted just before the change
  // was asked for.
  frame(kDt);  // its update runs before the change starts
  EXPECT_EQ(hearer.heard, std::vector<std::string>{"stop " + std::to_string(out)});
  const int stepsAtExit = counter->steps;
  // With the frame above this makes 11 of the fade's 15, so the station is still held by the
  // transition and the counter can still be read.
  frames(10);
  EXPECT_EQ(counter->steps, stepsAtExit);
  EXPECT_TRUE(director().getScheduler().isTargetPaused(station));
}

// The scene sets up the stencil for its own drawing, and GL state lasts from frame to frame, so
// whatever it leaves on would affect later drawing.
TEST_F(StationSceneTest, StencilCommandsBracketEveryFrameAndLeaveTheStencilTestOff) {
  director().replaceScene(make());
  frames(2);
  // The first frames are dropped, so that the calls looked at come from a settled frame.
  gl().clearCalls();
  frame(kDt);
  // Only custom commands are gathered, in the order the backend ran them.
  std::vector<float> orders;
  for (const auto& record : backend().getRecords())
    if (record.kind == engine::NullRenderBackend::Record::Kind::Custom)
      orders.push_back(record.globalZOrder);
  ASSERT_FALSE(orders.empty());
  // Taken in pairs: a start must be followed by its end before the next start.
  for (size_t i = 0; i + 1 < orders.size(); i += 2) {
    EXPECT_EQ(orders[i], game::StationScene::kStencilStartOrder);
    EXPECT_EQ(orders[i + 1], game::StationScene::kStencilEndOrder);
  }
  // Read after the frame is over: back faces culled, depth and all eight stencil bits writable,
  // and the stencil test off.
  const auto& state = gl().state();
  EXPECT_FALSE(state.isEnabled(engine::gl::STENCIL_TEST));
  EXPECT_TRUE(state.isEnabled(engine::gl::CULL_FACE));
  EXPECT_EQ(state.cullFace, engine::gl::BACK);
  EXPECT_TRUE(state.depthMask);
  EXPECT_EQ(state.stencilWriteMask, 0xFFu);
  EXPECT_EQ(state.stencilFunc, engine::gl::ALWAYS);
}

}  // namespace
