/// @file The current station at a glance.
#include "game/dlg/dlgStationDetailImp.h"

#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/LoadingBar.h"
#include "game/data/EStationAttribute.h"
#include "game/data/GameStatus.h"
#include "game/dlg/StationDialogSupport.h"
#include "game/dlg/dlgInputBase.h"
#include "game/ui/NamedCreate.h"
#include "util/WidgetUtil.h"
#include "zul/ClassRegistry.h"
#include "zul/StaticInit.h"

namespace game {
namespace {
// Fills the dialog from the current station and keeps its bars up to date. The constructor copies
// the station type first, since its limits are the divisors for the bars; setLimitBars then runs
// once, while onExecute repeats for the current values. Both look up the current station again and
// do nothing without one. A new name comes back through the callback of an input dialog, which
// writes it to the station as well as to the labels.
const zul::StaticInit s_init([] {
  zul::EntryArgClass<dlgBase, dlgStationDetailImp>("game::dlgBase", "dlgStationDetail");
});

engine::ui::LoadingBar* bar(engine::Node* layout, const char* name) {
  return dynamic_cast<engine::ui::LoadingBar*>(util::findChildByName(layout, name, true));
}

/// Passed on as it is: a figure beyond its limit is the bar's to show full.
float percent(int value, int limit) { return static_cast<float>(value) / limit * 100.0f; }

// A bar missing from the layout is skipped. The value becomes a float before the division, so 30
// of 120 gives 25 and not 0, and 150 of 120 gives 125.
void setPercent(engine::ui::LoadingBar* bar, int value, int limit) {
  if (bar) bar->setPercent(percent(value, limit));
}
}  // namespace

dlgStationDetailImp::dlgStationDetailImp(va_list args) {
  const float x = static_cast<float>(va_arg(args, double));
  const float y = static_cast<float>(va_arg(args, double));
  setName("dlgStationDetail");
  setBlackMask(true, 128);
  create(kLayout, x, y);
  localize();
  engine::Node* layout = getLayout();
  GameStatus* s = stationdlg::status();
  if (s && !s->stationList.empty()) {
    const STATION& station = s->getNowStation();
    util::setWidgetText(layout, "TX_NAME", station.name);
    if (const SYS_STATIONTYPE* type = s->getNowSysStationType()) m_type = *type;
    util::setWidgetText(layout, "LB_1_data", message(m_type.name));
    util::setWidgetText(layout, "LB_2_data", s->getInfluenceDesc(station));
  }
  util::setTouchEventListener(layout, "BT_X", [this](engine::Ref* b, auto t) { touchClose(b, t); });
  util::setTouchEventListener(layout, "BT_CHANGE",
                              [this](engine::Ref* b, auto t) { nameChange(b, t); });
  // Looked up once and kept, because onExecute needs these five again and again; the limit bars
  // are filled a single time and are not kept.
  m_bars[kExp] = bar(layout, "BR_POP");
  m_bars[kHome] = bar(layout, "BR_HOME");
  m_bars[kWork] = bar(layout, "BR_WORK");
  m_bars[kPlay] = bar(layout, "BR_PLAY");
  m_bars[kTravel] = bar(layout, "BR_TRAVEL");
  // Has to come after m_type is set, as it divides by the limits in it. A limit that rises while
  // the dialog is open shows only when it is opened again.
  setLimitBars();
  if (s && s->developerSwitch != 0) {
    const struct {
      const char* sprite;
      EStationAttribute attribute;
    } pictures[] = {{"SP_HOME", ATTR_HOUSE},
                    {"SP_WORK", ATTR_WORK},
                    {"SP_PLAY", ATTR_PLAY},
                    {"SP_TRAVEL", ATTR_TRAVEL}};
    for (const auto& p : pictures) {
      // The touch callback outlives the pictures array, so it holds its own copy of the attribute.
      const EStationAttribute attribute = p.attribute;
      addButtonDebug(p.sprite, [attribute](engine::Ref* sender, auto type) {
        if (!stationdlg::tapped(sender, type)) return;
        if (GameStatus* now = stationdlg::status())
          now->addNowAttribute(attribute, kDebugAttributeStep);
      });
    }
  }
  // Fills the bars at once, so they do not wait for the first frame with the values of the layout.
  onExecute(0.0f);
  if (engine::Node* ui = uiNode()) ui->addChild(this);
}

// Limits are measured against attribute100, but current values in onExecute against maxattr, so
// the two bars of one attribute need not share a scale. A maxAttribute of 300 with an attribute100
// of 1000 fills the bar to 30.
void dlgStationDetailImp::setLimitBars() {
  GameStatus* s = stationdlg::status();
  if (!s || s->stationList.empty()) return;
  const STATION& station = s->getNowStation();
  engine::Node* layout = getLayout();
  setPercent(bar(layout, "BR_POP_MAX"), station.maxGuest, m_type.maxguest);
  setPercent(bar(layout, "BR_WORK_MAX"), station.maxAttribute[ATTR_WORK], m_type.attribute100);
  setPercent(bar(layout, "BR_HOME_MAX"), station.maxAttribute[ATTR_HOUSE], m_type.attribute100);
  setPercent(bar(layout, "BR_TRAVEL_MAX"), station.maxAttribute[ATTR_TRAVEL], m_type.attribute100);
  setPercent(bar(layout, "BR_PLAY_MAX"), station.maxAttribute[ATTR_PLAY], m_type.attribute100);
}

void dlgStationDetailImp::onExecute(float) {
  GameStatus* s = stationdlg::status();
  if (!s || s->stationList.empty()) return;
  const STATION& station = s->getNowStation();
  // The bar named after the guests shows the experience.
  setPercent(m_bars[kExp], station.exp, m_type.maxexp);
  setPercent(m_bars[kWork], station.nowAttribute[ATTR_WORK], m_type.maxattr);
  setPercent(m_bars[kHome], station.nowAttribute[ATTR_HOUSE], m_type.maxattr);
  setPercent(m_bars[kTravel], station.nowAttribute[ATTR_TRAVEL], m_type.maxattr);
  setPercent(m_bars[kPlay], station.nowAttribute[ATTR_PLAY], m_type.maxattr);
}

void dlgStationDetailImp::nameChange(engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
  if (!stationdlg::tapped(sender, type)) return;
  GameStatus* s = stationdlg::status();
  if (!s || s->stationList.empty()) return;
  const std::string placeholder = message("UISS000");
  const std::string current = s->getNowStation().name;
  auto* input = dynamic_cast<dlgInputBase*>(
      newNamed<dlgBase>("dlgStringInput", placeholder.c_str(), current.c_str()));
  if (!input) return;
  const zul::OneHandle alive = handle();
  input->setReturn([this, alive](std::string text) {
    // Kept in memory: the station's next save writes it.
    GameStatus* now = stationdlg::status();
    // The station is looked up when the answer comes, not kept from the tap, since the list or the
    // current station may have changed in between.
    if (now && !now->stationList.empty()) now->getNowStation().name = text;
    if (alive.isAlive()) util::setWidgetText(getLayout(), "TX_NAME", text);
    if (engine::Node* ui = uiNode())
      util::setWidgetText(util::findChildByName(ui, "UITopLeftBar", true), "TX_NAME", text);
  });
}

void dlgStationDetailImp::touchClose(engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
  if (!stationdlg::tapped(sender, type)) return;
  closeAnime();
}

void dlgStationDetailImp::addButtonDebug(const std::string& spriteName,
                                         engine::ui::Widget::TouchCallback onTouch) {
  auto* sprite = dynamic_cast<engine::Sprite*>(util::findChildByName(getLayout(), spriteName, true));
  if (!sprite) return;
  // The button is created from a file name, so the name behind the sprite's texture is asked from
  // the cache.
  const std::string file = engine::TextureCache::instance().getNameForTexture(sprite->getTexture());
  engine::ui::Button* button = engine::ui::Button::create(file);
  if (!button) return;
  // A child is placed from its parent's lower left corner, so with this anchor and no position set
  // the button lies over the sprite.
  button->setAnchorPoint(engine::Vec2(0, 0));
  button->addTouchEventListener(std::move(onTouch));
  sprite->addChild(button);
}

}  // namespace game
