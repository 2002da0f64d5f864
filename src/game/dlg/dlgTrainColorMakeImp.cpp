/// @file The colour development dialog.
#include "game/dlg/dlgTrainColorMakeImp.h"

#include "engine/base/Color.h"
#include "engine/base/Random.h"
#include "game/data/DataManager.h"
#include "game/data/GameStatus.h"
#include "game/plug/plugBase.h"
#include "game/scene/GameManager.h"
#include "game/scene/GameMessage.h"
#include "game/ui/NamedCreate.h"
#include "util/WidgetUtil.h"
#include "zul/ClassRegistry.h"
#include "zul/MessageSender.h"
#include "zul/StaticInit.h"
#include "zul/System.h"

namespace game {
namespace {
// Offers two ways to a new colour for the palette held in m_palette. The random way takes the
// gold, saves, draws a colour and opens dlgTrainGetColor with it, while this dialog stays open for
// another try. The video way only starts a plug; its result comes back later through message(),
// which closes this dialog and opens the mixing dialog. Taps and video results are ignored once
// closing has begun.
const zul::StaticInit s_init([] {
  zul::EntryArgClass<dlgBase, dlgTrainColorMakeImp>("game::dlgBase", "dlgTrainColorMake");
});

GameStatus* status() { return game::currentGameStatus(); }

bool tapped(engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
  GameManager* manager = GameManager::getReference();
  return manager && manager->isTouchEnd(sender, type);
}
}  // namespace

dlgTrainColorMakeImp::dlgTrainColorMakeImp(va_list args) {
  setName("dlgTrainColorMake");
  m_palette = va_arg(args, int);
  // Without this registration message() would not be told how the video ended.
  registMessage<dlgTrainColorMakeImp, gc::sysAdStatus>();
  setBlackMask(true, 128);
  create(kLayout, zul::System::RENDER_WIDTH2, zul::System::RENDER_HEIGHT2);
  localize();
  engine::Node* layout = getLayout();
  util::setTouchEventListener(layout, "BT_X", [this](engine::Ref* s, Touch t) { touchClose(s, t); });
  util::setTouchEventListener(layout, "BT_COLOR_RAND",
                              [this](engine::Ref* s, Touch t) { touchColorRand(s, t); });
  util::setTouchEventListener(layout, "BT_COLOR_MAKE",
                              [this](engine::Ref* s, Touch t) { touchColorMake(s, t); });
  if (engine::Node* ui = uiNode()) ui->addChild(this);
  call::MessageSender<GameMessage>::instance().sendAllDirect(msgEventCall("車両塗装３", 1));
}

void dlgTrainColorMakeImp::touchClose(engine::Ref* sender, Touch type) {
  if (!tapped(sender, type) || isClosing()) return;
  if (GameStatus* st = status()) {
    st->saveParam();
    st->saveColorPalette();
  }
  closeAnime();
}

void dlgTrainColorMakeImp::touchColorRand(engine::Ref* sender, Touch type) {
  if (!tapped(sender, type) || isClosing()) return;
  GameStatus* st = status();
  if (!st) return;
  // Having exactly 3000 is enough and leaves 0; with 2999 the notice opens and nothing is taken.
  if (st->money < kRandomPrice) {
    dlgBase* box = newNamed<dlgBase>("dlgOk", static_cast<void*>(this), zul::System::RENDER_WIDTH2,
                                     zul::System::RENDER_HEIGHT2);
    if (auto* ok = dynamic_cast<uiDialogBase*>(box)) ok->setMessage(dlgBase::message("ERR002"));
    return;
  }
  st->money -= kRandomPrice;
  // The gold is gone from memory: stored at once, so that a game ended before the close
  // button cannot keep both the gold and the colour.
  st->saveParam();
  const auto r = static_cast<std::uint8_t>(engine::randomInt(0, 255));
  const auto g = static_cast<std::uint8_t>(engine::randomInt(0, 255));
  const auto b = static_cast<std::uint8_t>(engine::randomInt(0, 255));
  // The alpha must not be 0, since a palette slot with alpha 0 is shown as empty.
  engine::Color4B colour(r, g, b, 255);
  // The address of a local is enough here, because the new dialog copies the colour in its
  // constructor.
  newNamed<dlgBase>("dlgTrainGetColor", m_palette, static_cast<void*>(&colour));
}

void dlgTrainColorMakeImp::touchColorMake(engine::Ref* sender, Touch type) {
  if (!tapped(sender, type) || isClosing()) return;
  newNamed<plugBase>("plugAdColorMake");
}

void dlgTrainColorMakeImp::message(gc::sysAdStatus& msg) {
  // Reports of other states and of videos started under another tag pass by; the tag is a static
  // of the message class, not part of this message.
  if (msg.status != "AdEnd" || msg.flag || gc::sysAdStatus::m_gTag != kRewardTag) return;
  // A report that arrives during the closing animation would otherwise open a second mixing
  // dialog.
  if (isClosing()) return;
  closeAnime();
  newNamed<dlgBase>("dlgTrainColorMazeMaze", m_palette);
}

}  // namespace game
