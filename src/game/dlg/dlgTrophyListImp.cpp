/// @file The trophy list.
#include "game/dlg/dlgTrophyListImp.h"

#include <algorithm>
#include <sstream>
#include <string>

#include "engine/action/CompositeActions.h"
#include "engine/action/TransformActions.h"
#include "engine/particle/ParticleSystem.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Text.h"
#include "game/data/DataManager.h"
#include "game/data/GameStatus.h"
#include "game/scene/GameManager.h"
#include "gc/AudioManager.h"
#include "platform/SystemManager.h"
#include "util/FontSprite.h"
#include "util/WidgetUtil.h"
#include "zul/ClassRegistry.h"
#include "zul/StaticInit.h"

namespace game {
namespace {
// Lists trophies in a scrolling table and pays out a reward when its button is tapped. The
// constructor copies the list, sorts it and lets the table load; from then on the table calls back
// for the row count and the cells, and tableCellAtIndex() fills a new or recycled row and binds
// its button to claim(). They all share m_trophies: an index from the table is a position in it,
// so the vector must not be re-sorted or resized while the dialog is open. claim() changes one
// entry in place and repaints its row.
const zul::StaticInit s_init([] {
  zul::EntryArgClass<dlgBase, dlgTrophyListImp>("game::dlgBase", "dlgTrophyList");
});

constexpr const char* kRowName = "UITrophyData";
constexpr float kRockSeconds = 0.5f;
constexpr float kRockDegrees = 45.0f;

// Without a game manager to judge the touch, it does not count as a tap.
bool completedTap(engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
  GameManager* manager = GameManager::getReference();
  return manager && manager->isTouchEnd(sender, type);
}

// A text without the marker comes back unchanged, and a second marker is left standing: "x[p]"
// with "30" becomes "x30". The 3 is the length of "[p]".
std::string fillFirst(const std::string& text, const std::string& value) {
  std::string out = text;
  const std::size_t at = out.find("[p]");
  if (at != std::string::npos) out.replace(at, 3, value);
  return out;
}

util::MojiMap iconMap() {
  util::MojiMap icons;
  if (DataManager* data = DataManager::getReference())
    for (const auto& entry : data->getSysMojiMap()) icons[entry.first] = entry.second;
  return icons;
}

// Belongs to the loading of a row, before any trophy text is written into it. Without the data
// manager the ids themselves are shown.
void localizeRow(engine::Node* row) {
  DataManager* data = DataManager::getReference();
  util::setAllText(row, [data](const std::string& id) { return data ? data->getMessage(id) : id; });
}
}  // namespace

bool dlgTrophyListImp::before(const TROPHY_DATA& a, const TROPHY_DATA& b) {
  // Higher states come first, so the copy sorts as 1, 0, -1. This is why taken trophies may not
  // keep their 2, which would put them at the top.
  if (a.state != b.state) return a.state > b.state;
  if (a.type != b.type) return a.type < b.type;
  // Among trophies of one state and type the smaller goal comes first, 10 before 50. Entries equal
  // in all three fields are not before each other, as std::sort requires.
  return a.workVal < b.workVal;
}

std::string dlgTrophyListImp::termsText(const TROPHY_DATA& trophy) {
  std::ostringstream goal;
  goal << trophy.workVal;
  return fillFirst(message(trophy.desc), goal.str());
}

std::string dlgTrophyListImp::rewardText(const TROPHY_DATA& trophy) {
  std::string text = message("UITM002");
  // An amount of zero or less adds nothing: getMoney 500 with getCost 0 gives the UITM002 text and
  // then the gold icon with "x500".
  if (trophy.getMoney > 0)
    text += fillFirst(" \xF0\x9F\x92\xB0x[p]", std::to_string(trophy.getMoney));  // 💰
  if (trophy.getCost > 0)
    text += fillFirst(" \xE2\x9B\x8Fx[p]", std::to_string(trophy.getCost));  // ⛏
  return text;
}

dlgTrophyListImp::dlgTrophyListImp(va_list args) {
  setName("dlgTrophyList");
  // Floats travel through variable arguments as doubles, so they must be read as such, x before y.
  const float x = static_cast<float>(va_arg(args, double));
  const float y = static_cast<float>(va_arg(args, double));
  if (DataManager* data = DataManager::getReference()) m_trophies = data->getTrophyList();
  for (TROPHY_DATA& trophy : m_trophies)
    if (trophy.state == 2) trophy.state = kTaken;
  // Must follow the change of 2 to kTaken above and come before the table loads, since rows are
  // bound to positions in the sorted vector.
  std::sort(m_trophies.begin(), m_trophies.end(), before);

  setBlackMask(true, 128);
  create(kLayout, x, y);
  engine::Node* layout = getLayout();
  gc::SystemManager* system = gc::SystemManager::getReference();
  const bool japanese = system && system->isJapanCode();
  // One of the two titles shows, never both; without a system manager it is the text.
  util::setVisible(layout, "IM_TITLE", japanese);
  util::setVisible(layout, "TX_TITLE", !japanese);
  localize();
  m_work = util::findChildByName(layout, "PL_WORK", true);
  if (m_work) {
    m_table = engine::ui::TableView::create(this, m_work->getContentSize());
    m_table->setDirection(engine::ui::ScrollView::Direction::VERTICAL);
    m_table->setVerticalFillOrder(engine::ui::TableView::VerticalFillOrder::TOP_DOWN);
    m_table->setPosition(engine::Vec2(0, 0));
    m_work->addChild(m_table);
    // The dialog is the table's data source, so this leads back into the overrides below. The
    // entries have to be final by now.
    m_table->reloadData();
  }
  util::setTouchEventListener(layout, "BT_X", [this](engine::Ref* s, auto t) { touchClose(s, t); });
  if (engine::Node* ui = uiNode()) ui->addChild(this);
}

void dlgTrophyListImp::touchClose(engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
  if (completedTap(sender, type)) closeAnime();
}

engine::Size dlgTrophyListImp::cellSizeForTable(engine::ui::TableView*) {
  return engine::Size(kRowWidth, kRowHeight);
}

ssize_t dlgTrophyListImp::numberOfCellsInTableView(engine::ui::TableView*) {
  return static_cast<ssize_t>(m_trophies.size());
}

engine::ui::TableViewCell* dlgTrophyListImp::tableCellAtIndex(engine::ui::TableView* table,
                                                              ssize_t idx) {
  engine::ui::TableViewCell* cell = table->dequeueCell();
  if (!cell) {
    cell = engine::ui::TableViewCell::create();
    if (engine::Node* row = engine::ui::LayoutLoader::instance().load(kRowLayout)) {
      row->setName(kRowName);
      localizeRow(row);
      if (engine::Node* icon = util::findChildByName(row, "IM_ICON", true)) {
        // Four half-second turns make a cycle of two seconds, swinging between -45 and 45 degrees.
        // It is started when the row is made and not on reuse, where another endless action would
        // be added to the icon.
        icon->runAction(engine::RepeatForever::create(engine::Sequence::create(
            {engine::RotateTo::create(kRockSeconds, -kRockDegrees),
             engine::RotateTo::create(kRockSeconds, kRockDegrees),
             engine::RotateTo::create(kRockSeconds, -kRockDegrees),
             engine::RotateTo::create(kRockSeconds, kRockDegrees)})));
      }
      cell->addChild(row);
    }
  }
  engine::Node* row = util::findChildByName(cell, kRowName, false);
  // The table still gets a cell, though a blank one, when the row layout did not load or the index
  // is out of range.
  if (!row || idx < 0 || idx >= static_cast<ssize_t>(m_trophies.size())) return cell;
  const TROPHY_DATA& trophy = m_trophies[static_cast<std::size_t>(idx)];
  util::setWidgetText(row, "TX_TERMS", termsText(trophy));
  if (engine::Label* reward = util::setWidgetText(row, "TX_REWARD", rewardText(trophy)))
    util::setLabelMojiIcon(reward, iconMap());
  // Bound again on reuse, because the handler holds idx by value: a recycled row would otherwise
  // claim the trophy it showed before.
  util::setTouchEventListener(row, "BT_GET", [this, row, idx](engine::Ref* s, auto t) {
    claim(row, idx, s, t);
  });
  showState(row, trophy.state);
  return cell;
}

// Sets all three parts whatever the state, as a recycled row still looks like its last trophy.
// State 1 shows the button, kTaken the icon, and 0 neither of them over a grey back.
void dlgTrophyListImp::showState(engine::Node* row, int state) {
  util::setVisible(row, "IM_ICON", state == kTaken);
  util::setVisible(row, "BT_GET", state == 1);
  if (engine::Node* back = util::findChildByName(row, "Image_3", true))
    back->setColor(state == 0 ? engine::Color3B(150, 150, 150) : engine::Color3B(255, 255, 255));
}

void dlgTrophyListImp::claim(engine::Node* row, ssize_t idx, engine::Ref* sender,
                             engine::ui::Widget::TouchEventType type) {
  if (!completedTap(sender, type) || isClosing()) return;
  if (idx < 0 || idx >= static_cast<ssize_t>(m_trophies.size())) return;
  DataManager* data = DataManager::getReference();
  if (!data) return;
  // The reward is claimed by id, since positions here follow the dialog's own order. A null result
  // leaves the entry and the row as they were.
  const TROPHY_DATA* paid = data->gameData()->getTrophyReward(m_trophies[idx].id);
  if (!paid) return;
  TROPHY_DATA& trophy = m_trophies[static_cast<std::size_t>(idx)];
  // The entry keeps its place although its new state would sort last, so the indices held by the
  // other rows' buttons stay valid.
  trophy.state = kTaken;
  showState(row, kTaken);
  engine::Node* button = util::findChildByName(row, "BT_GET", true);
  engine::Vec2 at;
  if (button) {
    const engine::Size& s = button->getContentSize();
    // The button's centre is converted to the dialog's space because the particles become children
    // of the dialog, not of a row that can scroll away or be reused.
    at = convertToNodeSpace(button->convertToWorldSpace(engine::Vec2(s.width / 2, s.height / 2)));
  }
  // A trophy that gives both gold and cost starts both effects at the same point; an amount of
  // zero or less is skipped.
  for (const auto& effect : {std::make_pair(trophy.getMoney, "img/effect/GetGold.plist"),
                             std::make_pair(trophy.getCost, "img/effect/GetPickaxe.plist")}) {
    if (effect.first <= 0) continue;
    if (engine::ParticleSystem* particles = engine::ParticleSystem::create(effect.second)) {
      particles->setPosition(at);
      addChild(particles);
    }
  }
  if (gc::AudioManager* audio = gc::AudioManager::getReference()) {
    // The previous clap is cut off first, so quick claims in a row do not pile their sounds up.
    audio->stopSound(m_clapId);
    m_clapId = audio->playSound(kClapSound, false, kClapVolume);
  }
}

}  // namespace game
