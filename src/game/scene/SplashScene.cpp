/// @file The logo scene.
#include "game/scene/SplashScene.h"

#include "engine/text/Label.h"
#include "engine/ui/Layout.h"
#include "gc/CallRegistry.h"
#include "zul/StaticInit.h"
#include "zul/System.h"

namespace game {
namespace {

// Registers the scene under its string name during static initialisation and draws one centred
// label on a full-screen white layout. The render size must be set before construction, since
// layout and label are placed from it once.
const zul::StaticInit s_init([] {
  gc::EntryCall<gc::SceneBase, SplashScene>("gc::SceneBase", "game::SplashScene");
});

}  // namespace

SplashScene::SplashScene() {
  auto* layout = engine::ui::Layout::create();
  layout->setContentSize(engine::Size(zul::System::RENDER_WIDTH, zul::System::RENDER_HEIGHT));
  layout->setBackGroundColorType(engine::ui::Layout::BackGroundColorType::SOLID);
  layout->setBackGroundColor(engine::Color3B(255, 255, 255));
  addChild(layout);
  if (engine::Label* logo = engine::Label::createWithTTF(kLogoText, kLogoFont, kLogoSize)) {
    logo->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    logo->setPosition(zul::System::RENDER_WIDTH2, zul::System::RENDER_HEIGHT2);
    logo->setTextColor(engine::Color4B(255, 255, 255, 255));
    // The letters are as white as the ground, so the outline and shadow alone make them readable.
    logo->enableOutline(engine::Color4B(255, 0, 0, 255), 10);
    logo->enableShadow(engine::Color4B(0, 0, 0, 255), engine::Size(7, -7), 1);
    layout->addChild(logo);
  }
}

void SplashScene::onEnterTransitionDidFinish() {
  gc::SceneBase::onEnterTransitionDidFinish();
  // The second counts from the end of the entry transition, so a slow fade takes nothing from it.
  scheduleOnce([this](float dt) { executeOne(dt); }, 1.0f, "game.SplashScene.executeOne");
}

void SplashScene::executeOne(float) {}

}  // namespace game
