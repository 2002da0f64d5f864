/// @file The share test.
#include "devtools/TwitterScene.h"

#include "devtools/DevMenu.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "gc/CallRegistry.h"
#include "zul/ClassRegistry.h"
#include "zul/StaticInit.h"
#include "zul/System.h"

namespace test {
namespace {

// Shows one button on a grey page and turns a tap into a screen capture whose result is shared.
// The work runs in two stages: the button's callback starts the capture, and captured takes over
// when the engine reports the end of it. Nothing links the stages but a static function and the
// file path, so the second does not need the scene.
const zul::StaticInit s_init([] {
  gc::EntryCall<gc::SceneBase, TwitterScene>("gc::SceneBase", "test::TwitterScene");
});

constexpr const char* kExecuteKey = "test.TwitterScene.execute";

}  // namespace

TwitterScene::TwitterScene() {
  // The background goes in before the button, so that the button is drawn over it.
  auto* layout = engine::ui::Layout::create();
  layout->setContentSize(engine::Size(zul::System::RENDER_WIDTH, zul::System::RENDER_HEIGHT));
  layout->setBackGroundColorType(engine::ui::Layout::BackGroundColorType::SOLID);
  layout->setBackGroundColor(engine::Color3B(100, 100, 100));
  addChild(layout);
  schedule([this](float dt) { execute(dt); }, kExecuteKey);
  addButton("ツイッター起動", [](engine::Ref*, engine::ui::Widget::TouchEventType type) {
    // The scene may be gone when the file is written: the callback holds nothing of it.
    if (devtools::isRelease(type)) engine::captureScreen(&TwitterScene::captured, kCaptureFile);
  });
}

// The button is centred in the visible area, whatever its label; a second one would land on the
// same spot.
void TwitterScene::addButton(const std::string& label, TouchCallback callback) {
  engine::ui::Button* button = engine::ui::Button::create("res/ui/bt_off.png", "", "");
  const engine::Size visible = engine::Director::instance().getVisibleSize();
  button->setPosition(visible.width / 2, visible.height / 2);
  button->setTitleText(label);
  button->setTitleFontSize(30.0f);
  button->addTouchEventListener(std::move(callback));
  addChild(button);
}

void TwitterScene::execute(float) {}

// A failed capture ends here: nothing is shared and the texture cache is left as it was.
void TwitterScene::captured(bool succeeded, const std::string& path) {
  if (!succeeded) return;
  // Every capture uses the same file name, so an old texture under that key would hide the new
  // picture.
  engine::TextureCache::instance().removeTextureForKey(path);
  (void)zul::NewArgClass<zul::ClassArgBase>("OsTweet", kMessage, path.c_str());
}

}  // namespace test
