#include "engine/app/Application.h"

#include <chrono>
#include <cstdlib>
#include <vector>

#include "engine/EngineFixture.h"
#include "engine/app/View.h"

namespace {

using namespace engine;
using enginetest::EngineTest;

class TestApp : public Application {
 public:
  bool launchResult = true;
  int launches = 0;
  uint64_t closeAtFrame = 0;
  std::vector<float> dts;
  bool surfaceAskedFirst = false;
  void initSurfaceAttributes() override { surfaceAskedFirst = launches == 0; }
  bool onLaunchFinished() override {
    ++launches;
    Director& director = Director::instance();
    if (director.getView())
      director.getView()->setDesignResolutionSize(1920, 1080, ResolutionPolicy::FixedWidth);
    Scene* scene = Scene::create();
    scene->schedule(
        [this](float dt) {
          dts.push_back(dt);
          if (Director::instance().getTotalFrames() == closeAtFrame)
            Director::instance().getView()->close();
        },
        "step");
    Director::instance().runWithScene(scene);
    return launchResult;
  }
};

class ApplicationTest : public EngineTest {};

TEST_F(ApplicationTest, RunsTheGivenNumberOfFixedStepFramesHeadless) {
  TestApp app;
  EXPECT_EQ(Application::getInstance(), &app);
  director().setAnimationInterval(0.25);
  auto* view = static_cast<NullView*>(director().getView());
  EXPECT_EQ(app.run(3), 0);
  EXPECT_EQ(app.launches, 1);
  EXPECT_TRUE(app.surfaceAskedFirst);
  EXPECT_EQ(view->getSwapCount(), 3u);
  EXPECT_EQ(director().getTotalFrames(), 3u);
  // The first frame enters the scene; its step runs in the two frames after.
  EXPECT_EQ(app.dts, (std::vector<float>{0.25f, 0.25f}));
  EXPECT_EQ(director().getRunningScene()->getContentSize(), Size(1920, 1280));
}

TEST_F(ApplicationTest, AFailedLaunchRunsNoFrameAndAClosedViewEndsTheRun) {
  {
    TestApp app;
    app.launchResult = false;
    EXPECT_EQ(app.run(5), 1);
    EXPECT_EQ(director().getTotalFrames(), 0u);
  }
  EXPECT_EQ(Application::getInstance(), nullptr);
  director().reset();  // no view: the run makes a headless one (no host window factory)
  TestApp app;
  app.closeAtFrame = 4;
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(app.run(-1), 0);
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
  ASSERT_NE(director().getView(), nullptr);
  EXPECT_TRUE(director().getView()->isHeadless());
  EXPECT_EQ(director().getTotalFrames(), 5u);
  // Without a frame count a headless run keeps the display's pace: five frames take at least
  // four intervals (a sleep never ends early; only the lower bound is checked). The steps keep
  // their fixed dt.
  EXPECT_GE(took.count(), 4 * director().getAnimationInterval());
  EXPECT_EQ(app.dts, (std::vector<float>(4, static_cast<float>(1.0 / 60.0))));
}

TEST(ApplicationLanguage, TakesTheFirstTwoLettersOfTheFirstSetVariable) {
  struct Case {
    const char* language;
    const char* lang;
    const char* code;
  };
  const Case cases[] = {
      {"", "ja_JP.UTF-8", "ja"},
      {"ko:en", "ja_JP.UTF-8", "ko"},
      {"", "C", "en"},
      {"", "POSIX", "en"},
      {"", "", "en"},
      {"", "zh_TW", "zh"},
  };
  for (const char* name : {"LC_ALL", "LC_MESSAGES"}) ::unsetenv(name);
  for (const Case& c : cases) {
    ::setenv("LANGUAGE", c.language, 1);
    ::setenv("LANG", c.lang, 1);
    EXPECT_EQ(Application::getCurrentLanguageCode(), c.code) << c.language << " / " << c.lang;
  }
  ::unsetenv("LANGUAGE");
  ::unsetenv("LANG");
}

}  // namespace
