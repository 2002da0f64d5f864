/// @file A player's hands for the first-run tutorial: plays it from a new game's first start to
/// its end by touch events on the running station game, so any test can begin where a new
/// player stands once the tutorial is over.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "engine/input/Event.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/Touch.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "game/data/DataManager.h"
#include "game/data/GameStatus.h"
#include "game/dlg/dlgBase.h"
#include "game/dlg/dlgYesNoImp.h"
#include "game/event/plugOpeningImp.h"
#include "game/event/uiTalkEventImp.h"
#include "game/obj/objPutBase.h"
#include "game/scene/CameraManager.h"
#include "game/scene/GameManager.h"
#include "game/scene/GameManagerImplement.h"
#include "game/ui/uiFingerImp.h"
#include "game/ui/uiItemListImp.h"
#include "game/ui/uiStationSelectImp.h"
#include "gc/SceneManager.h"
#include "util/WidgetUtil.h"
#include "zul/Action.h"

namespace stationtest {

/// What a caller may look at on the way; every hook is optional.
struct TutorialHooks {
  /// The finger on the name plate, the first button the player must tap (nothing tapped yet).
  std::function<void()> firstFinger;
  /// Right after a lesson's end was saved, with the position saved.
  std::function<void(int position)> saved;
};

/// Plays the tutorial by touches as a player would: taps where the finger points, talks a line
/// at a time, help pages by their OK button, the camera gestures, the purchases in the shop and
/// the tenfold draw. Each wait has a limit in game seconds; the first one missed ends the play
/// with a message naming the step. The caller has launched the game (GameApplication) on a
/// fresh writable folder with the language answered in advance and the tutorial not skipped;
/// the director's design screen is 1920 x 1080. The play starts at the title and ends once the
/// opening has closed with the tutorial done, the HUD complete and the clock running.
class TutorialScript {
 public:
  static constexpr float kDesignHeight = 1080.0f;
  /// The step of game time between the waits: everything the tutorial waits on counts
  /// seconds, not frames. Touches take steps of a sixtieth.
  static constexpr float kDt = 0.1f;
  static constexpr float kTouchDt = 1.0f / 60.0f;

  explicit TutorialScript(TutorialHooks hooks = {}) : m_hooks(std::move(hooks)) {}

  /// From the first start to the end of the tutorial.
  ::testing::AssertionResult play() {
    return result(title() && lessonHud() && lessonTalk() && lessonCamera() && lessonShop() &&
                  lessonTalk2() && lessonDraw() && lessonArrange() && lessonNight() &&
                  lessonDayEnd() && lessonSendOff() && end());
  }
  /// From the first start until the finger is on the name plate, nothing tapped there yet.
  ::testing::AssertionResult playToFirstFinger() { return result(title() && toFirstFinger()); }
  /// From the first start until the finger is on the station detail's close button, its help
  /// pages read, nothing tapped there yet.
  ::testing::AssertionResult playToDetailClose() {
    return result(title() && toFirstFinger() && toDetailClose());
  }

  // ---- What the script is made of; tests may use them on their own.

