/// @file The colour mixing dialog.
#include "game/dlg/dlgTrainColorMazeMazeImp.h"

#include <cstdint>
#include <string>

#include "engine/base/Random.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/Layout.h"
#include "game/scene/GameManager.h"
#include "game/ui/NamedCreate.h"
#include "util/WidgetUtil.h"
#include "zul/ClassRegistry.h"
#include "zul/StaticInit.h"
#include "zul/System.h"

namespace game {
namespace {
// Mixes a colour from two groups of check boxes, one for brightness and one for the base colour. A
// change in either group runs onSelectChange(), which draws a new m_mixed and paints the preview
// panels from the Band that bandOf() returns. touchMake() draws nothing itself: it hands on the
// colour of the latest change. The callbacks are set before the default boxes are selected, and
// onSelectChange() does nothing until both groups have a selection.
const zul::StaticInit s_init([] {
  zul::EntryArgClass<dlgBase, dlgTrainColorMazeMazeImp>("game::dlgBase", "dlgTrainColorMazeMaze");
});

// The names only find the boxes. The base colour itself is read from the IM_COLOR picture inside
// the box, so a recoloured picture changes the mix.
const char* const kColourBoxes[] = {"CB_RED",   "CB_YELLOW", "CB_PURPLE", "CB_LBLUE",
                                    "CB_GREEN", "CB_BLACK",  "CB_BLUE",   "CB_WHITE"};

bool tapped(engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
  GameManager* manager = GameManager::getReference();
  return manager && manager->isTouchEnd(sender, type);
}

// The bounds have to stay within 0 to 255, or the cast would wrap the value.
std::uint8_t drawChannel(int low, int high) { return static_cast<std::uint8_t>(engine::randomInt(low, high)); }
}  // namespace

// The key must match a pure colour exactly; (254, 0, 0) is not red and falls to the last case. The
// flags name the channels held inside the band, and each panel runs from start[i] to end[i] to
// show what the free channels can add.
dlgTrainColorMazeMazeImp::Band dlgTrainColorMazeMazeImp::bandOf(const engine::Color3B& key, int top,
                                                                 int bottom) {
  using C = engine::Color3B;
  const auto T = static_cast<std::uint8_t>(top), B = static_cast<std::uint8_t>(bottom);
  const C black(0, 0, 0);
  auto is = [&key](int r, int g, int b) { return key.r == r && key.g == g && key.b == b; };
  // For bright red T is 255 and B is 128. The first three panels run from (255, 0, 0) to yellow,
  // magenta and white, the last three from (128, 0, 0) to the same ends. Green and blue are built
  // alike.
  if (is(255, 0, 0))
    return {true, false, false, 6,
            {C(T, 0, 0), C(T, 0, 0), C(T, 0, 0), C(B, 0, 0), C(B, 0, 0), C(B, 0, 0)},
            {C(T, T, 0), C(T, 0, T), C(T, T, T), C(T, T, 0), C(T, 0, T), C(T, T, T)}};
  if (is(0, 255, 0))
    return {false, true, false, 6,
            {C(0, T, 0), C(0, T, 0), C(0, T, 0), C(0, B, 0), C(0, B, 0), C(0, B, 0)},
            {C(T, T, 0), C(0, T, T), C(T, T, T), C(T, T, 0), C(0, T, T), C(T, T, T)}};
  if (is(0, 0, 255))
    return {false, false, true, 6,
            {C(0, 0, T), C(0, 0, T), C(0, 0, T), C(0, 0, B), C(0, 0, B), C(0, 0, B)},
            {C(T, 0, T), C(0, T, T), C(T, T, T), C(T, 0, T), C(0, T, T), C(T, T, T)}};
  // With two channels held only one is free, so three panels are enough; the black entries merely
  // fill the arrays and are not shown.
  if (is(255, 255, 0))
    return {true, true, false, 3, {C(T, T, 0), C(B, B, 0), C(B, B, 0), black, black, black},
            {C(T, T, T), C(T, T, T), C(B, B, T), black, black, black}};
  if (is(255, 0, 255))
    return {true, false, true, 3, {C(T, 0, T), C(B, 0, B), C(B, 0, B), black, black, black},
            {C(T, T, T), C(T, T, T), C(B, T, B), black, black, black}};
  if (is(0, 255, 255))
    return {false, true, true, 3, {C(0, T, T), C(0, B, B), C(0, B, B), black, black, black},
            {C(T, T, T), C(T, T, T), C(T, B, B), black, black, black}};
  // Every other key holds all three channels in the band. They are still drawn separately, so the
  // result need not be grey although the one panel shows a grey gradient.
  return {true, true, true, 1, {C(T, T, T), black, black, black, black, black},
          {C(B, B, B), black, black, black, black, black}};
}

dlgTrainColorMazeMazeImp::dlgTrainColorMazeMazeImp(va_list args) {
  m_palette = va_arg(args, int);
  setBlackMask(true, 128);
  create(kLayout, zul::System::RENDER_WIDTH2, zul::System::RENDER_HEIGHT2);
  localize();
  engine::Node* layout = getLayout();
  util::setTouchEventListener(layout, "BT_X", [this](engine::Ref* s, Touch t) { touchClose(s, t); });
  util::setTouchEventListener(layout, "BT_OK", [this](engine::Ref* s, Touch t) { touchMake(s, t); });

  m_brightGroup.setSelectChangeCallBack([this](engine::ui::CheckBox* box) { onSelectChange(box); });
  // CB_BRIGHT has to be added before CB_DARK, because onSelectChange() works out the brightness
  // from the selected index.
  m_brightGroup.add(layout, "CB_BRIGHT");
  m_brightGroup.add(layout, "CB_DARK");
  m_brightGroup.setCheckSelected("CB_BRIGHT");
  m_colourGroup.setSelectChangeCallBack([this](engine::ui::CheckBox* box) { onSelectChange(box); });
  for (const char* name : kColourBoxes) m_colourGroup.add(layout, name);
  m_colourGroup.setCheckSelected("CB_RED");

  if (engine::Node* ui = uiNode()) ui->addChild(this);
}

void dlgTrainColorMazeMazeImp::onSelectChange(engine::ui::CheckBox*) {
  engine::ui::CheckBox* bright = m_brightGroup.getSelect();
  engine::ui::CheckBox* colour = m_colourGroup.getSelect();
  if (!bright || !colour) return;
  // Index 0 gives 255 / 1 = 255 and a band of 128 to 255; index 1 gives 255 / 2 = 127 and a band
  // of 0 to 127. The two bands do not overlap.
  const int top = 255 / (m_brightGroup.getSelecteIndex() + 1);
  const int bottom = top - 127;
  // A base colour without its picture mixes like one that matches no key.
  engine::Node* keyImage = util::findChildByName(colour, "IM_COLOR", true);
  const engine::Color3B key = keyImage ? keyImage->getColor() : engine::Color3B(1, 1, 1);

  // All channels are first drawn over the full range, then the held ones are drawn again inside
  // the band. Dark yellow, for example, ends with red and green in 0 to 127 and any blue.
  m_mixed = engine::Color4B(drawChannel(0, 255), drawChannel(0, 255), drawChannel(0, 255), 255);
  const Band band = bandOf(key, top, bottom);
  if (band.red) m_mixed.r = drawChannel(bottom, top);
  if (band.green) m_mixed.g = drawChannel(bottom, top);
  if (band.blue) m_mixed.b = drawChannel(bottom, top);

  for (int i = 0; i < kPanelNum; ++i) {
    auto* panel = dynamic_cast<engine::ui::Layout*>(
        util::findChildByName(getLayout(), "PL_S" + std::to_string(i), true));
    if (!panel) continue;
    // Visibility is set both ways, since the previous pick may have shown more: going from red to
    // yellow hides PL_S3 to PL_S5.
    panel->setVisible(i < band.panels);
    if (i >= band.panels) continue;
    panel->setBackGroundColorType(engine::ui::Layout::BackGroundColorType::GRADIENT);
    panel->setBackGroundColor(band.start[i], band.end[i]);
  }
}

void dlgTrainColorMazeMazeImp::touchMake(engine::Ref* sender, Touch type) {
  if (!tapped(sender, type) || isClosing()) return;
  closeAnime();
  // The pointer leads into this closing dialog, which works because the receiver copies the colour
  // while it is being constructed.
  newNamed<dlgBase>("dlgTrainGetColor", m_palette, static_cast<void*>(&m_mixed));
}

void dlgTrainColorMazeMazeImp::touchClose(engine::Ref* sender, Touch type) {
  if (!tapped(sender, type) || isClosing()) return;
  closeAnime();
}

}  // namespace game
