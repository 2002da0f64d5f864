/*
 * Drives a GameApplication through launch, lifecycle reports, file drops and replacement, with a
 * NullView of a chosen size standing in for the window. Launching writes to process-wide state
 * (the director, BASE_URL, the figures in zul::System), so the fixture resets or restores it
 * around each of its tests. A launch needs its view and boot scene name set first; that name is
 * looked up among the classes registered by string. What the application then reports is read back
 * from the globals, the running scene, the captured log or a message listener.
 */
#include "game/scene/GameApplication.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "engine/app/NullView.h"
#include "engine/base/Log.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/text/FontAtlasCache.h"
#include "engine/three/GltfBuilder.h"
#include "engine/three/MeshCache.h"
#include "engine/three/Sprite3D.h"
#include "gc/CallRegistry.h"
#include "gc/SceneBase.h"
#include "gc/SceneManager.h"
#include "gc/SystemMessage.h"
#include "platform/BaseUrl.h"
#include "platform/SystemManager.h"
#include "support/StationTest.h"
#include "support/ZulFixture.h"
#include "zul/StaticInit.h"
#include "zul/System.h"

namespace {

using Log = std::vector<std::string>;

/// A scene that registers under a test name, so the launch has something to start.
class BootProbeScene : public gc::SceneBase {};

// The second string has to match the one launch() passes to setBootScene, or the launch would not
// find the probe and would have no scene of this type to show.
const zul::StaticInit s_init([] {
  gc::EntryCall<gc::SceneBase, BootProbeScene>("gc::SceneBase", "gameTest::BootProbe");
});

/// Writes down the system messages it hears.
class SystemHearer : public gc::SystemMessage {
 public:
  SystemHearer() {
    registMessage<SystemHearer, gc::sysBackground>();
    registMessage<SystemHearer, gc::sysForeground>();
    registMessage<SystemHearer, gc::sysDropFiles>();
  }
  void message(gc::sysBackground&) { log.push_back("background"); }
  void message(gc::sysForeground&) { log.push_back("foreground"); }
  // The loop runs to msg.count, so a drop of 0 yields "drop 0" without reading msg.files, which
  // the lifecycle test passes as null.
  void message(gc::sysDropFiles& msg) {
    std::string line = "drop " + std::to_string(msg.count);
    for (int i = 0; i < msg.count; ++i) line += std::string(" ") + msg.files[i];
    log.push_back(line);
  }
  Log log;
};

class GameApplicationTest : public stationtest::ZulTest {
 protected:
  // The base set-up comes first and its tear-down last, so the fixture's own resets run while the
  // base environment exists. BASE_URL is saved because the launch test overwrites it.
  void SetUp() override {
    ZulTest::SetUp();
    engine::setLogLevel(engine::LogLevel::Error);
    zul::System::m_AppInfoMap.clear();
    m_savedBaseUrl = BASE_URL;
    director().reset();
  }
  void TearDown() override {
    director().reset();
    engine::MainThreadQueue::instance().clear();
    engine::FileUtils::instance().setSearchPaths({});
    BASE_URL = m_savedBaseUrl;
    engine::setLogLevel(engine::LogLevel::Info);
    ZulTest::TearDown();
  }

  static engine::Director& director() { return engine::Director::instance(); }

  /// A launch on a frame of that size, starting the probe scene.
  void launch(game::GameApplication& app, float width, float height) {
    // The view goes in before the launch because the recorded screen figures derive from its frame
    // size.
    director().setView(engine::NullView::create(width, height));
    app.setBootScene("gameTest::BootProbe");
    EXPECT_TRUE(app.onLaunchFinished());
  }

 private:
  std::string m_savedBaseUrl;
};

// The design width is 1920 or, on frames wider than 16:9, the frame's own width; the height
// follows the frame's shape. For 2048x1536 that is 1920 * 1536 / 2048 = 1440, so PER_HEIGHT is
// 1440 / 1536 = 0.9375.
TEST_F(GameApplicationTest, LaunchHoldsTheDesignWidthAndRecordsTheScreenFigures) {
  struct Case {
    float frameW, frameH, renderW, renderH;
  };
  const Case cases[] = {
      {2400, 1080, 2400, 1080},  // wider than 16:9: the design width follows the frame
      {1920, 1080, 1920, 1080},
      {2048, 1536, 1920, 1440},  // 4:3: taller than 1080
      {1280, 720, 1920, 1080},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.frameW) + "x" + std::to_string(c.frameH));
    // The cases share one test body, so the singletons and director left by the previous launch
    // are dropped here; otherwise the checks could pass on its leftovers.
    zul::DestroyAllSingletons();
    director().reset();
    BASE_URL = "https://api.example.test/";
    game::GameApplication app;
    launch(app, c.frameW, c.frameH);

