/// @file What the host shows when it is given no scene to start.
#include "host/StartScene.h"

#include "engine/scene/Director.h"
#include "engine/text/Label.h"
#include "engine/ui/Layout.h"

namespace host {

// Builds a plain fallback scene: a gradient filling the scene's content size, with a title centred
// on it. All measures are taken from the content size when init runs.
StartScene* StartScene::create() { return engine::makeAutoreleased<StartScene>(); }

bool StartScene::init() {
  if (!Scene::init()) return false;
  engine::Size size = getContentSize();
  auto* sky = engine::ui::Layout::create();
  sky->setContentSize(size);
  sky->setBackGroundColorType(engine::ui::Layout::BackGroundColorType::GRADIENT);
  sky->setBackGroundColor(engine::Color3B(40, 90, 160), engine::Color3B(200, 220, 235));
  addChild(sky);
  // The font size follows the scene height: 640 gives 80. A label that cannot be made is left out,
  // and init still succeeds.
  if (engine::Label* title =
          engine::Label::createWithSystemFont("station", "sans", size.height / 8)) {
    title->setTextColor(engine::Color4B(255, 255, 255, 255));
    title->enableOutline(engine::Color4B(20, 40, 80, 255), 2);
    title->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    title->setPosition(size.width / 2, size.height / 2);
    addChild(title);
  }
  return true;
}

}  // namespace host