  static engine::Director& director() { return engine::Director::instance(); }
  static void frame(float dt = kTouchDt) { director().mainLoop(dt); }
  static void run(float seconds, float dt = kDt) {
    for (float t = 0; t < seconds - 1e-4f; t += dt) frame(dt);
  }
  static engine::Scene* scene() {
    gc::SceneManager* scenes = gc::SceneManager::getReference();
    return scenes ? scenes->nowScene() : nullptr;
  }
  static engine::Node* uiNode() {
    game::GameManager* manager = game::GameManager::getReference();
    return manager ? manager->getUINode() : nullptr;
  }
  static game::GameStatus& status() { return *game::DataManager::getReference()->gameData(); }
  static game::plugOpeningImp* opening() {
    engine::Scene* now = scene();
    if (!now) return nullptr;
    for (engine::Node* child : now->getChildren())
      if (auto* plug = dynamic_cast<game::plugOpeningImp*>(child)) return plug;
    return nullptr;
  }
  static engine::Node* find(const std::string& name) {
    engine::Scene* now = scene();
    return now ? util::findChildByName(now, name, true) : nullptr;
  }
  static bool shown(const std::string& name) {
    engine::Node* node = find(name);
    return node && node->isVisible();
  }
  template <class T>
  static T* onScreen() {
    engine::Node* ui = uiNode();
    if (!ui) return nullptr;
    for (engine::Node* child : ui->getChildren())
      if (auto* found = dynamic_cast<T*>(child)) return found;
    return nullptr;
  }
  /// Whether a tutorial finger sits on that node (the finger is its target's child).
  static bool pointedAt(engine::Node* target) {
    if (!target) return false;
    for (engine::Node* child : target->getChildren())
      if (dynamic_cast<game::uiFingerImp*>(child)) return true;
    return false;
  }
  /// What every finger on the screen points at: the target of each finger panel whose hand
  /// shows, and null for each of the opening's own gesture pictures that shows.
  static std::vector<engine::Node*> fingersShown(std::vector<engine::Vec2>* landings = nullptr) {
    std::vector<engine::Node*> on;
    std::function<void(engine::Node*)> walk = [&](engine::Node* node) {
      for (engine::Node* child : node->getChildren()) {
        auto* finger = dynamic_cast<game::uiFingerImp*>(child);
        if (finger && finger->isShowing()) {
          on.push_back(node);
          if (landings) landings->push_back(finger->getLanding());
        }
        walk(child);
      }
    };
    if (engine::Scene* now = scene()) walk(now);
    if (game::plugOpeningImp* plug = opening())
      for (engine::Node* picture : {static_cast<engine::Node*>(plug->getFingerImage()),
                                    static_cast<engine::Node*>(plug->getFingerImageMirror())})
        if (picture && picture->isVisible()) on.push_back(nullptr);
    return on;
  }
  /// Where the tutorial waits for a tap: exactly one finger, on that widget.
  /// The fingertip comes to rest at the widget's edge, not on a neighbour.
  static constexpr float kFingerReach = 40.0f;
  bool oneFingerOn(engine::Node* target, const std::string& what) {
    std::vector<engine::Vec2> landings;
    const std::vector<engine::Node*> on = fingersShown(&landings);
    if (on.size() == 1 && on[0] == target) {
      const engine::Size size = target->getContentSize();
      const engine::Vec2 low = target->convertToWorldSpace(engine::Vec2(0, 0));
      const engine::Vec2 high = target->convertToWorldSpace(engine::Vec2(size.width, size.height));
      const engine::Vec2 tip = landings[0];
      const float dx =
          std::max({std::min(low.x, high.x) - tip.x, tip.x - std::max(low.x, high.x), 0.0f});
      const float dy =
          std::max({std::min(low.y, high.y) - tip.y, tip.y - std::max(low.y, high.y), 0.0f});
      if (dx <= kFingerReach && dy <= kFingerReach) return true;
      return fail("the finger for " + what + " rests at (" + std::to_string(int(tip.x)) + ", " +
                  std::to_string(int(tip.y)) + "), off its box (" + std::to_string(int(low.x)) +
                  ", " + std::to_string(int(low.y)) + ") to (" + std::to_string(int(high.x)) +
                  ", " + std::to_string(int(high.y)) + ")");
    }
    std::string seen;
    for (engine::Node* node : on) seen += " " + (node ? node->getName() : std::string("(gesture)"));
    return fail("waiting for a tap on " + what + ", fingers on:" + (seen.empty() ? " none" : seen));
  }
  /// Where nothing is pointed at: no finger at all.
  bool noFinger(const std::string& where) {
    const std::vector<engine::Node*> on = fingersShown();
    if (on.empty()) return true;
    return fail("a finger on " + (on[0] ? on[0]->getName() : std::string("(gesture)")) + " at " +
                where);
  }
  static engine::Vec2 middle(engine::Node* node) {
    const engine::Size& s = node->getContentSize();
    return node->convertToWorldSpace(engine::Vec2(s.width / 2, s.height / 2));
  }