    engine::View* view = director().getView();
    EXPECT_EQ(view->getResolutionPolicy(), engine::ResolutionPolicy::FixedWidth);
    EXPECT_FLOAT_EQ(zul::System::RENDER_WIDTH, c.renderW);
    EXPECT_FLOAT_EQ(zul::System::RENDER_HEIGHT, c.renderH);
    EXPECT_FLOAT_EQ(zul::System::RENDER_WIDTH2, c.renderW / 2);
    EXPECT_FLOAT_EQ(zul::System::VIEW_WIDTH, c.frameW);
    EXPECT_FLOAT_EQ(zul::System::PER_HEIGHT, c.renderH / c.frameH);
    EXPECT_FLOAT_EQ(static_cast<float>(director().getAnimationInterval()), 1.0f / 60.0f);
    EXPECT_FALSE(director().isDisplayStats());
    EXPECT_NE(gc::SystemManager::getReference(), nullptr);
    // No build level from the platform, which once meant plain HTTP: the address stays.
    EXPECT_EQ(zul::System::m_AppInfoMap["vadu_buildSDK"], "");
    EXPECT_EQ(BASE_URL, "https://api.example.test/");
    ASSERT_NE(gc::SceneManager::getReference(), nullptr);
    EXPECT_NE(dynamic_cast<BootProbeScene*>(gc::SceneManager::getReference()->nowScene()), nullptr);
  }
}

TEST_F(GameApplicationTest, AMissingBootSceneFallsBackWithOneLogLine) {
  game::GameApplication app;
  engine::Scene* fallback = nullptr;
  app.setFallbackScene([&] { return fallback = engine::Scene::create(); });
  director().setView(engine::NullView::create(1280, 720));
  app.setBootScene("gameTest::NoSuchScene");
  // SetUp lowered the log to errors. Raising it to Info lets lesser messages through too, so the
  // count of one newline covers them as well.
  engine::setLogLevel(engine::LogLevel::Info);
  testing::internal::CaptureStderr();
  EXPECT_TRUE(app.onLaunchFinished());
  const std::string said = testing::internal::GetCapturedStderr();
  // One frame is run before the running scene is compared with the fallback.
  director().mainLoop(1.0f / 60.0f);
  ASSERT_NE(fallback, nullptr);
  EXPECT_EQ(director().getRunningScene(), fallback);
  EXPECT_NE(said.find("gameTest::NoSuchScene"), std::string::npos) << said;
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
}

// Repeated reports are swallowed: the first foreground call, the second background call and the
// last foreground call add nothing to the log. Drops are passed on even in the background and even
// when empty, which leaves four entries from seven calls.
TEST_F(GameApplicationTest, LifecycleReportsBecomeSystemMessagesOncePerChange) {
  game::GameApplication app;
  launch(app, 1280, 720);
  SystemHearer hearer;  // after the launch, which empties the channels
  char a[] = "/tmp/a.sav";
  char b[] = "/tmp/b c.sav";
  char* names[] = {a, b};

  app.onEnterForeground();  // already in the foreground
  app.onEnterBackground();
  EXPECT_FALSE(director().isAnimating());
  app.onEnterBackground();
  app.onFileDrop(2, names);
  app.onEnterForeground();
  EXPECT_TRUE(director().isAnimating());
  app.onEnterForeground();
  app.onFileDrop(0, nullptr);
  EXPECT_EQ(hearer.log,
            (Log{"background", "drop 2 /tmp/a.sav /tmp/b c.sav", "foreground", "drop 0"}));
}

TEST_F(GameApplicationTest, BackInTheForegroundTheCachesLetGoAndRebuiltModelsKeepTheirPalette) {
  game::GameApplication app;
  launch(app, 1280, 720);
  enginetest::GltfBuilder box;
  box.meshes.push_back({enginetest::GltfBuilder::box(1, 1, 1)});
  const std::string file = stationtest::writableDir() + "box.glb";
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before Sprite3D::create reads it. The palette trailer is appended behind the model's own
  // bytes.
  std::ofstream(file, std::ios::binary)
      << box.glb() + enginetest::GltfBuilder::paletteTrailer({0xFF0000FFu});
  // The RefPtr keeps this sprite alive while the caches are emptied, so its palette and mesh can
  // still be compared with those of the rebuilt one.
  engine::RefPtr<engine::Sprite3D> before(engine::Sprite3D::create(file));
  ASSERT_TRUE(before);
  ASSERT_NE(engine::FontAtlasCache::instance().getFontAtlas("sans", 24), nullptr);

  app.onEnterBackground();
  app.onEnterForeground();
  EXPECT_EQ(engine::MeshCache::instance().size(), 0u);
  EXPECT_EQ(engine::FontAtlasCache::instance().getAtlasCount(), 0u);
  ASSERT_EQ(before->getPalette().size(), 1u);
  engine::Sprite3D* after = engine::Sprite3D::create(file);
  ASSERT_NE(after, nullptr);
  // Different addresses show that the second sprite got newly built mesh data rather than sharing
  // the old; the equal palettes show that the trailer was read again.
  EXPECT_NE(&after->getMeshByIndex(0)->getMeshData(), &before->getMeshByIndex(0)->getMeshData());
  EXPECT_EQ(after->getPalette(), before->getPalette());
}

// Runs without the fixture, as it needs no view or scene. Nothing is called on first after the
// second nativeInit, because the held application has been replaced by then.
TEST(GameApplicationOwner, ANewNativeStartReplacesTheHeldApplication) {
  game::GameApplication* first = game::GameApplication::nativeInit();
  EXPECT_EQ(engine::Application::getInstance(), first);
  EXPECT_TRUE(first->isForeground());
  game::GameApplication* second = game::GameApplication::nativeInit();
  EXPECT_EQ(game::GameApplication::owned(), second);
  EXPECT_EQ(engine::Application::getInstance(), second);
}

}  // namespace
