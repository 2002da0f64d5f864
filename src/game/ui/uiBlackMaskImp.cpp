/// @file The black mask panel.
#include "game/ui/uiBlackMaskImp.h"

#include "zul/ClassRegistry.h"
#include "zul/StaticInit.h"
#include "zul/System.h"

namespace game {
namespace {
// Registers the panel under its name through a static object; its constructor then paints it solid
// black at opacity 128 of 255, about half, over the whole screen and takes touches.
const zul::StaticInit s_init(
    [] { zul::EntryArgClass<uiBase, uiBlackMaskImp>("game::uiBase", "uiBlackMask"); });
}  // namespace

uiBlackMaskImp::uiBlackMaskImp(va_list args) {
  (void)va_arg(args, void*);
  setContentSize(engine::Size(zul::System::RENDER_WIDTH, zul::System::RENDER_HEIGHT));
  setBackGroundColorType(BackGroundColorType::SOLID);
  setBackGroundColor(engine::Color3B::BLACK);
  setBackGroundColorOpacity(kOpacity);
  setVisible(true);
  setEnabled(true);
  setTouchEnabled(true);
}

}  // namespace game
