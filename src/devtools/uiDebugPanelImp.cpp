/// @file The developer's debug panel.
#include "devtools/uiDebugPanelImp.h"

#include <cstdio>

#include "engine/action/ColorActions.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Text.h"
#include "game/data/DataManager.h"
#include "game/data/GameStatus.h"
#include "game/data/ObjectDataLoad.h"
#include "game/dlg/uiDialogBase.h"
#include "game/obj/objArgs.h"
#include "game/plug/plugBase.h"
#include "game/scene/GameManager.h"
#include "game/scene/GameMessage.h"
#include "game/scene/StationScene.h"
#include "gc/SceneManager.h"
#include "util/WidgetUtil.h"
#include "zul/ClassRegistry.h"
#include "zul/MessageSender.h"
#include "zul/StaticInit.h"
#include "zul/System.h"

namespace game {
namespace {

// Builds rows of buttons whose callbacks reach the running game through its managers, looked up at
// each press instead of being stored. Free functions do most of the work and give up when
// something they need is missing; onEnded ties an action to the end of a touch and addButton
// places the button. Clock and weather changes go out as messages to the GameMessage receivers,
// while money, items and station figures are changed through the GameStatus and STATION records.
// Buttons that leave the panel do so through closeNow, which keeps it alive until the running
// callback has returned.
const zul::StaticInit s_init([] {
  zul::EntryArgClass<uiBase, uiDebugPanelImp>("game::uiBase", uiDebugPanelImp::kName);
});

constexpr const char* kStatusDialog = "dlgDebugStatus";
constexpr const char* kOverlay = "plugDebugMode";
constexpr const char* kTrainGroup = "電車";

GameStatus* currentStatus() { return game::currentGameStatus(); }

/// The current station, or null without one.
STATION* currentStation() {
  // An empty list is ruled out before a reference to the current station is taken, so callers need
  // to test just the returned pointer.
  GameStatus* status = currentStatus();
  return status && !status->stationList.empty() ? &status->getNowStation() : nullptr;
}

engine::Scene* currentScene() {
  gc::SceneManager* scenes = gc::SceneManager::getReference();
  return scenes ? scenes->nowScene() : nullptr;
}

engine::Node* uiNode() {
  GameManager* manager = GameManager::getReference();
  return manager ? manager->getUINode() : nullptr;
}

template <class Msg>
void broadcast(const Msg& msg) {
  call::MessageSender<GameMessage>::instance().sendAllDirect(msg);
}

void setMaxAttribute(int attribute) {
  GameStatus* status = currentStatus();
  STATION* station = currentStation();
  const SYS_STATIONTYPE* type = status ? status->getNowSysStationType() : nullptr;
  // Copies the type's maxattr into a single slot of maxAttribute and leaves nowAttribute alone. It
  // assigns, so a second press changes nothing more.
  if (station && type) station->maxAttribute[attribute] = type->maxattr;
}

void setDayGuests(int guests) {
  if (STATION* station = currentStation()) {
    // Both counters are overwritten, not added to: "100人" pressed after "1万人" leaves 100 in each.
    station->oneDayGuest = guests;
    station->oneDayTrainGuest = guests;
  }
}

/// One more of every item of every group of that star rank; the top rank takes every group
/// ranked that or higher.
void grantStars(int star, bool orHigher) {
  DataManager* data = DataManager::getReference();
  GameStatus* status = currentStatus();
  if (!data || !status) return;
  const ObjectTable table = data->getObject();
  for (const auto& entry : table) {
    const OBJECT& group = entry.second;
    // With star 2 and orHigher false, only groups of rank 2 pass; with star 4 and orHigher true,
    // ranks 4, 5 and up do. The rank is read from the group, while the granting goes item by item
    // through the item's id.
    if (group.star == star || (orHigher && group.star > star))
      for (const OBJ_ITEM& item : group.items) status->getItem(item.id);
  }
}

/// The ordinary train, made through the station-object registry in the form trains are
/// registered for, in the 3D node.
void sendTrain() {
  DataManager* data = DataManager::getReference();
  GameManager* manager = GameManager::getReference();
  const OBJECT* group = data ? data->getObject(kTrainGroup) : nullptr;
  // Everything is tested before anything is made. A group without items counts as missing too,
  // because front() on an empty list is undefined.
  if (!group || group->items.empty() || !manager || !manager->get3DNode()) {
    engine::log(engine::LogLevel::Warning, "debug panel: there is no \"%s\" train to send",
                kTrainGroup);
    return;
  }
  const OBJ_ITEM& item = group->items.front();
  // The item's program field names the class to make, so the object data decides which train runs.
  // The arguments hold a pointer to the item itself, not a copy of it.
  if (!NewObjClass(item.program, objTrainArgs{&item, manager->get3DNode(), 0}))
    engine::log(engine::LogLevel::Warning, "debug panel: the train \"%s\" (%s) cannot be made",
                item.id.c_str(), item.program.c_str());
  // Comes after the train is made, so that whatever the train put under the 3D node is already
  // there when the mask is applied.
  manager->get3DNode()->setCameraMask(2, true);
}

void toggleStatus() {
  GameStatus* status = currentStatus();
  if (!status) return;
  // debugStatus remembers the state of the switch: 0 becomes 1, and every other value goes back to
  // 0.
  status->debugStatus = status->debugStatus == 0 ? 1 : 0;
  engine::Director& director = engine::Director::instance();
  if (status->debugStatus != 0) {
    director.setDisplayStats(true);
    (void)zul::NewArgClass<dlgBase>(kStatusDialog);  // it puts itself on the UI node
    return;
  }
  director.setDisplayStats(false);
  // No pointer to the dialog is kept from when it was made, so it is searched for by name in the
  // running scene. If it has already gone, there is nothing to remove.
  if (engine::Node* shown = util::findChildByName(currentScene(), kStatusDialog, true))
    shown->removeFromParent();
}

void toggleOverlay() {
  engine::Scene* scene = currentScene();
  if (!scene) return;
  // The scene itself tells whether the overlay is on: a direct child under this name means yes.
  // The toggle therefore depends on the overlay carrying kOverlay as its node name.
  if (scene->getChildByName(kOverlay)) {
    scene->removeChildByName(kOverlay, true);
    return;
  }
  if (plugBase* overlay = zul::NewArgClass<plugBase>(kOverlay, static_cast<void*>(scene)))
    scene->addChild(overlay);
}

}  // namespace

uiDebugPanelImp::uiDebugPanelImp(va_list /*args*/) {
  gc::SystemMessage::registMessage<uiDebugPanelImp, gc::sysAdStatus>();
  setBlackMask(true, 128);
  addButtons();
}

engine::ui::Button* uiDebugPanelImp::addButton(int row, const std::string& label,
                                               Callback callback) {
  engine::ui::Button* button = engine::ui::Button::create(kButtonImage);
  button->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
  // The number of buttons already in the row gives the column: the third button of row 1 lands at
  // x = 300 * 2 = 600 and y = 150. The row must lie between 0 and kRows - 1, since it indexes
  // m_rowCount.
  button->setPosition(engine::Vec2(kColumnStep * static_cast<float>(m_rowCount[row]),
                                   kRowStep * static_cast<float>(row)));
  button->addTouchEventListener(std::move(callback));
  button->setTitleFontName(kButtonFont);
  button->setTitleFontSize(kButtonFontSize);
  button->setTitleText(label);
  // Several names are wider than the button picture.
  util::shrinkToWidth(button->getTitleRenderer(),
                      button->getContentSize().width - 2.0f * kTitleMargin);
  addChild(button);
  ++m_rowCount[row];
  return button;
}

void uiDebugPanelImp::onEnded(int row, const std::string& label, std::function<void()> action) {
  addButton(row, label,
            [action = std::move(action)](engine::Ref*, engine::ui::Widget::TouchEventType t) {
              if (t == engine::ui::Widget::TouchEventType::ENDED) action();
            });
}

void uiDebugPanelImp::closeNow() {
  // The callback that closes the panel still runs inside it.
  retain();
  removeFromParent();
  // Gives back the reference taken by retain through the autorelease pool instead of at once. The
  // count stays balanced, and the panel, with the button whose callback is running, outlasts this
  // call.
  autorelease();
}

void uiDebugPanelImp::openTool(const char* name) {
  // The tool is made while the panel is still in place, because it is handed the panel's pointer.
  // The panel leaves even when no tool could be made.
  if (uiBase* tool = zul::NewArgClass<uiBase>(name, static_cast<void*>(this), 0, 0)) {
    if (engine::Node* ui = uiNode()) ui->addChild(tool);
  } else {
    engine::log(engine::LogLevel::Warning, "debug panel: no panel is registered as \"%s\"", name);
  }
  closeNow();
}

// The order of the calls within a row is the order of its columns, so a button inserted in the
// middle shifts those to its right. Capturing this is sound because the callbacks sit in buttons
// that are children of the panel.
void uiDebugPanelImp::addButtons() {
  onEnded(0, "戻る", [this] { closeNow(); });
  onEnded(0, "電車", [this] {
    sendTrain();
    closeNow();
  });
  onEnded(0, "録画開始", [this] {
    popMessage("キャプチャーを開始しました。");
    (void)zul::NewClass<zul::ClassBase>("OsCaptureStart");  // not made on any platform
  });
  onEnded(0, "録画停止", [this] {
    popMessage("キャプチャーを停止しました。");
    (void)zul::NewClass<zul::ClassBase>("OsCaptureStop");
  });
  onEnded(0, "リセット", [] {
    if (STATION* station = currentStation()) {
      // Clears the experience and the current figures only; the limits raised by the "+" buttons
      // of row 1 stay.
      station->exp = 0;
      for (int& figure : station->nowAttribute) figure = 0;
    }
  });
  onEnded(0, "FPS & Status", [] { toggleStatus(); });

  onEnded(1, "デバッグ表示", [this] {
    toggleOverlay();
    closeNow();
  });
  onEnded(1, "イベント再生", [this] { openTool("uiTalkDebug"); });
  onEnded(1, "+仕事", [] { setMaxAttribute(ATTR_WORK); });
  onEnded(1, "+住居", [] { setMaxAttribute(ATTR_HOUSE); });
  onEnded(1, "+旅行", [] { setMaxAttribute(ATTR_TRAVEL); });
  onEnded(1, "+遊び", [] { setMaxAttribute(ATTR_PLAY); });

  onEnded(2, "+お金", [] {
    // Adds on every press, so three presses give 30000.
    if (GameStatus* status = currentStatus()) status->money += 10000;
  });
  onEnded(2, "+コスト", [] {
    if (GameStatus* status = currentStatus()) status->cost += 1000;
  });
  onEnded(2, "★", [] { grantStars(1, false); });
  onEnded(2, "★★", [] { grantStars(2, false); });
  onEnded(2, "★★★", [] { grantStars(3, false); });
  onEnded(2, "★★★★", [] { grantStars(4, true); });

  const std::pair<const char*, int> speeds[] = {
      {"１分", 1}, {"５分", 5}, {"１０分", 10}, {"２０分", 20}, {"３０分", 30}};
  // The minutes are copied into each callback, because the array is local and gone by the time a
  // button is pressed. The capture is written with an initialiser since C++17 does not let a
  // lambda capture a structured binding by its plain name.
  for (const auto& [label, minutes] : speeds)
    onEnded(3, label, [minutes = minutes] { broadcast(msgTimeSpeed(minutes)); });

  const std::pair<const char*, int> guests[] = {{"100人", 100},     {"1000人", 1000},
                                                {"1万人", 10000},   {"3万人", 30000},
                                                {"10万人", 100000}, {"100万人", 1000000}};
  for (const auto& [label, n] : guests) onEnded(4, label, [n = n] { setDayGuests(n); });

  // "0:00" and "24:00" are sent as the different values 0.0 and 24.0, with no wrapping here.
  const std::pair<const char*, float> hours[] = {{"0:00", 0.0f},   {"5:00", 5.0f},
                                                 {"11:00", 11.0f}, {"16:00", 16.0f},
                                                 {"23:00", 23.0f}, {"24:00", 24.0f}};
  for (const auto& [label, hour] : hours)
    onEnded(5, label, [hour = hour] { broadcast(msgTimeSet(hour)); });

  onEnded(6, "晴れ", [] { broadcast(msgChangeWeather(0)); });
  onEnded(6, "雨", [] { broadcast(msgChangeWeather(1)); });
  onEnded(6, "背景設定", [this] { openTool("uiBGDebug"); });
  // Sets the flag in memory and leaves the panel open.
  onEnded(6, "エンディング", [] {
    if (GameStatus* status = currentStatus()) status->setSystemflag("デバッグエンディング", 1);
  });
  onEnded(6, "フラグ", [this] { openTool("uiNetSaveDebug"); });
}

void uiDebugPanelImp::popMessage(const std::string& text) {
  engine::ui::Text* pop = engine::ui::Text::create(text, "", kPopFontSize);
  pop->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  pop->setPosition(
      engine::Vec2(zul::System::RENDER_WIDTH2, zul::System::RENDER_HEIGHT2 - kPopAboveCentre));
  pop->setTextColor(engine::Color4B(255, 255, 255, 255));
  addChild(pop);
  // Fading changes the opacity only; the text remains a child and goes with the panel.
  pop->runAction(engine::FadeOut::create(kPopFade));
}

void uiDebugPanelImp::message(gc::sysAdStatus& msg) {
  // The arguments reach the dialog's constructor as a va_list, which carries no types, so each is
  // cast to the exact type that is passed. A float would be promoted to double on the way in any
  // case.
  auto* box = dynamic_cast<uiDialogBase*>(zul::NewArgClass<dlgBase>(
      "dlgOk", static_cast<void*>(this), static_cast<double>(zul::System::RENDER_WIDTH2),
      static_cast<double>(zul::System::RENDER_HEIGHT2)));
  // Null means either that no dialog was made or that it is not a uiDialogBase; the status is then
  // not shown.
  if (!box) return;
  char text[512];
  // The buffer bounds the text to 511 characters and a terminator. The flag comes last as 1 or 0,
  // so a status that fills the buffer pushes it out.
  std::snprintf(text, sizeof text, "%s %d", msg.status.c_str(), msg.flag ? 1 : 0);
  box->setMessage(text);
}

namespace devtools {

bool openDebugPanel() {
  // The cast serves as a test of which kind of scene is running; the station pointer is not used
  // beyond it.
  auto* station = dynamic_cast<StationScene*>(currentScene());
  engine::Node* ui = uiNode();
  if (!station || !ui) {
    engine::log(engine::LogLevel::Warning, "debug panel: no station scene is running");
    return false;
  }
  uiBase* panel = zul::NewArgClass<uiBase>(uiDebugPanelImp::kName);
  if (!panel) return false;
  ui->addChild(panel);
  return true;
}

}  // namespace devtools
}  // namespace game