  /// Fingers down, moved and up at points of the design screen.
  void touch(engine::EventTouch::Code code,
             std::initializer_list<std::pair<int, engine::Vec2>> at) {
    std::vector<engine::Touch*> touches;
    for (const auto& [id, point] : at) {
      engine::Touch& finger = m_fingers[id];
      finger.setTouchInfo(id, point, engine::Vec2(point.x, kDesignHeight - point.y));
      touches.push_back(&finger);
    }
    engine::EventTouch event(code, touches);
    director().getEventDispatcher().dispatchTouchEvent(event);
    frame();
  }
  void tap(const engine::Vec2& at) {
    touch(engine::EventTouch::Code::Began, {{0, at}});
    touch(engine::EventTouch::Code::Ended, {{0, at}});
  }
  bool tap(engine::Node* node, const std::string& what) {
    if (!node) return fail("nothing to tap for " + what);
    tap(middle(node));
    return true;
  }
  /// One finger from a point to another in even moves.
  void drag(const engine::Vec2& from, const engine::Vec2& to, int moves = 20) {
    touch(engine::EventTouch::Code::Began, {{0, from}});
    for (int i = 1; i <= moves; ++i)
      touch(engine::EventTouch::Code::Moved, {{0, from + (to - from) * (float(i) / moves)}});
    touch(engine::EventTouch::Code::Ended, {{0, to}});
  }
  /// Two fingers spreading from the screen's middle.
  void spread(float from, float to, int moves = 20) {
    const engine::Vec2 c(960.0f, 540.0f);
    touch(engine::EventTouch::Code::Began, {{0, c - engine::Vec2(from / 2, 0)}});
    for (int i = 1; i <= moves; ++i) {
      const float d = from + (to - from) * (float(i) / moves);
      touch(engine::EventTouch::Code::Moved,
            {{0, c - engine::Vec2(d / 2, 0)}, {1, c + engine::Vec2(d / 2, 0)}});
    }
    touch(engine::EventTouch::Code::Ended,
          {{0, c - engine::Vec2(to / 2, 0)}, {1, c + engine::Vec2(to / 2, 0)}});
  }

  /// Runs game time until the condition holds; false and the failure after the limit. Frames
  /// run while the path worker renews the network do not count against the limit: on a busy
  /// machine the worker takes longer than any number of frames, so the wait is for the worker
  /// itself (with a generous limit of its own).
  template <class Pred>
  bool waitFor(const std::string& what, Pred pred, float seconds = 30.0f) {
    const auto workerLimit = std::chrono::steady_clock::now() + std::chrono::minutes(10);
    for (float t = 0; t < seconds;) {
      if (pred()) return true;
      frame(kDt);
      auto* manager = dynamic_cast<game::GameManagerImplement*>(game::GameManager::getReference());
      const bool working = manager && manager->isPassUpdating();
      if (!working || std::chrono::steady_clock::now() > workerLimit) t += kDt;
    }
    return pred() || fail("no " + what + " within " + std::to_string(int(seconds)) + " s");
  }
  /// Taps the next talk through, a line at a time, until it has gone.
  bool talk(const std::string& name) {
    if (!waitFor("talk \"" + name + "\"", [] { return onScreen<game::uiTalkEventImp>(); }))
      return false;
    for (int i = 0; i < 2000; ++i) {
      auto* balloon = onScreen<game::uiTalkEventImp>();
      if (!balloon) {
        run(0.5f);
        return true;
      }
      if (balloon->isAction<game::uiTalkEventImp::ACT_TalkBalloon>() && !balloon->isChangePending())
        tap(engine::Vec2(960, 540));
      else
        frame(kDt);
    }
    return fail("talk \"" + name + "\" did not end");
  }
  /// Reads the next help page and closes it with its OK button.
  bool help(const std::string& id) {
    game::dlgBase* page = nullptr;
    if (!waitFor(
            "help page " + id, [&] { return (page = helpPage()) != nullptr; }, 10.0f))
      return false;
    const zul::OneHandle alive = page->handle();
    run(1.0f);
    if (!tap(util::findChildByName(page->getLayout(), "BT_OK", true), "OK of " + id)) return false;
    return waitFor(
        "closing of help page " + id, [&] { return !alive.isAlive(); }, 5.0f);
  }
  /// Taps the HUD button once the finger points at it.
  bool tapPointed(const std::string& button) {
    engine::Node* target = nullptr;
    if (!waitFor("finger on " + button, [&] {
          target = find(button);
          return target && target->isVisible() && pointedAt(target);
        }))
      return false;
    run(1.5f);  // the bounce in
    return oneFingerOn(target, button) && tap(target, button);
  }
  /// The last lesson's position gives way to the end's at the next frame: a later one counts.
  bool lessonSaved(int position) {
    if (!waitFor("lesson end saved at " + std::to_string(position),
                 [&] { return status().tutorialpos >= position; }))
      return false;
    if (m_hooks.saved) m_hooks.saved(position);
    return true;
  }

