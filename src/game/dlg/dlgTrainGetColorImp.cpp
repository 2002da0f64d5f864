/// @file The new-colour dialog.
#include "game/dlg/dlgTrainGetColorImp.h"

#include <string>

#include "engine/action/CompositeActions.h"
#include "engine/action/MoveActions.h"
#include "engine/base/Assert.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/ListView.h"
#include "engine/ui/LoadingBar.h"
#include "game/data/DataManager.h"
#include "game/data/GameStatus.h"
#include "game/scene/GameManager.h"
#include "game/scene/GameMessage.h"
#include "util/WidgetUtil.h"
#include "zul/ClassRegistry.h"
#include "zul/MessageSender.h"
#include "zul/StaticInit.h"
#include "zul/System.h"

namespace game {
namespace {
// Shows a new colour by counting its red, green and blue up one after another, and lets the player
// store it in a slot of the palette. The constructor copies the colour to m_new and starts
// ACT_Start, whose loop moves m_shown towards it and redraws through colorUpdate() on each pass.
// The slots are UIColorStock items in a list; a tap on one writes the colour to the game status,
// saves the palettes and repaints that slot. Storing does not depend on the count-up, which is
// display only.
const zul::StaticInit s_init([] {
  zul::EntryArgClass<dlgBase, dlgTrainGetColorImp>("game::dlgBase", "dlgTrainGetColor");
});

GameStatus* status() { return game::currentGameStatus(); }

bool tapped(engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
  GameManager* manager = GameManager::getReference();
  return manager && manager->isTouchEnd(sender, type);
}

void setBar(engine::Node* layout, const char* name, std::uint8_t value) {
  // The division is done in float: 51 gives 20 percent and 255 gives 100, where whole numbers
  // would give 0 for nearly every value.
  if (auto* bar = dynamic_cast<engine::ui::LoadingBar*>(util::findChildByName(layout, name, true)))
    bar->setPercent(value / 255.0f * 100.0f);
}
}  // namespace

dlgTrainGetColorImp::dlgTrainGetColorImp(va_list args) {
  setName("dlgTrainGetColor");
  registActionStart<dlgTrainGetColorImp, ACT_Start>();
  registActionLoop<dlgTrainGetColorImp, ACT_Start>();
  registActionEnd<dlgTrainGetColorImp, ACT_Start>();
  changeAction<ACT_Start>();
  m_palette = va_arg(args, int);
  // The colour is copied at once, because the caller's object may be a local that is gone after
  // the call. A null pointer leaves m_new as it was initialised.
  if (const auto* colour = static_cast<const engine::Color4B*>(va_arg(args, void*)))
    m_new = *colour;

  setBlackMask(true, 128);
  create(kLayout, zul::System::RENDER_WIDTH2, zul::System::RENDER_HEIGHT2);
  localize();
  engine::Node* layout = getLayout();
  util::setTouchEventListener(layout, "BT_X", [this](engine::Ref* s, auto t) {
    if (tapped(s, t) && !isClosing()) closeAnime();
  });
  if (engine::Node* title = util::findChildByName(layout, "TX_TITLE", true)) {
    title->setVisible(false);
    // Each second holds two jumps of height 30 that end at the starting position, so the
    // repetition does not drift. The kTitle step ends it.
    title->runAction(engine::RepeatForever::create(
        engine::JumpTo::create(1.0f, title->getPosition(), 30.0f, 2)));
  }
  if (auto* list =
          dynamic_cast<engine::ui::ListView*>(util::findChildByName(layout, "LS_ITEM", true))) {
    GameStatus* st = status();
    for (int slot = 0; slot < GameStatus::kPaletteSlotNum; ++slot) {
      // With no game status or a palette out of range, the slots are still listed but look empty,
      // as alpha 0 marks an empty slot.
      const bool known = st && m_palette >= 0 && m_palette < GameStatus::kPaletteNum;
      const engine::Color4B colour =
          known ? st->getPaletteColor(m_palette, slot) : engine::Color4B(0, 0, 0, 0);
      list->pushBackCustomItem(new UIColorStock(this, m_palette, slot, colour));
    }
  }
  // The display starts at black, and the update below replaces the layout's own numbers and bars
  // before the dialog is shown.
  m_shown = engine::Color4B(0, 0, 0, 255);
  m_progress = 0.0f;
  colorUpdate();
  if (engine::Node* ui = uiNode()) ui->addChild(this);
}

void dlgTrainGetColorImp::colorUpdate() {
  engine::Node* layout = getLayout();
  if (engine::Node* swatch = util::findChildByName(layout, "IM_NEW_COLOR", true))
    swatch->setColor(engine::Color3B(m_shown.r, m_shown.g, m_shown.b));
  util::setWidgetText(layout, "LA_R", static_cast<long>(m_shown.r));
  util::setWidgetText(layout, "LA_G", static_cast<long>(m_shown.g));
  util::setWidgetText(layout, "LA_B", static_cast<long>(m_shown.b));
  setBar(layout, "BR_R", m_shown.r);
  setBar(layout, "BR_G", m_shown.g);
  setBar(layout, "BR_B", m_shown.b);
}

// Moves one channel towards its target and returns true once it is there. The comparison is
// strict: for a target of 200, progress 200 still shows 200 and the next larger value finishes.
// Progress never exceeds the target at the cast, so it fits in a byte. Clearing elapsed lets the
// next channel count from zero.
bool dlgTrainGetColorImp::countUp(std::uint8_t& shown, std::uint8_t target, call::Action& act) {
  if (m_progress > target) {
    shown = target;
    act.elapsed = 0.0f;
    return true;
  }
  shown = static_cast<std::uint8_t>(static_cast<int>(m_progress));
  return false;
}

void dlgTrainGetColorImp::action(ACT_Start&, call::ActionStart) { m_progress = 0.0f; }

void dlgTrainGetColorImp::action(ACT_Start& act, call::ActionLoop) {
  // The count runs at 100 per second of elapsed time, whatever the frame rate: 1.5 seconds give
  // 150.
  m_progress = 100.0f * act.elapsed;
  engine::Node* layout = getLayout();
  engine::Node* title = util::findChildByName(layout, "TX_TITLE", true);
  switch (act.step) {
    case kWait:
      // The count waits until no action runs on the layout itself. The endless jump belongs to the
      // title node, so it does not hold this up.
      if (layout && layout->getNumberOfRunningActions() == 0) {
        if (title) title->setVisible(true);
        act.step = kRed;
      }
      break;
    case kRed:
      if (countUp(m_shown.r, m_new.r, act)) act.step = kGreen;
      break;
    case kGreen:
      if (countUp(m_shown.g, m_new.g, act)) act.step = kBlue;
      break;
    case kBlue:
      if (countUp(m_shown.b, m_new.b, act)) act.step = kTitle;
      break;
    case kTitle:
      if (title) {
        title->setVisible(true);
        util::setWidgetText(layout, "TX_TITLE", message("UIGC001"));
        title->stopAllActions();
      }
      // The finished text is set in a single pass; kDone then keeps the action idle.
      act.step = kDone;
      break;
    case kDone:
      break;
    default:
      ENGINE_ASSERT(false, "the colour count-up has steps kWait to kDone");
      break;
  }
  colorUpdate();
}

// Empty, but needed because the constructor registers an end handler for ACT_Start.
void dlgTrainGetColorImp::action(ACT_Start&, call::ActionEnd) {}

// ---- Slots

dlgTrainGetColorImp::UIColorStock::UIColorStock(dlgTrainGetColorImp* owner, int palette, int slot,
                                                const engine::Color4B& colour)
    : m_owner(owner), m_palette(palette), m_colour(colour), m_slot(slot) {
  engine::Node* layout = engine::ui::LayoutLoader::instance().load(kSlotLayout);
  // Without its layout the slot stays an empty node that cannot be tapped.
  if (!layout) return;
  addChild(layout);
  if (auto* button =
          dynamic_cast<engine::ui::Widget*>(util::findChildByName(layout, "BT_ITEM", false))) {
    // Touches are passed on, so that a drag starting on a slot can still scroll the list.
    button->setSwallowTouches(false);
    button->addTouchEventListener([this](engine::Ref* s, auto t) { touch(s, t); });
    // A bare node has no size of its own; taking the button's gives the list something to space
    // the items by.
    setContentSize(button->getContentSize());
  }
  update();
}

void dlgTrainGetColorImp::UIColorStock::update() {
  // Alpha tells an empty slot from a black one: (0, 0, 0, 0) hides the paint, (0, 0, 0, 255) shows
  // it black.
  const bool filled = m_colour.a != 0;
  if (engine::Node* paint = util::findChildByName(this, "IM_PAINT", true)) {
    paint->setColor(engine::Color3B(m_colour.r, m_colour.g, m_colour.b));
    paint->setVisible(filled);
  }
  util::setVisible(this, "IM_PAINT_ROLL", filled);
}

void dlgTrainGetColorImp::UIColorStock::touch(engine::Ref* sender,
                                              engine::ui::Widget::TouchEventType type) {
  if (!tapped(sender, type)) return;
  GameStatus* st = status();
  // The same range test as in the constructor, so slots listed for an invalid palette cannot write
  // outside the stored ones.
  if (!st || m_palette < 0 || m_palette >= GameStatus::kPaletteNum) return;
  m_colour = m_owner->getNewColour();
  st->setPaletteColor(m_palette, m_slot, m_colour);
  // Stored at once: the gold for this colour may already be saved as spent.
  st->saveColorPalette();
  update();
  // Sent last, so that receivers find the palette already stored and the slot repainted.
  call::MessageSender<GameMessage>::instance().sendAllDirect(msgColorBuy());
}

}  // namespace game
