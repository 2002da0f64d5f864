/// @file The black mask of dialogs and panels.
#include "game/ui/BlackMask.h"

#include "engine/action/ColorActions.h"
#include "zul/System.h"

namespace game {
namespace blackmask {

// Dims the screen behind a dialog: addTo makes the black layer, still clear, and the owner passes
// the returned mask to show for each later fade, which also sets the owner's own size and touch.
engine::ui::Layout* addTo(engine::ui::Layout& owner) {
  engine::ui::Layout* mask = engine::ui::Layout::create();
  mask->setBackGroundColorType(engine::ui::Layout::BackGroundColorType::SOLID);
  mask->setBackGroundColor(engine::Color3B::BLACK);
  mask->setContentSize(engine::Size(zul::System::RENDER_WIDTH, zul::System::RENDER_HEIGHT));
  mask->setOpacity(0);
  owner.addChild(mask, kZ);
  return mask;
}

void show(engine::ui::Layout& owner, engine::ui::Layout* mask, bool block, std::uint8_t opacity) {
  // A null mask skips only the fade; the owner is still resized and its touch switched. Opacity
  // and block are independent, so hiding takes opacity 0 together with block false.
  if (mask) mask->runAction(engine::FadeTo::create(kFade, opacity));
  owner.setContentSize(engine::Size(zul::System::RENDER_WIDTH, zul::System::RENDER_HEIGHT));
  owner.setTouchEnabled(block);
}

}  // namespace blackmask
}  // namespace game
