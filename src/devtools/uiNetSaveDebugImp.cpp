/// @file The developer's flag editor.
#include "devtools/uiNetSaveDebugImp.h"

#include "engine/scene/Scene.h"
#include "game/data/DataManager.h"
#include "game/data/GameStatus.h"
#include "gc/SceneManager.h"
#include "util/WidgetUtil.h"
#include "zul/ClassRegistry.h"
#include "zul/StaticInit.h"
#include "zul/System.h"

namespace game {
namespace {

// Moves the story state forward from three buttons, each bound to a static function that counts up
// a list of event flags, sets system flags and saves both kinds. The local onEnded turns such a
// function into a touch callback and finds the GameStatus at the moment of the press. All three
// flag lists come from the one in companyMilestones, so a change there reaches every story button.
const zul::StaticInit s_init([] {
  zul::EntryArgClass<uiBase, uiNetSaveDebugImp>("game::uiBase", uiNetSaveDebugImp::kName);
});

using Touch = engine::ui::Widget::TouchEventType;

void incAll(GameStatus& status, const std::vector<std::string>& flags) {
  for (const std::string& flag : flags) status.incEventflag(flag);
}

/// Runs the story button's work on the player state when a touch on it ends.
uiNetSaveDebugImp::Callback onEnded(void (*mark)(GameStatus&)) {
  // The callback holds a plain function pointer and nothing of the panel. Without a data manager
  // or a player state the press does nothing.
  return [mark](engine::Ref*, Touch t) {
    if (t != Touch::ENDED) return;
    DataManager* data = DataManager::getReference();
    if (GameStatus* status = data ? data->gameData() : nullptr) mark(*status);
  };
}

}  // namespace

uiNetSaveDebugImp::uiNetSaveDebugImp(va_list /*args*/) {
  setBlackMask(true, 128);
  m_title = engine::ui::Text::create(kTitle, kTitleFont, kTitleSize);
  m_title->setAnchorPoint(engine::Vec2(0.0f, 1.0f));
  // The anchor (0, 1) is the text's top left corner, so the title hangs down from the top edge of
  // the screen.
  m_title->setPosition(engine::Vec2(0.0f, zul::System::RENDER_HEIGHT));
  m_title->setTextColor(engine::Color4B(255, 255, 255, 200));
  m_title->enableOutline(engine::Color4B(0, 0, 0, 200), 2);
  addChild(m_title);

  addButton(0, "戻る", [this](engine::Ref*, Touch t) {
    if (t != Touch::ENDED) return;
    retain();  // the callback still runs inside the panel
    removeFromParent();
    autorelease();
  });
  addButton(0, "会社化", onEnded(&markCompany));
  addButton(0, "コマチ登場済み", onEnded(&markKomachi));
  addButton(0, "５０万以降", onEnded(&markAfterHalfMillion));
}

engine::ui::Button* uiNetSaveDebugImp::addButton(int row, const std::string& title,
                                                 Callback callback) {
  engine::ui::Button* button = engine::ui::Button::create(kButtonImage);
  button->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
  // Rows run downwards here, unlike in the debug panel: row 0 lies 300 below the top and row 1
  // lies 450 below it. The row indexes m_rowCount and must lie between 0 and kRows - 1.
  button->setPosition(engine::Vec2(
      kColumnStep * static_cast<float>(m_rowCount[row]),
      zul::System::RENDER_HEIGHT - kFirstRowBelowTop - kRowStep * static_cast<float>(row)));
  button->addTouchEventListener(std::move(callback));
  button->setTitleFontName(kButtonFont);
  button->setTitleFontSize(kButtonFontSize);
  button->setTitleText(title);
  addChild(button);
  ++m_rowCount[row];
  return button;
}

const std::vector<std::string>& uiNetSaveDebugImp::companyMilestones() {
  // Built on the first call and shared afterwards; the other two lists start from copies, so
  // adding to them leaves this one alone.
  static const std::vector<std::string> flags = {
      "100人達成",  "300人達成",  "500人達成", "1000人達成", "2000人達成", "3000人達成",
      "5000人達成", "7000人達成", "1万人達成", "5万人達成",  "10万人達成", "21万人達成"};
  return flags;
}

std::vector<std::string> uiNetSaveDebugImp::komachiMilestones() {
  std::vector<std::string> flags = companyMilestones();
  flags.push_back("60万人達成");
  return flags;
}

std::vector<std::string> uiNetSaveDebugImp::afterHalfMillionMilestones() {
  // The last base flag, "21万人達成", is dropped and "50万人達成" takes its place, which keeps the count
  // at twelve. It is dropped by position, so appending a flag to the base list would change which
  // one is left out.
  std::vector<std::string> flags(companyMilestones().begin(), companyMilestones().end() - 1);
  flags.push_back("50万人達成");
  return flags;
}

void uiNetSaveDebugImp::markCompany(GameStatus& status) {
  incAll(status, companyMilestones());
  (void)status.saveEventFlag();  // a failed write logs; the flags stay set in memory
  status.setSystemflag("非上場", 1);
  (void)status.saveSystemFlag();
  gc::SceneManager* scenes = gc::SceneManager::getReference();
  engine::Node* bar =
      util::findChildByName(scenes ? scenes->nowScene() : nullptr, "MainBottomRight", true);
  // Also enables the company button in the running scene, a step the other two story buttons do
  // not take.
  util::setEnable(bar, "BT_COMPANY", true);
}

void uiNetSaveDebugImp::markKomachi(GameStatus& status) {
  incAll(status, komachiMilestones());
  status.setSystemflag("非上場", 1);
  (void)status.saveEventFlag();
  // Both system flags are set before the one save below, so a single write carries them.
  status.setSystemflag("コマチ", 1);
  (void)status.saveSystemFlag();
}

void uiNetSaveDebugImp::markAfterHalfMillion(GameStatus& status) {
  incAll(status, afterHalfMillionMilestones());
  (void)status.saveEventFlag();
  // Of the system flags only this one is set; "非上場" keeps whatever value it had.
  status.setSystemflag("エピローグ", 1);
  (void)status.saveSystemFlag();
}

}  // namespace game
