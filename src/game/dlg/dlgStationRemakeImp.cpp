/// @file The rebuild of a station.
#include "game/dlg/dlgStationRemakeImp.h"

#include <algorithm>
#include <string>

#include "engine/action/CompositeActions.h"
#include "engine/action/Ease.h"
#include "engine/action/MoveActions.h"
#include "engine/action/TransformActions.h"
#include "engine/base/Log.h"
#include "game/data/GameStatus.h"
#include "game/dlg/StationDialogSupport.h"
#include "game/dlg/uiDialogBase.h"
#include "game/plug/plugBase.h"
#include "game/scene/GameMessage.h"
#include "game/ui/NamedCreate.h"
#include "util/TextUtil.h"
#include "util/WidgetUtil.h"
#include "zul/ClassRegistry.h"
#include "zul/MessageSender.h"
#include "zul/StaticInit.h"

namespace game {
namespace {
// Prices and carries out the rebuild of one station chosen by index. The price follows from the
// size, the objects placed in the station and the sponsor count, so it is worked out again when a
// box or the count changes. A reward arrives in message(), which raises the count, redraws the
// sponsors, updates the price and stores the count. touchBuy takes the money, sets the station's
// new size and terrain, and leaves the move there to the answer to a message box.
const zul::StaticInit s_init([] {
  zul::EntryArgClass<dlgBase, dlgStationRemakeImp>("game::dlgBase", "dlgStationRemake");
});

constexpr const char* kSizes[] = {"CB_S", "CB_M", "CB_L"};
constexpr const char* kTerrains[] = {"CB_PLAIN", "CB_MOUNTAIN", "CB_SEA"};
constexpr const char* kSponsors[] = {"IM_SP1", "IM_SP2", "IM_SP3"};
constexpr float kMovieJumpSeconds = 1.0f;
constexpr float kMovieJumpHeight = 15.0f;

template <class Msg>
void broadcast(const Msg& msg) {
  call::MessageSender<GameMessage>::instance().sendAllDirect(msg);
}

void pop(engine::Node* picture) {
  if (!picture) return;
  picture->stopAllActions();
  picture->runAction(engine::Sequence::create(
      {engine::Ease::bounceOut(engine::ScaleTo::create(0.5f, 1.5f, 0.5f)),
       engine::Ease::bounceOut(engine::ScaleTo::create(1.0f, 1.0f, 1.0f))}));
}
}  // namespace

dlgStationRemakeImp::dlgStationRemakeImp(va_list args) {
  // Tells the story that the player is about to rebuild a station.
  broadcast(msgEventCall("駅の改築", 1));
  gc::SystemMessage::registMessage<dlgStationRemakeImp, gc::sysAdStatus>();
  setName("dlgStationRemake");
  const float x = static_cast<float>(va_arg(args, double));
  const float y = static_cast<float>(va_arg(args, double));
  m_stationIndex = va_arg(args, int);
  setBlackMask(true, 128);
  GameStatus* s = stationdlg::status();
  // A damaged flag file must not make the price divide by zero or below.
  if (s) m_count = std::clamp(s->getSystemflag(kFlag), 0, kSponsorMax);
  create(kLayout, x, y);
  localize();
  engine::Node* layout = getLayout();
  // Null for a bad index. The constructor then goes on with an empty name, size S and terrain 0,
  // while onSelectChange and touchBuy return early.
  const STATION* rebuilt = station();
  if (!rebuilt) {
    engine::log(engine::LogLevel::Error, "station rebuild: there is no station %d",
                m_stationIndex);
    close();
  }
  util::setWidgetText(layout, "TX_NAME", rebuilt ? rebuilt->name : "");
  util::setTouchEventListener(layout, "BT_X", [this](engine::Ref* b, auto t) { touchClose(b, t); });
  util::setTouchEventListener(layout, "BT_BUY", [this](engine::Ref* b, auto t) { touchBuy(b, t); });
  util::setVisible(layout, "CB_SUBWAY", false);
  m_size.setSelectChangeCallBack([this](engine::ui::CheckBox* box) { onSelectChange(box); });
  for (const char* name : kSizes) m_size.add(layout, name);
  const char letter = rebuilt ? rebuilt->homeSize : 'S';
  // Any letter other than L or M counts as S.
  m_size.setCheckSelected(letter == 'L' ? "CB_L" : letter == 'M' ? "CB_M" : "CB_S");
  m_terrain.setSelectChangeCallBack([this](engine::ui::CheckBox* box) { onSelectChange(box); });
  for (const char* name : kTerrains) m_terrain.add(layout, name);
  m_terrain.setCheckSelected(rebuilt ? rebuilt->type : 0);
  util::setTouchEventListener(layout, "BT_MOVIE",
                              [this](engine::Ref* b, auto t) { touchMovie(b, t); });
  // The jump ends where it starts, so the button hops in place, 15 high, once a second.
  if (engine::Node* movie = util::findChildByName(layout, "BT_MOVIE", true))
    movie->runAction(engine::RepeatForever::create(engine::JumpTo::create(
        kMovieJumpSeconds, movie->getPosition(), kMovieJumpHeight, 1)));
  if (engine::Node* ui = uiNode()) ui->addChild(this);
  renewal();
  broadcast(msgTimeStop());
}

// The clock restarts here and not in touchClose, so it does so whichever way the dialog goes.
dlgStationRemakeImp::~dlgStationRemakeImp() { broadcast(msgTimeStart()); }

// Looked up for each use, since a kept pointer could go stale when the list changes. With 3
// stations, index 3 gives null.
STATION* dlgStationRemakeImp::station() {
  GameStatus* s = stationdlg::status();
  if (!s || m_stationIndex < 0 || m_stationIndex >= static_cast<int>(s->stationList.size()))
    return nullptr;
  return &s->stationList[m_stationIndex];
}

void dlgStationRemakeImp::onSelectChange(engine::ui::CheckBox*) {
  GameStatus* s = stationdlg::status();
  const STATION* rebuilt = station();
  if (!s || !rebuilt) return;
  std::int64_t price = s->getStationPrice(m_size.getSelecteIndex());
  for (const STATION_OBJ& placed : rebuilt->obj) price += s->delItemPrice(placed.item);
  // A size price of 9000 and 1000 for the objects make 10000: that is the price without sponsors,
  // 3333 with two, as integer division drops the rest, and 2500 with three.
  m_price = price / (m_count + 1);
  util::setWidgetText(getLayout(), "LA_GOLD", util::toCommaFormat(static_cast<long>(m_price)));
}

void dlgStationRemakeImp::renewal() {
  engine::Node* layout = getLayout();
  // All turn grey first, so the call can be repeated and the colours depend on m_count alone.
  for (const char* name : kSponsors) util::setGrayScaleShader(layout, name, true);
  if (m_count >= kSponsorMax) util::setVisible(layout, "BT_MOVIE", false);
  // The newest sponsor first.
  for (int i = std::min(m_count, kSponsorMax) - 1; i >= 0; --i) {
    // A count of 2 colours IM_SP2, then IM_SP1; a count of 0 skips the loop. Sponsors won earlier
    // pop again too.
    util::setGrayScaleShader(layout, kSponsors[i], false);
    pop(util::findChildByName(layout, kSponsors[i], true));
  }
}

void dlgStationRemakeImp::message(gc::sysAdStatus& msg) {
  // The tag is a static member, shared by all these messages; comparing it keeps a video started
  // under another tag from counting here.
  if (msg.status != "AdEnd" || msg.flag || gc::sysAdStatus::m_gTag != kRewardTag) return;
  m_count = std::min(m_count + 1, kSponsorMax);
  renewal();
  // The box argument is unused, so null will do. The call has to follow the change of m_count,
  // which sets the divisor.
  onSelectChange(nullptr);
  if (GameStatus* s = stationdlg::status()) {
    // Stored at once, so a sponsor already won is still there if the dialog is closed without a
    // rebuild.
    s->setSystemflag(kFlag, m_count);
    (void)s->saveSystemFlag();
  }
}

void dlgStationRemakeImp::touchMovie(engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
  if (!stationdlg::tapped(sender, type)) return;
  // The offer adds itself to the scene and goes when it is done.
  (void)newNamed<plugBase>("plugAdStationEx", m_count);
}

void dlgStationRemakeImp::touchClose(engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
  if (!stationdlg::tapped(sender, type)) return;
  closeAnime();
}

void dlgStationRemakeImp::touchBuy(engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
  if (!stationdlg::tapped(sender, type)) return;
  GameStatus* s = stationdlg::status();
  if (!s || !station()) return;
  if (s->isTutorial()) {
    stationdlg::openBox("dlgHelp", message("TU23"));
    return;
  }
  const std::string name = util::getWidgetText(getLayout(), "TX_NAME");
  if (s->money < m_price) {
    stationdlg::openBox("dlgOk", message("ERR002"));
    return;
  }
  s->money -= m_price;
  (void)s->saveParam();
  s->setStationParam(m_stationIndex, m_terrain.getSelecteIndex(), m_size.getSelecteIndex());
  uiDialogBase* done = stationdlg::openBox("dlgOk", stationdlg::withName(message("SYS001"), name));
  if (done) {
    // A copy for the callback, which then does not need this dialog to exist.
    const int index = m_stationIndex;
    // The rebuilt station has just been saved as new; saving it again from the live scene
    // would bring its old objects back. Any other station being left keeps its day so far.
    done->setReturn(
        [index] {
          GameStatus* now = stationdlg::status();
          if (now) stationdlg::goToStation(index, now->nowstation != index);
        },
        [] {});
  }
  // This rebuild uses up the sponsors, whether or not the message box opened: the next dialog
  // starts from a count of 0 and the full price.
  s->setSystemflag(kFlag, 0);
  (void)s->saveSystemFlag();
}

}  // namespace game
