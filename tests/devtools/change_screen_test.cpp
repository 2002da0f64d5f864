/// @file The screen-size presets: the frame each preset gives, and what choosing one changes.
#include <gtest/gtest.h>

#include <string>

#include "DevSceneFixture.h"
#include "devtools/ChangeScreenScene.h"
#include "gc/SceneManager.h"
#include "zul/System.h"

namespace {

using Scene = test::ChangeScreenScene;

TEST(ChangeScreenPresets, FramesAreScaledToAtMostAThousandHighInSinglePrecision) {
  struct Case {
    Scene::ViewSize screen, frame;
  };
  const Case cases[] = {
      {{1920, 1080}, {1777, 1000}},
      {{960, 1080}, {888, 1000}},
      // 1000 / 1242 and 1000 / 1440 in single precision fall just short.
      {{2208, 1242}, {1777, 999}},
      {{2560, 1440}, {1777, 999}},
      {{2048, 1536}, {1333, 1000}},
      {{1920, 1200}, {1600, 1000}},
      {{2560, 1600}, {1600, 1000}},
      {{960, 640}, {960, 640}},
      {{1280, 800}, {1280, 800}},
      {{1500, 1000}, {1500, 1000}},
  };
  for (const Case& c : cases) {
    const Scene::ViewSize got = Scene::frameFor(c.screen);
    EXPECT_EQ(got.width, c.frame.width) << c.screen.width << "x" << c.screen.height;
    EXPECT_EQ(got.height, c.frame.height) << c.screen.width << "x" << c.screen.height;
  }
}

class ChangeScreenTest : public devtest::DevSceneTest {};

TEST_F(ChangeScreenTest, APresetResizesTheFrameKeepsTheDesignWidthAndGoesBack) {
  launch("test::ChangeScreenScene");
  Scene* presets = devtest::waitFor<Scene>();
  ASSERT_NE(presets, nullptr);
  // The first, seventh and last titles pin the order of the list. Two presets share the size
  // 2048x1536 and differ only by name, so buttons have to be looked up by the full title.
  const auto items = presets->getListView()->getItems();
  ASSERT_EQ(items.size(), 17u);
  EXPECT_EQ(static_cast<engine::ui::Button*>(items.front())->getTitleText(), "HD(1920x1080)");
  EXPECT_EQ(static_cast<engine::ui::Button*>(items[6])->getTitleText(), "iPad Retina(2048x1536)");
  EXPECT_EQ(static_cast<engine::ui::Button*>(items.back())->getTitleText(), "tablet(2048x1536)");

  // At 640 high this preset needs no scaling, so the frame equals the screen size. The design
  // width stays 1920 and the height follows the frame's shape: 1920 * 640 / 960 = 1280.
  devtest::tap(presets->getListView(), "iPhone4(960x640)");
  engine::View* view = devtest::director().getView();
  EXPECT_EQ(view->getFrameSize().width, 960.0f);
  EXPECT_EQ(view->getFrameSize().height, 640.0f);
  EXPECT_EQ(zul::System::RENDER_WIDTH, 1920.0f);
  EXPECT_EQ(zul::System::RENDER_HEIGHT, 1280.0f);
  EXPECT_EQ(zul::System::VIEW_WIDTH, 960.0f);
  // Back to the scene beneath, the first start's language choice, built at the new size.
  auto* below = devtest::waitFor<game::LanguageSelectScene>();
  ASSERT_NE(below, nullptr);
  EXPECT_EQ(below->getListView()->getContentSize().height, 1280.0f);
}

TEST_F(ChangeScreenTest, WithNothingToGoBackToThePresetsStayUnderTheNewSize) {
  launch("test::ChangeScreenScene");
  // Waits for the boot to finish opening its scenes before the history is started anew.
  ASSERT_NE(devtest::waitFor<Scene>(), nullptr);
  // Started anew, the presets are the only step of the history.
  gc::SceneManager::getReference()->startScene("test::ChangeScreenScene");
  // waitFor returns at once when a scene of this type is already running, which could still be the
  // one from the launch. A frame in between lets the restart take effect first.
  devtest::frames(1);
  Scene* presets = devtest::waitFor<Scene>();
  ASSERT_NE(presets, nullptr);
  // The second press starts from a frame already resized to 1777x1000 and must give the same
  // result. The tap still lands because touch converts positions by the view's current frame size.
  for (int press = 0; press < 2; ++press) {
    devtest::tap(presets->getListView(), "HD(1920x1080)");
    // Leaves time for a scene change to show itself: running gives null during a transition, and a
    // rebuilt scene would have another address.
    devtest::frames(5);
    EXPECT_EQ(devtest::running<Scene>(), presets);
    EXPECT_EQ(devtest::director().getView()->getFrameSize().width, 1777.0f);
    EXPECT_EQ(devtest::director().getView()->getFrameSize().height, 1000.0f);
    EXPECT_EQ(zul::System::RENDER_WIDTH, 1920.0f);
    // The height comes from the truncated frame, about 1080.47 and not exactly 1080, hence the
    // tolerance.
    EXPECT_NEAR(zul::System::RENDER_HEIGHT, 1920.0f * 1000.0f / 1777.0f, 0.5f);
  }
}

}  // namespace