  const std::string& failure() const { return m_failure; }

 private:
  ::testing::AssertionResult result(bool done) const {
    if (done) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << m_failure;
  }
  static game::dlgBase* helpPage() {
    engine::Node* ui = uiNode();
    if (!ui) return nullptr;
    for (engine::Node* child : ui->getChildren()) {
      auto* dialog = dynamic_cast<game::dlgHelpImp*>(child);
      if (dialog && !dialog->isClosing() && dialog->getLayout()) return dialog;
    }
    return nullptr;
  }

  bool fail(const std::string& what) {
    if (!m_failure.empty()) return false;
    m_failure = what;
    if (game::plugOpeningImp* plug = opening()) {
      if (const call::Action* act = plug->currentAction())
        m_failure += " (opening at " + act->name + " step " + std::to_string(act->step) + ")";
    } else {
      m_failure += " (no opening running)";
    }
    if (game::DataManager::getReference() && game::DataManager::getReference()->gameData())
      m_failure += ", tutorial position " + std::to_string(status().tutorialpos);
    if (auto* manager =
            dynamic_cast<game::GameManagerImplement*>(game::GameManager::getReference()))
      m_failure += ", touch locks " + std::to_string(manager->getTouchLock());
    // What the player sees, topmost last.
    if (engine::Node* ui = uiNode()) {
      m_failure += "; on screen:";
      for (engine::Node* child : ui->getChildren())
        if (child->isVisible() && !child->getName().empty()) m_failure += " " + child->getName();
    }
    return false;
  }

  // ---- The lessons, in the order they run.

  bool title() {
    if (!waitFor(
            "opening", [] { return opening() != nullptr; }, 10.0f))
      return false;
    if (status().tutorialpos != 0) return fail("the tutorial does not start at the title");
    // The title plays by itself; a tap does not cut it short.
    tap(engine::Vec2(960, 540));
    run(16.0f);
    return talk("エピローグ") && lessonSaved(1);
  }

  bool toFirstFinger() {
    return help("TU00") && talk("チュートリアル1") && help("TU01") &&
           waitFor("finger on BT_NAME", [] { return pointedAt(find("BT_NAME")); });
  }
  bool toDetailClose() {
    if (!tapPointed("BT_NAME") ||
        !waitFor("station detail", [] { return find("dlgStationDetail"); }))
      return false;
    if (!(help("TU02") && help("TU03"))) return false;
    return waitFor(
        "finger on BT_X of the station detail",
        [] {
          engine::Node* dialog = find("dlgStationDetail");
          return dialog && pointedAt(util::findChildByName(dialog, "BT_X", true));
        },
        5.0f);
  }
  bool lessonHud() {
    if (!toFirstFinger()) return false;
    if (m_hooks.firstFinger) m_hooks.firstFinger();
    if (!toDetailClose() || !closeDialog("dlgStationDetail", true)) return false;
    return help("TU04") && help("TU05") && help("TU06") && lessonSaved(2);
  }

