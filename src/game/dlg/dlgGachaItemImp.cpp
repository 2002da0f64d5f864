/// @file The item draw.
#include "game/dlg/dlgGachaItemImp.h"

#include <string>

#include "core/SaveSet.h"
#include "engine/action/CompositeActions.h"
#include "engine/action/Ease.h"
#include "engine/action/InstantActions.h"
#include "engine/action/MoveActions.h"
#include "engine/action/TransformActions.h"
#include "engine/base/Log.h"
#include "game/data/DataManager.h"
#include "game/data/GameStatus.h"
#include "game/dlg/dlgGetGachaItemImp.h"
#include "game/plug/plugBase.h"
#include "game/scene/GameManager.h"
#include "game/ui/uiBase.h"
#include "platform/SystemManager.h"
#include "util/WidgetUtil.h"
#include "zul/ClassRegistry.h"
#include "zul/StaticInit.h"
#include "zul/System.h"

namespace game {
namespace {
// Runs the item draw from the tapped button to the last reveal. A tap that passes tapped() sets
// the count and the free flag, is paid in gold or with the video flag, and reaches start(), which
// draws, grants and saves everything before any animation runs. ACT_Start then slides the layout
// away, and ACT_Production is entered again for each result, opening one reveal and waiting until
// it is gone. m_results and m_owned run in parallel and are consumed from the back, so they must
// be filled and popped together. Touch stays locked from start() to the first reveal, while
// m_drawing blocks this dialog's buttons until the last one has closed.
const zul::StaticInit s_init([] {
  zul::EntryArgClass<dlgBase, dlgGachaItemImp>("game::dlgBase", "dlgGachaItem");
});

constexpr float kSlideSeconds = 0.5f;
constexpr float kSlideEaseRate = 2.0f;

/// What the tutorial's draw always gives, in the order drawn: (group, star, index).
struct TutorialPick {
  const char* group;
  int star;
  int index;
};
// Results are revealed from the back, so the last entry is granted and shown first. The street
// light (1, 0) stands at both ends: the one at the end is given first, and the one at the front
// then counts as a duplicate.
constexpr TutorialPick kTutorialPicks[] = {{"街灯", 1, 0},   {"ベンチ", 1, 0}, {"自動販売機", 1, 1},
                                           {"トイレ", 1, 0}, {"駅名標", 1, 0}, {"自動販売機", 1, 0},
                                           {"柵", 1, 2},     {"柵", 1, 1},     {"柵", 1, 0},
                                           {"街灯", 1, 0}};

GameStatus* status() { return game::currentGameStatus(); }

// Read afresh by the constructor, the payment and the draw rather than remembered. Without a game
// status it is false, so the ordinary rules apply.
bool atTutorialDraw() {
  const GameStatus* st = status();
  return st && st->tutorialpos == dlgGachaItemImp::kTutorialStep;
}

void openNotice(const std::string& text) {
  auto* box = dynamic_cast<uiDialogBase*>(zul::NewArgClass<dlgBase>(
      "dlgOk", static_cast<void*>(nullptr), static_cast<double>(zul::System::RENDER_WIDTH2),
      static_cast<double>(zul::System::RENDER_HEIGHT2)));
  if (box) box->setMessage(text);
}
}  // namespace

// Built on first use and shared by all dialogs, so the sequence goes on from one draw to the next
// instead of restarting with each window.
zul::Rand2& dlgGachaItemImp::random() {
  static zul::Rand2 generator;
  return generator;
}

// Sorts the items into three rarity pools and picks from them with replacement, so one draw can
// hold the same item twice. Ownership is only read here; granting is left to drawResults().
// Without data or a status the result is empty.
std::vector<OBJ_ITEM> dlgGachaItemImp::draw(int count, bool free) {
  std::vector<OBJ_ITEM> results;
  DataManager* data = DataManager::getReference();
  GameStatus* st = status();
  if (!data || !st) return results;
  std::vector<const OBJ_ITEM*> pools[3];
  std::vector<const OBJ_ITEM*> unowned;
  for (const auto& group : data->getObjectItem()) {
    for (const OBJ_ITEM& item : group.second.items) {
      // One star goes to pool 0, two stars to pool 1, and every other value to pool 2.
      pools[item.star == 1 ? 0 : item.star == 2 ? 1 : 2].push_back(&item);
      if (!st->isGetItem(item.id)) unowned.push_back(&item);
    }
  }
  zul::Rand2& rand = random();
  // The guaranteed item ignores the rarity odds: every unowned item is equally likely. It takes
  // one place of the count, so a free draw of three gives one new item and two by rarity. When
  // everything is owned, all three go by rarity.
  if (free && !unowned.empty() && count > 0) {
    results.push_back(*unowned[rand() % unowned.size()]);
    --count;
  }
  for (int i = 0; i < count; ++i) {
    // The remainder runs from 0 to 100: 0 to 60 (61 values) choose the first pool, 61 to 90 (30
    // values) the second and 91 to 100 (10 values) the third. A value of 61 therefore already
    // belongs to the second.
    const std::uint32_t t = rand() % kOddsRange;
    const auto& pool = pools[t < kFirstPoolBelow ? 0 : t < kSecondPoolBelow ? 1 : 2];
    // Taken before the check for an empty pool, so that each round uses two outputs whatever it
    // finds and a seeded sequence stays in step.
    const std::uint32_t pick = rand();
    // The master data fills every rarity; an empty one gives nothing rather than a bad index.
    if (pool.empty()) {
      engine::log(engine::LogLevel::Warning, "item draw: no item of the chosen rarity");
      continue;
    }
    results.push_back(*pool[pick % pool.size()]);
  }
  return results;
}

dlgGachaItemImp::dlgGachaItemImp(va_list args) {
  (void)va_arg(args, void*);  // the caller
  // The arguments must be read in the order they were passed, and as double, since a float is
  // widened to double in a variable argument list.
  const float x = static_cast<float>(va_arg(args, double));
  const float y = static_cast<float>(va_arg(args, double));
  setName("dlgGachaItem");
  // Each action needs its start, loop and end handlers registered here before changeAction() can
  // run it.
  registActionStart<dlgGachaItemImp, ACT_Start>();
  registActionLoop<dlgGachaItemImp, ACT_Start>();
  registActionEnd<dlgGachaItemImp, ACT_Start>();
  registActionStart<dlgGachaItemImp, ACT_Production>();
  registActionLoop<dlgGachaItemImp, ACT_Production>();
  registActionEnd<dlgGachaItemImp, ACT_Production>();

  setBlackMask(true, 128);
  create(kLayout, x, y);
  engine::Node* layout = getLayout();
  gc::SystemManager* system = gc::SystemManager::getReference();
  // The layout holds two sets of buttons, and those ending in _0 are hidden outside the Japanese
  // setting. Both sets get the same listeners below, so the handlers need not know which one is
  // shown.
  if (system && system->isJapanCode()) {
    util::setVisible(layout, "LA_TITLE", false);
  } else {
    for (const char* name : {"SP_LOGO", "BT_PLAY1_0", "BT_PLAY10_0", "BT_PLAY3_0"})
      util::setVisible(layout, name, false);
  }
  localize();
  util::setWidgetText(layout, "TX_GOLD1", "1,000");
  util::setWidgetText(layout, "TX_GOLD10", "10,000");
  for (const char* name : {"BT_PLAY1", "BT_PLAY1_0"})
    util::setTouchEventListener(layout, name, [this](engine::Ref* s, auto t) { onPlay1(s, t); });
  for (const char* name : {"BT_PLAY10", "BT_PLAY10_0"})
    util::setTouchEventListener(layout, name, [this](engine::Ref* s, auto t) { onPlay10(s, t); });
  for (const char* name : {"BT_PLAY3", "BT_PLAY3_0"})
    util::setTouchEventListener(layout, name, [this](engine::Ref* s, auto t) { onPlay3(s, t); });
  util::setTouchEventListener(layout, "BT_X", [this](engine::Ref* s, auto t) { onClose(s, t); });
  if (engine::Node* ui = uiNode()) ui->addChild(this);

  const GameStatus* st = status();
  // At the tutorial's draw the price reads 0 to match buyGacha(), which takes nothing at this
  // step, and the finger points at the ten-item button.
  if (atTutorialDraw()) {
    for (const char* name : {"BT_PLAY1", "BT_PLAY1_0", "BT_PLAY3", "BT_PLAY3_0", "BT_MOVE"})
      util::setEnable(layout, name, false);
    util::setWidgetText(layout, "TX_GOLD10", "0");
    engine::Node* target = util::findChildByName(layout, "BT_PLAY10", true);
    const engine::Vec2 offset(0.0f, -15.0f);
    if (target)
      m_finger = zul::NewArgClass<uiBase>("uiFinger", target, static_cast<int>('D'), &offset);
  } else {
    // At other tutorial steps the paid buttons stay enabled; only the free draw and BT_MOVE are
    // switched off.
    if (st && st->isTutorial())
      for (const char* name : {"BT_PLAY3", "BT_PLAY3_0", "BT_MOVE"})
        util::setEnable(layout, name, false);
    if (engine::Node* camera = util::findChildByName(layout, "SP_CAMERA", true))
      camera->runAction(
          engine::RepeatForever::create(engine::Ease::bounceOut(engine::Sequence::create(
              {engine::ScaleTo::create(1.0f, 1.2f), engine::ScaleTo::create(1.0f, 1.0f)}))));
  }
}

// If the dialog goes during the slide, it still holds the touch lock, and the whole game would
// stay deaf to touches unless it were released here. The finger is a child of the UI node, not of
// this dialog, so it has to be removed separately.
dlgGachaItemImp::~dlgGachaItemImp() {
  // A draw cut short has nothing left to hand over: its items were given at the draw.
  unlockTouch();
  if (m_finger) m_finger->removeFromParent();
}

// The touch lock ends at the first reveal, so m_drawing is what keeps a later tap from starting a
// second draw or closing the dialog while results are still waiting.
bool dlgGachaItemImp::tapped(engine::Ref* sender, engine::ui::Widget::TouchEventType type) const {
  GameManager* manager = GameManager::getReference();
  return manager && manager->isTouchEnd(sender, type) && !m_drawing && !isClosing();
}

void dlgGachaItemImp::onPlay1(engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
  if (!tapped(sender, type)) return;
  m_free = false;
  m_drawCount = 1;
  buyGacha();
}

void dlgGachaItemImp::onPlay10(engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
  if (!tapped(sender, type)) return;
  m_free = false;
  m_drawCount = 10;
  buyGacha();
}

void dlgGachaItemImp::onPlay3(engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
  if (!tapped(sender, type)) return;
  GameStatus* st = status();
  if (!st) return;
  if (st->getSystemflag(kFreeFlag) == 0) {
    // The video's reward sets the flag; the player then taps again.
    if (!zul::NewArgClass<plugBase>(kVideoOffer))
      engine::log(engine::LogLevel::Warning, "%s is not available", kVideoOffer);
    return;
  }
  m_free = true;
  m_drawCount = 3;
  // Cleared and saved before the draw starts, so that one reward pays for one draw of three.
  st->setSystemflag(kFreeFlag, 0);
  st->saveSystemFlag();
  start();
}

void dlgGachaItemImp::onClose(engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
  if (!tapped(sender, type)) return;
  closeAnime();
}

void dlgGachaItemImp::buyGacha() {
  GameStatus* st = status();
  if (!st) return;
  if (atTutorialDraw()) {
    start();
    return;
  }
  // Ten items cost 10 * 1000 = 10,000, worked out in 64 bits because kPrice is. Having exactly
  // that much is enough, as only a smaller sum is refused.
  const std::int64_t price = m_drawCount * kPrice;
  if (st->money < price) {
    openNotice(message("ERR002"));
    return;
  }
  // The gold is saved at the draw, together with what it gave.
  st->money -= price;
  start();
}

// The order matters: m_drawing and the lock shut out further taps first, and the results must
// exist before the action changes, because ACT_Production closes the dialog when it finds none.
void dlgGachaItemImp::start() {
  m_drawing = true;
  lockTouch();
  drawResults();
  changeAction<ACT_Start>();
}

// m_holdsLock pairs each lock with one unlock. Repeated calls do nothing, so the destructor cannot
// switch touch back on when this dialog is not the one that switched it off.
void dlgGachaItemImp::lockTouch() {
  if (m_holdsLock) return;
  if (GameManager* manager = GameManager::getReference()) {
    manager->setTouchEnable(false);
    m_holdsLock = true;
  }
}

void dlgGachaItemImp::unlockTouch() {
  if (!m_holdsLock) return;
  m_holdsLock = false;
  if (GameManager* manager = GameManager::getReference()) manager->setTouchEnable(true);
}

void dlgGachaItemImp::drawResults() {
  m_results = draw(m_drawCount, m_free);
  // The tutorial throws the random results away and uses the fixed list; a pick the data does not
  // know is skipped, which makes the list shorter.
  if (atTutorialDraw()) {
    m_results.clear();
    if (DataManager* data = DataManager::getReference())
      for (const TutorialPick& pick : kTutorialPicks)
        if (const OBJ_ITEM* item = data->getObject(pick.group, pick.star, pick.index))
          m_results.push_back(*item);
  }
  // Given in the order revealed, the last drawn first, so that each reveal shows what it gave.
  m_owned.assign(m_results.size(), false);
  // The index is unsigned, so it is tested before it is lowered, and an empty list ends at once.
  // For results A, B, A the last A is granted first and is new, then B, and the first A is then
  // marked as owned. grant() returns true for a new item, hence the negation.
  for (std::size_t i = m_results.size(); i-- > 0;)
    m_owned[i] = !dlgGetGachaItemImp::grant(m_results[i], m_free);
  GameStatus* st = status();
  if (!st) return;
  // The items and the payment reach the disk as one set: a game cut off at any point has
  // either paid and got them, or neither.
  core::SaveSet set;
  if (!st->saveOpenItem())
    engine::log(engine::LogLevel::Warning, "item draw: the item file could not be saved");
  if (!st->saveParam())
    engine::log(engine::LogLevel::Warning, "item draw: the game could not be saved");
  (void)st->commitSaves(set);  // a failure is logged and told there
}

void dlgGachaItemImp::action(ACT_Start&, call::ActionStart) {
  engine::Node* layout = getLayout();
  // With no layout there is nothing to slide, and the reveals would never begin if this waited for
  // the callback below.
  if (!layout) {
    changeAction<ACT_Production>();
    return;
  }
  layout->stopAllActions();
  layout->runAction(engine::Sequence::create(
      {engine::Ease::in(
           engine::MoveTo::create(kSlideSeconds, engine::Vec2(zul::System::RENDER_WIDTH2,
                                                              -zul::System::RENDER_HEIGHT2)),
           kSlideEaseRate),
       engine::CallFunc::create([this] {
         if (getLayout()) getLayout()->setVisible(false);
         changeAction<ACT_Production>();
       })}));
}

void dlgGachaItemImp::action(ACT_Production&, call::ActionStart) {
  // Takes effect at the first reveal, which needs touch to be closed by a tap; on later entries
  // the lock is already gone.
  unlockTouch();
  if (m_results.empty()) {
    m_reveal = zul::OneHandle();
    return;
  }
  // Copied because pop_back() destroys the original. The reveal gets a pointer to this local and
  // copies the item in its constructor, so the pointer need not last beyond the call.
  const OBJ_ITEM item = m_results.back();
  const bool owned = m_owned.empty() ? false : m_owned.back();
  m_results.pop_back();
  if (!m_owned.empty()) m_owned.pop_back();
  // The types and their order must match the va_arg reads in the reveal's constructor, which is
  // why the flags go as int and the item as const void*.
  dlgBase* reveal = zul::NewArgClass<dlgBase>(
      kReveal, static_cast<void*>(this), static_cast<double>(zul::System::RENDER_WIDTH2),
      static_cast<double>(zul::System::RENDER_HEIGHT2), static_cast<const void*>(&item),
      m_free ? 1 : 0, owned ? 1 : 0);
  // Without its reveal the item is still the player's: it was given at the draw.
  m_reveal = reveal ? reveal->handle() : zul::OneHandle();
}

// Waits while the reveal lives, then enters the same action again for the next item. With three
// results the start handler runs three times, and the dialog closes once the third reveal has
// gone.
void dlgGachaItemImp::action(ACT_Production&, call::ActionLoop) {
  if (m_reveal.isAlive()) return;
  if (m_results.empty()) {
    m_drawing = false;
    call::ActionReceiver::stopAction();
    close();
    return;
  }
  changeAction<ACT_Production>();
}

}  // namespace game
