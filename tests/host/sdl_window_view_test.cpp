/*
 * Checks the SDL window view together with the director and renderer that draw into it. Each test
 * starts from a reset director and a fresh 64 x 48 window, draws a frame where pixels or sizes
 * matter, and reads the screen back. Window changes and close requests go through SDL and reach
 * the view in pollEvents.
 */
#include "host/SdlWindowView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Layout.h"

namespace {

// The tests run with SDL's off-screen video driver: a real window and GL context, shown nowhere.
class SdlWindowViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    director().reset();
    std::string why;
    view = host::SdlWindowView::create("test", 64, 48, &why);
    ASSERT_NE(view, nullptr) << why;
    director().setView(view);
  }
  void TearDown() override { director().reset(); }
  static engine::Director& director() { return engine::Director::instance(); }
  static void push(Uint32 type) {
    // Zeroed first, so that only the type carries a value.
    SDL_Event e{};
    e.type = type;
    SDL_PushEvent(&e);
  }

  host::SdlWindowView* view = nullptr;
};

TEST_F(SdlWindowViewTest, DrawsThroughGles2IntoTheWindow) {
  EXPECT_STREQ(director().getRenderer().getBackend().name(), "gles2");
  EXPECT_FALSE(view->isHeadless());
  EXPECT_EQ(view->getFrameSize(), engine::Size(64, 48));
  engine::Scene* scene = engine::Scene::create();
  auto* panel = engine::ui::Layout::create();
  panel->setBackGroundColorType(engine::ui::Layout::BackGroundColorType::SOLID);
  panel->setBackGroundColor(engine::Color3B(0, 200, 100));
  panel->setContentSize(engine::Size(32, 48));
  scene->addChild(panel);
  director().runWithScene(scene);
  director().mainLoop(1.0f / 60.0f);
  std::vector<unsigned char> px;
  int w = 0, h = 0;
  ASSERT_TRUE(director().getRenderer().getBackend().readScreen(px, w, h));
  ASSERT_EQ(w, 64);
  // Four bytes per pixel, so this is pixel 10 of the first row, inside the panel that covers
  // columns 0 to 31.
  EXPECT_EQ(std::vector<int>(px.begin() + 4 * 10, px.begin() + 4 * 11),
            (std::vector<int>{0, 200, 100, 255}));
  // The green byte of pixel 50, which lies right of the 32 wide panel.
  EXPECT_EQ(px[4 * 50 + 1], 0) << "right half is the black clear colour";
  // Swapped only after the read, because a swap leaves the content of the back buffer undefined.
  view->swapBuffers();
}

TEST_F(SdlWindowViewTest, AResizeFitsTheDesignResolutionToTheNewWindow) {
  view->setDesignResolutionSize(1280, 720, engine::ResolutionPolicy::FixedWidth);
  engine::Scene* scene = engine::Scene::create();
  auto* panel = engine::ui::Layout::create();
  panel->setBackGroundColorType(engine::ui::Layout::BackGroundColorType::SOLID);
  panel->setBackGroundColor(engine::Color3B(0, 200, 100));
  panel->setContentSize(engine::Size(1280, 720));
  scene->addChild(panel);
  director().runWithScene(scene);
  director().mainLoop(1.0f / 60.0f);

  // The view made its GL context current, so its window can be reached without an accessor.
  SDL_Window* window = SDL_GL_GetCurrentWindow();
  ASSERT_NE(window, nullptr);
  SDL_SetWindowSize(window, 64, 64);
  // The view takes up the new size while it handles the events.
  view->pollEvents();
  EXPECT_EQ(view->getFrameSize(), engine::Size(64, 64));
  // FixedWidth keeps 1280 across; the scale is 64 / 1280 = 0.05, so 64 rows show 64 / 0.05 = 1280
  // design units.
  EXPECT_EQ(view->getVisibleSize(), engine::Size(1280, 1280));
  EXPECT_FLOAT_EQ(view->getScaleX(), 64.0f / 1280.0f);

  // The 1280 x 720 layout spans the width of the window and the lower 36 of its 64 rows.
  director().mainLoop(1.0f / 60.0f);
  std::vector<unsigned char> px;
  int w = 0, h = 0;
  ASSERT_TRUE(director().getRenderer().getBackend().readScreen(px, w, h));
  ASSERT_EQ(w, 64);
  ASSERT_EQ(h, 64);
  // Tests the green byte only; the rows in px run from the top. The layout is 720 * 0.05 = 36 rows
  // high and fills rows 28 to 63, so row 30 is inside and row 2 is not.
  auto green = [&](int x, int yFromTop) { return px[(yFromTop * 64 + x) * 4 + 1] == 200; };
  EXPECT_TRUE(green(62, 62)) << "the lower right corner of the layout";
  EXPECT_TRUE(green(1, 30));
  EXPECT_FALSE(green(62, 2)) << "above the layout";
}

TEST_F(SdlWindowViewTest, ClosingAsksTheHandlerWhileFramesRunAndClosesAtOnceInTheBackground) {
  int asked = 0;
  view->setCloseHandler([&] { ++asked; });
  push(SDL_QUIT);
  view->pollEvents();
  EXPECT_EQ(asked, 1);
  EXPECT_TRUE(view->isOpen()) << "the handler decides when";

  // With no frames running, a handler could not carry out a delayed close, so the view closes
  // itself and the count stays at 1.
  director().stopAnimation();
  push(SDL_QUIT);
  view->pollEvents();
  EXPECT_EQ(asked, 1);
  EXPECT_FALSE(view->isOpen());
}

}  // namespace

namespace {

TEST_F(SdlWindowViewTest, ANewFrameSizeResizesTheWindowAndTheDrawing) {
  view->setDesignResolutionSize(1920, 1080, engine::ResolutionPolicy::FixedWidth);
  // No pollEvents follows: the window, the frame size and the visible size must all be right when
  // the call returns.
  view->setFrameSize(96, 64);
  int ww = 0, wh = 0;
  SDL_GetWindowSize(SDL_GL_GetCurrentWindow(), &ww, &wh);
  EXPECT_EQ(ww, 96);
  EXPECT_EQ(wh, 64);
  EXPECT_EQ(view->getFrameSize(), engine::Size(96, 64));
  // The scale is 96 / 1920 = 0.05, and 64 / 0.05 gives 1280.
  EXPECT_EQ(view->getVisibleSize(), engine::Size(1920, 1280));
  director().runWithScene(engine::Scene::create());
  director().mainLoop(1.0f / 60.0f);
  std::vector<unsigned char> px;
  int w = 0, h = 0;
  // The drawing surface must follow too, not only the size the view reports.
  ASSERT_TRUE(director().getRenderer().getBackend().readScreen(px, w, h));
  EXPECT_EQ(w, 96);
  EXPECT_EQ(h, 64);
}

}  // namespace