  bool lessonTalk() { return talk("チュートリアル2") && lessonSaved(3); }

  bool lessonCamera() {
    game::CameraManager* camera = game::CameraManager::getReference();
    if (!camera) return fail("no camera");
    if (!talk("チュートリアル3-1")) return false;
    run(1.0f);
    drag(engine::Vec2(1300, 500), engine::Vec2(700, 500));
    if (!talk("チュートリアル3-2")) return false;
    run(1.0f);
    touch(engine::EventTouch::Code::Began, {{0, engine::Vec2(900, 540)}});
    spread(120.0f, 700.0f);
    if (!talk("チュートリアル3-3")) return false;
    if (!tapPointed("BT_LOOK")) return false;
    if (!waitFor(
            "rotating camera", [] { return status().cameraDrag == 0; }, 5.0f))
      return false;
    run(1.0f);
    drag(engine::Vec2(1200, 540), engine::Vec2(800, 540));
    return help("TU16") && talk("チュートリアル3-4") && lessonSaved(4);
  }

  /// Enters the edit mode by the button the finger points at.
  bool enterEdit() {
    if (!tapPointed("BT_EDIT")) return false;
    if (!waitFor(
            "edit panel", [] { return shown("EditPanel"); }, 5.0f))
      return false;
    run(1.5f);  // the panels slide in
    return true;
  }
  /// Buys an item in the shop: its category row, its row in the item list and BT_BUY, each
  /// with the shop's own finger on it where the tutorial leads the way (pointed), with none
  /// where the player chooses. The item is placed at once; returns it.
  game::objPutBase* buy(const std::string& category, const std::string& id, bool pointed) {
    auto leads = [&](engine::Node* to, const std::string& what) {
      return pointed ? oneFingerOn(to, what) : noFinger(what);
    };
    std::vector<game::objPutBase*> before;
    for (game::objPutBase& placed : game::objPutBase::List::instance()) before.push_back(&placed);
    engine::Node* list = find("uiItemTypeList");
    engine::Node* row = list ? util::findChildByName(list, category, true) : nullptr;
    if (!row) return fail("no row " + category + " in the shop"), nullptr;
    if (!leads(row, "the " + category + " row")) return nullptr;
    if (!tap(util::findChildByName(row, "BT_ITEM", true), "the " + category + " row"))
      return nullptr;
    engine::Node* item = nullptr;
    if (!waitFor(
            id + " in the item list",
            [&] {
              engine::Node* items = find("uiItemList");
              if (!items || !items->isVisible()) return false;
              item = itemRow(items, id);
              return item != nullptr;
            },
            5.0f))
      return nullptr;
    run(1.0f);  // the list slides in
    if (!leads(item, "the row of " + id)) return nullptr;
    if (!tap(util::findChildByName(item, "BT_ITEM", true), "the row of " + id)) return nullptr;
    engine::Node* buy = nullptr;
    if (!waitFor(
            "item detail of " + id,
            [&] {
              engine::Node* detail = find("UIItemDetail");
              buy = detail ? util::findChildByName(detail, "BT_BUY", true) : nullptr;
              return buy != nullptr;
            },
            5.0f))
      return nullptr;
    run(1.0f);
    if (!leads(buy, "BT_BUY") || !tap(buy, "BT_BUY")) return nullptr;
    game::objPutBase* bought = nullptr;
    if (!waitFor(
            id + " placed",
            [&] {
              for (game::objPutBase& placed : game::objPutBase::List::instance())
                if (std::find(before.begin(), before.end(), &placed) == before.end())
                  bought = &placed;
              return bought != nullptr;
            },
            5.0f))
      return nullptr;
    run(1.0f);
    return bought;
  }
  /// The row of that item in the item list.
  static engine::Node* itemRow(engine::Node* items, const std::string& id) {
    for (engine::Node* child : items->getChildren()) {
      if (auto* row = dynamic_cast<game::uiItemListImp::UIListItem*>(child)) {
        if (row->getItem().id == id) return row;
        continue;
      }
      if (engine::Node* found = itemRow(child, id)) return found;
    }
    return nullptr;
  }
  /// A new piece lands where the last one did: drags it aside, a metre or so at a time,
  /// until it stands clear of every other piece.
  bool moveClear(game::objPutBase* piece) {
    game::GameManager* manager = game::GameManager::getReference();
    engine::Camera* camera = manager ? manager->get3DCamera() : nullptr;
    if (!piece || !camera) return fail("nothing to move");
    auto screen = [&](const engine::Vec3& at) {
      const engine::Vec2 view = camera->project(at);
      return engine::Vec2(view.x, kDesignHeight - view.y);
    };
    for (float dx : {2.0f, -2.0f, 4.0f, -4.0f, 6.0f, -6.0f}) {
      piece->putCheck();
      if (!piece->isPutHit()) return true;
      const engine::Vec3 at = piece->getPosition3D();
      drag(screen(at), screen(at + engine::Vec3(dx, 0.0f, 0.0f)), 10);
      run(0.5f);
    }
    piece->putCheck();
    return !piece->isPutHit() || fail("the new piece stands on another");
  }

