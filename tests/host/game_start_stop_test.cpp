// The game's start and stop in a real window, wired the way the host's main() wires them.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <thread>

#include "engine/app/Application.h"
#include "engine/app/View.h"
#include "engine/base/Log.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/platform/JavaBridge.h"
#include "engine/scene/Director.h"
#include "game/scene/GameApplication.h"
#include "gc/SystemMessage.h"
#include "host/DesktopBridge.h"
#include "host/SdlWindowView.h"
#include "platform/BaseUrl.h"
#include "support/ZulFixture.h"
#include "zul/Singleton.h"
#include "zul/System.h"

namespace {

enum class Quit { ThroughTheWindow, ExitFromAnotherThread, EndOfFrames, Asked };

/// Counts the trips to the background: the quit's save goes through the same handler.
class BackgroundCounter : public gc::SystemMessage {
 public:
  BackgroundCounter() { registMessage<BackgroundCounter, gc::sysBackground>(); }
  void message(gc::sysBackground&) { ++heard; }
  int heard = 0;
};

class GameStartStopTest : public stationtest::ZulTest {
 protected:
  void SetUp() override {
    ZulTest::SetUp();
    engine::setLogLevel(engine::LogLevel::Error);
    director().reset();
    m_savedBaseUrl = BASE_URL;
  }
  void TearDown() override {
    director().reset();
    engine::View::setWindowFactory(nullptr);
    engine::JavaBridge::instance().setNativeEntry(
        engine::JavaBridge::kExitEntry,
        [](const std::vector<engine::JavaValue>&) { std::exit(0); });
    engine::MainThreadQueue::instance().clear();
    BASE_URL = m_savedBaseUrl;
    engine::setLogLevel(engine::LogLevel::Info);
    ZulTest::TearDown();
  }
  static engine::Director& director() { return engine::Director::instance(); }

  /// Runs the game in a window until it quits the given way after its third frame; the number
  /// of frames run. The quit goes through the background save once.
  uint64_t runUntil(Quit quit) {
    const host::DesktopBridge platform{host::DesktopBridgeConfig{}};
    engine::JavaBridge::instance().setNativeEntry(
        engine::JavaBridge::kExitEntry, [](const std::vector<engine::JavaValue>&) {
          if (engine::View* view = engine::Director::instance().getView()) view->close();
        });
    engine::View::setWindowFactory([&platform](const std::string& title) -> engine::View* {
      host::SdlWindowView* view = host::SdlWindowView::create(title, 160, 90);
      if (view) view->setCloseHandler([&platform] { platform.requestExit(); });
      return view;
    });
    game::GameApplication app;

    int token = 0;
    std::optional<BackgroundCounter> background;  // made after the launch, which empties channels
    director().getScheduler().schedule(
        [&](float) {
          if (!background) background.emplace();
          if (director().getTotalFrames() != 2) return;
          if (quit == Quit::ThroughTheWindow) {
            SDL_Event e{};
            e.type = SDL_QUIT;
            SDL_PushEvent(&e);
          } else if (quit == Quit::ExitFromAnotherThread) {
            std::thread([&platform] { platform.requestExit(); }).join();
          } else if (quit == Quit::Asked) {
            // What the host's SIGTERM and SIGINT handlers do.
            std::thread([] { engine::Application::requestQuit(); }).join();
          }
        },
        &token, "test.quit", 0.0f, engine::Scheduler::REPEAT_FOREVER, 0.0f, false);
    EXPECT_EQ(app.run(quit == Quit::EndOfFrames ? 3 : 100), 0);
    EXPECT_EQ(background ? background->heard : -1, 1);
    EXPECT_FALSE(director().getView()->isHeadless());
    // The desktop reports a current build level: the server address keeps its scheme.
    EXPECT_EQ(zul::System::m_AppInfoMap["vadu_buildSDK"], host::DesktopBridge::kBuildLevel);
    EXPECT_EQ(BASE_URL, m_savedBaseUrl);
    const uint64_t frames = director().getTotalFrames();
    director().getScheduler().unscheduleAllForTarget(&token);
    director().reset();
    engine::View::setWindowFactory(nullptr);
    zul::DestroyAllSingletons();  // the next run launches anew
    return frames;
  }

 private:
  std::string m_savedBaseUrl;
};

TEST_F(GameStartStopTest, QuitsCleanlyEachWayAfterThreeFrames) {
  EXPECT_EQ(runUntil(Quit::EndOfFrames), 3u);
  // Asked during the third frame, the quit lands at its end or with the next poll.
  EXPECT_LE(runUntil(Quit::ThroughTheWindow), 4u);
  EXPECT_LE(runUntil(Quit::ExitFromAnotherThread), 4u);
  EXPECT_LE(runUntil(Quit::Asked), 4u);
}

}  // namespace
