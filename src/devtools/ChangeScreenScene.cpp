/// @file The screen-size presets scene.
#include "devtools/ChangeScreenScene.h"

#include <cstdint>
#include <cstdio>

#include "devtools/DevMenu.h"
#include "engine/app/View.h"
#include "engine/scene/Director.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "gc/CallRegistry.h"
#include "gc/SceneManager.h"
#include "zul/StaticInit.h"
#include "zul/System.h"

namespace test {
namespace {

// Lists screen presets as buttons and resizes the window to the chosen one. The constructor adds a
// button per preset through addMenu, which stores an index in the button and the size at that same
// index in viewSizes. A released button calls choose, which runs the size through frameFor and
// applyFrame and then asks the scene manager to go back.
const zul::StaticInit s_init([] {
  gc::EntryCall<gc::SceneBase, ChangeScreenScene>("gc::SceneBase", "test::ChangeScreenScene");
});

constexpr float kDesignWidth = 1920.0f;
constexpr float kDesignHeight = 1080.0f;

}  // namespace

ChangeScreenScene::ViewSize ChangeScreenScene::frameFor(ViewSize screen) {
  // Height alone decides: 1024 x 768 comes back unchanged, while 1920 x 1080 is scaled to a width
  // of 1777. The early return also keeps a zero height away from the division below.
  if (screen.height <= kMaxFrameHeight) return screen;
  // Single precision on purpose: 1000 / 1242 rounds down, and so 1242 high becomes 999.
  const float scale = static_cast<float>(kMaxFrameHeight) / static_cast<float>(screen.height);
  const float width = scale * static_cast<float>(screen.width);
  const float height = scale * static_cast<float>(screen.height);
  return ViewSize{static_cast<int>(width), static_cast<int>(height)};
}

void ChangeScreenScene::applyFrame(ViewSize frame) {
  engine::Director& director = engine::Director::instance();
  engine::View* view = director.getView();
  if (!view) return;
  view->setFrameSize(static_cast<float>(frame.width), static_cast<float>(frame.height));
  view->setDesignResolutionSize(kDesignWidth, kDesignHeight, engine::ResolutionPolicy::FixedWidth);
  // Read back only after the frame and the design resolution are set, because the visible size
  // depends on both.
  const engine::Size visible = view->getVisibleSize();
  zul::System::setRenderSize(visible.width, visible.height);
  zul::System::setViewSize(static_cast<float>(frame.width), static_cast<float>(frame.height));
  // The projections read RENDER_WIDTH and RENDER_HEIGHT, so the render size has to be set before
  // them.
  zul::System::setPerspective(70.0f, zul::System::RENDER_WIDTH / zul::System::RENDER_HEIGHT, 1.0f,
                              500.0f);
  zul::System::setOrtho2D(0.0f, zul::System::RENDER_WIDTH, 0.0f, zul::System::RENDER_HEIGHT);
}

ChangeScreenScene::ChangeScreenScene() {
  const engine::Size screen(zul::System::RENDER_WIDTH, zul::System::RENDER_HEIGHT);
  auto* layout = engine::ui::Layout::create();
  layout->setContentSize(screen);
  addChild(layout);

  menuList = engine::ui::ListView::create();
  menuList->setTouchEnabled(true);
  menuList->setBounceEnabled(false);
  menuList->setContentSize(screen);
  menuList->setItemsMargin(kItemsMargin);
  menuList->setGravity(engine::ui::ListView::Gravity::CENTER_HORIZONTAL);
  addChild(menuList);
  // The height goes before the width here. Both are plain ints, so the compiler would not notice a
  // swap.
  for (const Preset& preset : kPresets) addMenu(preset.name, preset.height, preset.width);
}

void ChangeScreenScene::addMenu(std::string name, int height, int width) {
  char title[96];
  // A title that does not fit is cut to 95 characters plus the terminator.
  std::snprintf(title, sizeof title, "%s(%dx%d)", name.c_str(), width, height);
  engine::ui::Button* button = devtools::titleButton(title, kFont, kFontSize);
  // Taken before the push_back at the end, so it equals the slot this size is about to fill: 0 for
  // the first preset, 1 for the second. Buttons and viewSizes must keep growing together.
  const auto index = static_cast<intptr_t>(viewSizes.size());
  button->setUserData(reinterpret_cast<void*>(index));
  button->addTouchEventListener(
      [this, button](engine::Ref*, engine::ui::Widget::TouchEventType type) {
        if (devtools::isRelease(type))
          choose(static_cast<int>(reinterpret_cast<intptr_t>(button->getUserData())));
      });
  menuList->pushBackCustomItem(button);
  viewSizes.push_back(ViewSize{width, height});
}

void ChangeScreenScene::choose(int index) {
  if (index < 0 || index >= static_cast<int>(viewSizes.size())) return;
  applyFrame(frameFor(viewSizes[static_cast<size_t>(index)]));
  // With nothing to go back to, this scene stays, under the new sizes.
  if (gc::SceneManager* scenes = gc::SceneManager::getReference()) (void)scenes->backScene();
}

}  // namespace test