  /// Leaves the edit mode as a player does: back from the item list, then the return of the
  /// category list, each once the finger is on it.
  bool leaveEdit() {
    auto pointedBack = [&](engine::Node* box, const std::string& what) {
      engine::Node* back = box ? util::findChildByName(box, "BT_RETURN", true) : nullptr;
      if (!waitFor(
              "finger on " + what, [&] { return pointedAt(back); }, 5.0f))
        return false;
      run(1.0f);
      return oneFingerOn(back, what);
    };
    engine::Node* items = find("uiItemList");
    if (items && items->isVisible()) {
      if (!pointedBack(items, "the item list's return")) return false;
      if (!tap(util::findChildByName(items, "BT_RETURN", true), "the item list's return"))
        return false;
      if (!waitFor(
              "item list closed", [&] { return !items->isVisible(); }, 5.0f))
        return false;
      run(1.0f);
    }
    engine::Node* list = find("uiItemTypeList");
    engine::Node* back = list ? util::findChildByName(list, "BT_RETURN", true) : nullptr;
    if (!pointedBack(list, "the edit panel's return") || !tap(back, "the edit panel's return"))
      return false;
    return waitFor(
        "edit panel hidden",
        [] {
          engine::Node* panel = find("EditPanel");
          return panel && !panel->isVisible();
        },
        5.0f);
  }

  bool lessonShop() {
    if (!talk("チュートリアル4-1") || !enterEdit() || !talk("チュートリアル4-2")) return false;
    if (!buy("改札", game::uiItemListImp::kTutorialItem, true)) return false;
    return talk("チュートリアル4-3") && leaveEdit() && lessonSaved(5);
  }

  bool lessonTalk2() {
    return talk("チュートリアル5-1") && talk("チュートリアル5-2") && lessonSaved(6);
  }

