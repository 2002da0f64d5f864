/// @file The day result.
#include "game/dlg/dlgResultImp.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/action/CompositeActions.h"
#include "engine/action/Ease.h"
#include "engine/action/MoveActions.h"
#include "engine/ui/LayoutLoader.h"
#include "game/data/DataManager.h"
#include "game/data/GameStatus.h"
#include "game/scene/GameManager.h"
#include "gc/AudioManager.h"
#include "util/TextUtil.h"
#include "util/WidgetUtil.h"
#include "zul/ClassRegistry.h"
#include "zul/StaticInit.h"

namespace game {
namespace {
const zul::StaticInit s_init([] {
  zul::EntryArgClass<dlgBase, dlgResultImp>("game::dlgBase", "dlgResult");
});

const std::vector<STATION>* stations() {
  DataManager* data = DataManager::getReference();
  GameStatus* status = data ? data->gameData() : nullptr;
  return status ? &status->stationList : nullptr;
}

int stationCount() {
  const std::vector<STATION>* list = stations();
  return list ? static_cast<int>(list->size()) : 0;
}

// Figures of many stations may add up beyond an int; the total stops at the largest one.
int addFigure(int total, int figure) {
  const std::int64_t sum = static_cast<std::int64_t>(total) + figure;
  return static_cast<int>(std::clamp<std::int64_t>(sum, INT_MIN, INT_MAX));
}
}  // namespace

dlgResultImp::UIStationItem::UIStationItem(dlgResultImp* dialog, int index,
                                           const engine::Size& size, bool blank)
    : m_dialog(dialog), m_index(index) {
  setContentSize(size);
  engine::Node* page = engine::ui::LayoutLoader::instance().load(kPageLayout);
  if (!page) return;
  addChild(page);
  util::setAllText(page, [](const std::string& id) { return message(id); });
  if (blank) {
    util::setVisible(page, "IM_SIGNBOARD", false);
    return;
  }
  const std::vector<STATION>* list = stations();
  if (!list || index < 0 || index >= static_cast<int>(list->size())) return;
  const STATION& station = (*list)[index];
  util::setWidgetText(page, "TX_ST_NAME", station.name);
  util::setWidgetText(page, "TX_NUM", util::toCommaFormat(station.lastDayGuest));
  util::setWidgetText(page, "TX_GOLD", util::toCommaFormat(station.lastDayIncome));
}

dlgResultImp::dlgResultImp(va_list args) {
  (void)va_arg(args, void*);  // the event control, which the result does not call back
  const float x = static_cast<float>(va_arg(args, double));
  const float y = static_cast<float>(va_arg(args, double));
  setName("dlgResult");
  registActionStart<dlgResultImp, ACT_Init>();
  registActionLoop<dlgResultImp, ACT_Init>();
  registActionEnd<dlgResultImp, ACT_Init>();
  registActionStart<dlgResultImp, ACT_StationCheck>();
  registActionLoop<dlgResultImp, ACT_StationCheck>();
  registActionEnd<dlgResultImp, ACT_StationCheck>();
  changeAction<ACT_Init>();
  setBlackMask(true, 128);
  create(kLayout, x, y);
  localize();
  m_guestText =
      dynamic_cast<engine::ui::Text*>(util::findChildByName(getLayout(), "TX_NUM", true));
  m_goldText =
      dynamic_cast<engine::ui::Text*>(util::findChildByName(getLayout(), "TX_GOLD", true));
  showTotals();
  util::setTouchEventListener(getLayout(), "IM_WINDOW",
                              [this](engine::Ref* s, auto t) { onNext(s, t); });
  if (engine::Node* ui = uiNode()) ui->addChild(this);
}

dlgResultImp::~dlgResultImp() {
  if (m_soundId != 0)
    if (gc::AudioManager* audio = gc::AudioManager::getReference()) audio->stopSound(m_soundId);
  // No touch lock is given back here: the result never takes one while it is open (its close
  // flight gives back its own), and a release here would free a lock someone else holds.
}

void dlgResultImp::setReturn(std::function<void()> first, std::function<void()> second) {
  m_first = std::move(first);
  m_second = std::move(second);
}

void dlgResultImp::onNext(engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
  GameManager* manager = GameManager::getReference();
  if (!manager || !manager->isTouchEnd(sender, type)) return;
  // Until the pages are in (the opening flight), a tap would count a station twice; a closing
  // result turns no more pages.
  if (!m_paging || isClosing()) return;
  startMoveAnime();
}

void dlgResultImp::startMoveAnime() {
  const int old = m_page++;
  const int n = stationCount();
  if (old > n) {
    if (m_first) {
      std::function<void()> first = m_first;  // a copy: it may set new callbacks
      first();
    }
    closeAnime();
    return;
  }
  if (m_strip) {
    m_strip->stopAllActions();
    m_strip->runAction(engine::Sequence::create({engine::Ease::backOut(engine::MoveTo::create(
        kSlideSeconds, engine::Vec2(-kPageStep * static_cast<float>(m_page), 0.0f)))}));
  }
  if (m_page > n) return;
  const STATION& station = (*stations())[static_cast<std::size_t>(m_page - 1)];
  m_targetGuests = addFigure(m_targetGuests, station.lastDayGuest);
  m_targetGold = addFigure(m_targetGold, station.lastDayIncome);
  if (!station.prevStationTypeID.empty()) {
    // The upgrade notice places itself over the result; a build without it shows nothing.
    (void)zul::NewArgClass<dlgBase>("dlgStationUpgrade", const_cast<STATION*>(&station));
  }
}

bool dlgResultImp::addSubValue(int target, int& shown, float /*rate*/) {
  const int d = target - shown;
  if (d == 0) return false;
  gc::AudioManager* audio = gc::AudioManager::getReference();
  if (audio && !audio->isPlaySound(m_soundId))
    m_soundId = audio->playSound(kCountSound, false, kCountVolume);
  const int step = std::abs(d / 30) + 1;
  shown = d > 0 ? std::min(shown + step, target) : std::max(shown - step, target);
  return true;
}

void dlgResultImp::showTotals() {
  if (m_goldText) m_goldText->setString(util::toCommaFormat(m_shownGold));
  if (m_guestText) m_guestText->setString(util::toCommaFormat(m_shownGuests));
}

void dlgResultImp::action(ACT_Init&, call::ActionStart) {
  engine::Node* panel = util::findChildByName(getLayout(), "PL_STATION", true);
  if (!panel) return;
  auto* strip = new UIStationItem(this, 0, panel->getContentSize(), true);
  panel->addChild(strip);
  m_strip = strip;
}

void dlgResultImp::action(ACT_Init&, call::ActionLoop) {
  if (isRunAction()) return;
  m_page = 0;
  changeAction<ACT_StationCheck>();
}

void dlgResultImp::action(ACT_StationCheck&, call::ActionStart) {
  engine::Node* panel = util::findChildByName(getLayout(), "PL_STATION", true);
  if (panel && m_strip) {
    const engine::Size size = panel->getContentSize();
    engine::Node* previous = m_strip;
    const int n = stationCount();
    // The stations, then the trailing blank page, each hung on the page before it.
    for (int i = 0; i <= n; ++i) {
      auto* page = new UIStationItem(this, i, size, i == n);
      page->setPosition(kPageStep, 0.0f);
      previous->addChild(page);
      previous = page;
    }
  }
  m_paging = true;
  startMoveAnime();
}

void dlgResultImp::action(ACT_StationCheck&, call::ActionLoop) {
  const bool gold = addSubValue(m_targetGold, m_shownGold, 1.0f);
  const bool guests = addSubValue(m_targetGuests, m_shownGuests, 1.0f);
  if (gold || guests) showTotals();
}

}  // namespace game