  bool lessonDraw() {
    if (!talk("チュートリアル6-1") || !tapPointed("BT_GACHA")) return false;
    if (!waitFor(
            "item draw", [] { return find("dlgGachaItem"); }, 5.0f))
      return false;
    if (!talk("チュートリアル6-2")) return false;
    auto* draw = dynamic_cast<game::dlgBase*>(find("dlgGachaItem"));
    engine::Node* ten =
        draw ? util::findChildByName(draw->getLayout(), "BT_PLAY10", true) : nullptr;
    if (!ten || !oneFingerOn(ten, "BT_PLAY10")) return false;
    if (!tap(ten, "BT_PLAY10")) return false;
    // Ten reveals, each tapped away; the talks come with the first and the last.
    for (int i = 0; i < 10; ++i) {
      if (i == 0 && !talk("チュートリアル6-3")) return false;
      if (i == 9 && !talk("チュートリアル6-4")) return false;
      game::dlgBase* reveal = nullptr;
      if (!waitFor(
              "reveal " + std::to_string(i + 1),
              [&] {
                reveal = topDialog();
                return reveal && reveal != draw;
              },
              10.0f))
        return false;
      run(1.0f);
      if (!noFinger("reveal " + std::to_string(i + 1))) return false;
      const zul::OneHandle alive = reveal->handle();
      if (!tap(util::findChildByName(reveal->getLayout(), "IM_BASE", true), "a reveal"))
        return false;
      if (!waitFor(
              "reveal closed", [&] { return !alive.isAlive(); }, 5.0f))
        return false;
    }
    if (!waitFor(
            "draw closed", [] { return find("dlgGachaItem") == nullptr; }, 10.0f))
      return false;
    return talk("チュートリアル6-5") && lessonSaved(7);
  }
  static game::dlgBase* topDialog() {
    engine::Node* ui = uiNode();
    if (!ui) return nullptr;
    const auto& children = ui->getChildren();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
      auto* dialog = dynamic_cast<game::dlgBase*>(*it);
      if (dialog && !dialog->isClosing()) return dialog;
    }
    return nullptr;
  }

  bool lessonArrange() {
    if (!talk("チュートリアル7-1") || !enterEdit() || !talk("チュートリアル7-2")) return false;
    // The bench the talk suggests; the draw has just handed the player its group.
    game::objPutBase* bench = buy("ベンチ", "木のベンチ", false);
    if (!bench) return false;
    if (!(talk("チュートリアル7-3") && talk("チュートリアル7-4") && talk("チュートリアル7-5")))
      return false;
    return moveClear(bench) && leaveEdit() && talk("チュートリアル7-6") && lessonSaved(8);
  }

  /// Closes the dialog by that name with its BT_X, once the finger (when asked) is on it.
  bool closeDialog(const std::string& name, bool pointed = false) {
    engine::Node* close = nullptr;
    if (!waitFor(
            "BT_X of " + name + (pointed ? " pointed at" : ""),
            [&] {
              auto* dialog = dynamic_cast<game::dlgBase*>(find(name));
              close = dialog && dialog->getLayout()
                          ? util::findChildByName(dialog->getLayout(), "BT_X", true)
                          : nullptr;
              return close && !dialog->isRunAction() && (!pointed || pointedAt(close));
            },
            10.0f))
      return false;
    run(0.5f);
    if (pointed ? !oneFingerOn(close, "BT_X of " + name) : !noFinger("BT_X of " + name))
      return false;
    if (!tap(close, "BT_X of " + name)) return false;
    return waitFor(
        name + " gone", [&] { return find(name) == nullptr; }, 5.0f);
  }

  bool lessonNight() {
    if (!(talk("チュートリアル8-1") && talk("チュートリアル8-2") && talk("チュートリアル8-3")))
      return false;
    if (!tapPointed("BT_STATION_CHANGE")) return false;
    if (!waitFor(
            "station list", [] { return shown("uiStationSelect"); }, 5.0f))
      return false;
    if (!talk("チュートリアル8-4")) return false;
    run(1.0f);  // the list's slide and its touch lock
    engine::Node* row = newStationRow(find("uiStationSelect"));
    engine::Node* open = row ? util::findChildByName(row, "BT_ST_NAME", true) : nullptr;
    if (!open) return fail("no new-station row");
    if (!waitFor(
            "finger on the new-station row", [&] { return pointedAt(open); }, 5.0f) ||
        !oneFingerOn(open, "the new-station row") || !tap(open, "the new-station row"))
      return false;
    if (!waitFor(
            "new-station dialog", [] { return shown("dlgStationCreate"); }, 5.0f))
      return false;
    if (!talk("チュートリアル8-5") || !closeDialog("dlgStationCreate", true)) return false;
    engine::Node* back = nullptr;
    if (!waitFor(
            "finger on the station list's return",
            [&] {
              engine::Node* list = find("uiStationSelect");
              back = list ? util::findChildByName(list, "BT_RETURN", true) : nullptr;
              return back && pointedAt(back);
            },
            5.0f))
      return false;
    run(1.0f);
    if (!oneFingerOn(back, "BT_RETURN of the station list") ||
        !tap(back, "BT_RETURN of the station list"))
      return false;
    if (!waitFor(
            "station list gone", [] { return find("uiStationSelect") == nullptr; }, 5.0f))
      return false;
    if (!talk("チュートリアル8-6") || !tapPointed("BT_GOLD")) return false;
    if (!waitFor(
            "money status", [] { return shown("dlgMoneyStatus"); }, 5.0f))
      return false;
    return talk("チュートリアル8-7") && closeDialog("dlgMoneyStatus", true) && lessonSaved(9);
  }
  static engine::Node* newStationRow(engine::Node* node) {
    if (!node) return nullptr;
    for (engine::Node* child : node->getChildren()) {
      if (dynamic_cast<game::uiStationSelectImp::UINewStation*>(child)) return child;
      if (engine::Node* found = newStationRow(child)) return found;
    }
    return nullptr;
  }

  bool lessonDayEnd() {
    // The clock passes midnight by itself; the day's talk, then its result page by page.
    if (!waitFor(
            "day change", [] { return onScreen<game::uiTalkEventImp>() || shown("dlgResult"); },
            10.0f))
      return false;
    if (!shown("dlgResult") && !talk("the day's talk")) return false;
    if (!waitFor(
            "day result", [] { return shown("dlgResult"); }, 10.0f))
      return false;
    for (int page = 0; page < 20 && find("dlgResult"); ++page) {
      run(1.0f);
      auto* result = dynamic_cast<game::dlgBase*>(find("dlgResult"));
      if (result && !result->isClosing())
        if (!noFinger("the day result") ||
            !tap(util::findChildByName(result->getLayout(), "IM_WINDOW", true), "the day result"))
          return false;
    }
    if (!waitFor(
            "day result gone", [] { return find("dlgResult") == nullptr; }, 5.0f))
      return false;
    if (!talk("チュートリアル9-1 or 9-3")) return false;
    if (pointedAt(find("BT_PEOPLE"))) {
      // The guest figures, taught where the guest list is offered.
      if (!tapPointed("BT_PEOPLE")) return false;
      if (!waitFor(
              "guest status", [] { return shown("dlgGuestStatus"); }, 5.0f))
        return false;
      if (!talk("チュートリアル9-2") || !closeDialog("dlgGuestStatus", true) ||
          !talk("チュートリアル9-3"))
        return false;
    }
    return lessonSaved(10);
  }

  bool lessonSendOff() {
    return help("TU30") && help("TU31") && help("TU33") && help("TU32") &&
           talk("チュートリアル9-4") && lessonSaved(11);
  }

  bool end() {
    if (!waitFor(
            "the opening's end", [] { return opening() == nullptr; }, 5.0f))
      return false;
    if (status().tutorialpos != game::plugOpeningImp::kTutorialDone)
      return fail("the tutorial did not end done");
    for (const char* button :
         {"BT_LOGO", "BT_NAME", "BT_PEOPLE", "BT_GOLD", "BT_CLOCK_TOP", "BT_TROPHY", "BT_LOOK",
          "BT_EDIT", "BT_STATION_CHANGE", "BT_GACHA", "BT_COMPANY", "BT_CAMERA"})
      if (!shown(button)) return fail(std::string(button) + " still hidden");
    const float clock = status().time;
    run(5.0f);
    return status().time != clock || fail("the clock stands still after the tutorial");
  }

  TutorialHooks m_hooks;
  engine::Touch m_fingers[2];
  std::string m_failure;
};

/// Plays the tutorial of the running game from its first start to its end.
inline ::testing::AssertionResult playTutorial(TutorialHooks hooks = {}) {
  return TutorialScript(std::move(hooks)).play();
}

}  // namespace stationtest
