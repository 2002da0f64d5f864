/// @file The tutorial's lessons: each one a table of steps that waits on the player, the talks and
/// the help pages, and ends by saving the position that resumes at the next lesson.
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <utility>
#include <vector>

#include "engine/base/Assert.h"
#include "engine/base/Log.h"
#include "engine/ui/ImageView.h"
#include "game/data/DataManager.h"
#include "game/data/GameStatus.h"
#include "game/event/plugOpeningImp.h"
#include "game/scene/CameraManager.h"
#include "game/ui/uiStationSelectImp.h"
#include "gc/AudioManager.h"
#include "platform/SystemManager.h"
#include "zul/System.h"

namespace game {

using engine::Vec2;
using Container = plugOpeningImp::Container;

/// What a step waits for before it does its part.
enum class Wait { None, Help, Talk, Found, Shown, Gone, Idle, Opened, Placed, Pause, Until };

/// One thing a step does once its wait is over.
struct LessonDo {
  enum Kind { Help, Talk, Introduce, Point, PointIn, Hide, Clock, Pay, PauseStart, Call, Finish };
  Kind what = Hide;
  const char* name = nullptr;  ///< the help page, the talk or the button
  const char* node = nullptr;  ///< PointIn: the dialog or panel that holds the button
  Container where = Container::TopLeft;
  char side = 'D';
  Vec2 offset;
  bool flag = false;      ///< Help: clears the mask; Introduce: from above; PointIn: keeps
  float hours = 0.0f;     ///< Clock
  std::int64_t gift = 0;  ///< Pay
  int position = 0;       ///< Finish: the position saved
  void (plugOpeningImp::*call)() = nullptr;
};

/// A step of a lesson: a wait, then what it does, all in the frame the wait is over.
struct LessonStep {
  Wait wait = Wait::None;
  const char* on = nullptr;  ///< the node waited for
  std::size_t placed = 0;    ///< Placed: how many facilities
  bool (plugOpeningImp::*until)() = nullptr;
  std::vector<LessonDo> dos;
  bool atOnce = false;  ///< the next step runs in the same frame

  /// This step, doing the others' parts after its own.
  template <class... More>
  LessonStep then(const More&... more) const {
    LessonStep step = *this;
    (step.append(more), ...);
    return step;
  }
  /// This step, with the next one in the same frame.
  LessonStep goOn() const {
    LessonStep step = *this;
    step.atOnce = true;
    return step;
  }

 private:
  void append(const LessonStep& more) {
    ENGINE_ASSERT(more.wait == Wait::None && !more.atOnce, "only what a step does joins another");
    dos.insert(dos.end(), more.dos.begin(), more.dos.end());
  }
};

namespace {

const Vec2 kAbove20(0.0f, 20.0f);
const Vec2 kAbove30(0.0f, 30.0f);
const Vec2 kBelow15(0.0f, -15.0f);
constexpr float kPanReach = 5.0f;
constexpr float kPinchReach = 5.0f;
constexpr float kTurnReach = 1.0f;
constexpr float kPause = 2.0f;
constexpr bool kClearMask = true;
constexpr bool kFromAbove = true;
/// ACT_SCENE2, the first talk, is the first lesson the tables hold.
constexpr int kFirstLesson = 2;
/// The end of a day's steps that teach the guest status, from the first up to the end.
constexpr int kGuestFirst = 2, kGuestEnd = 9;

CameraManager* camera() { return CameraManager::getReference(); }

GameStatus* status() { return game::currentGameStatus(); }

/// The guest-status lesson is written for these languages only.
bool guestLessonLanguage() {
  gc::SystemManager* system = gc::SystemManager::getReference();
  return system && (system->isJapanCode() || system->getLanguageCode() == "ko");
}

/// How many of the buttons, in the order they are taught, a lesson's start shows.
int taughtBefore(int lesson) {
  static const int kCounts[] = {0, 0, 0, 0, 5, 5, 6, 7, 7, 8, 10, 11, 11};
  ENGINE_ASSERT(lesson >= 0 && lesson < static_cast<int>(std::size(kCounts)), "no such lesson");
  return kCounts[lesson];
}

// ---- The steps' parts

LessonStep doing(LessonDo what) {
  LessonStep step;
  step.dos.push_back(what);
  return step;
}

LessonStep waiting(Wait wait, const char* on = nullptr) {
  LessonStep step;
  step.wait = wait;
  step.on = on;
  return step;
}

/// A step that only goes on, in the next frame.
LessonStep next() { return {}; }
LessonStep afterHelp() { return waiting(Wait::Help); }
LessonStep afterTalk() { return waiting(Wait::Talk); }
LessonStep afterPause() { return waiting(Wait::Pause); }
LessonStep whenFound(const char* node) { return waiting(Wait::Found, node); }
LessonStep whenShown(const char* node) { return waiting(Wait::Shown, node); }
LessonStep whenGone(const char* node) { return waiting(Wait::Gone, node); }
LessonStep whenIdle(const char* node) { return waiting(Wait::Idle, node); }
LessonStep whenOpened(const char* dialog) { return waiting(Wait::Opened, dialog); }

LessonStep whenPlaced(std::size_t facilities) {
  LessonStep step = waiting(Wait::Placed);
  step.placed = facilities;
  return step;
}

LessonStep until(bool (plugOpeningImp::*over)()) {
  LessonStep step = waiting(Wait::Until);
  step.until = over;
  return step;
}

LessonStep help(const char* page, bool clearMask = false) {
  LessonDo what;
  what.what = LessonDo::Help;
  what.name = page;
  what.flag = clearMask;
  return doing(what);
}

LessonStep talk(const char* name) {
  LessonDo what;
  what.what = LessonDo::Talk;
  what.name = name;
  return doing(what);
}

/// The button brought onto the HUD with a bounce.
LessonStep bring(Container where, const char* button, bool fromAbove) {
  LessonDo what;
  what.what = LessonDo::Introduce;
  what.where = where;
  what.name = button;
  what.flag = fromAbove;
  return doing(what);
}

/// The finger on a HUD button, the side and offset from it.
LessonStep point(Container where, const char* button, char side, Vec2 offset) {
  LessonDo what;
  what.what = LessonDo::Point;
  what.where = where;
  what.name = button;
  what.side = side;
  what.offset = offset;
  return doing(what);
}

/// The finger on a button of a dialog or panel; keep false: it goes with them when they close.
LessonStep pointIn(const char* node, const char* button, char side, Vec2 offset, bool keep) {
  LessonStep step = point(Container::TopLeft, button, side, offset);
  step.dos.back().what = LessonDo::PointIn;
  step.dos.back().node = node;
  step.dos.back().flag = keep;
  return step;
}

LessonStep simple(LessonDo::Kind kind) {
  LessonDo what;
  what.what = kind;
  return doing(what);
}

LessonStep hide() { return simple(LessonDo::Hide); }
/// The pause that afterPause waits out starts here.
LessonStep pauseStart() { return simple(LessonDo::PauseStart); }

LessonStep clock(float hours) {
  LessonStep step = simple(LessonDo::Clock);
  step.dos.back().hours = hours;
  return step;
}

LessonStep pay(std::int64_t gift) {
  LessonStep step = simple(LessonDo::Pay);
  step.dos.back().gift = gift;
  return step;
}

LessonStep run(void (plugOpeningImp::*part)()) {
  LessonStep step = simple(LessonDo::Call);
  step.dos.back().call = part;
  return step;
}

/// The lesson's end: the position that resumes at the next lesson is saved.
LessonStep finish(int position) {
  LessonStep step = simple(LessonDo::Finish);
  step.dos.back().position = position;
  return step;
}

/// A run of a lesson's steps: one step, or a few that more than one lesson takes.
struct Steps {
  // Implicit, so that a lesson's table lists single steps and shared runs alike.
  Steps(LessonStep step) : list{std::move(step)} {}
  Steps(std::vector<LessonStep> run) : list(std::move(run)) {}
  std::vector<LessonStep> list;
};

std::vector<LessonStep> lessonOf(std::initializer_list<Steps> runs) {
  std::vector<LessonStep> steps;
  for (const Steps& run : runs) steps.insert(steps.end(), run.list.begin(), run.list.end());
  return steps;
}

/// After the talk, the finger on the edit button; in the edit mode, once its list is still, the
/// talk that asks for the purchase, then the wait until that many facilities stand.
std::vector<LessonStep> intoEditMode(const char* talkName, std::size_t facilities) {
  return {
      afterTalk().then(point(Container::BottomRight, "BT_EDIT", 'D', kBelow15)),
      whenShown("EditPanel").then(hide()).goOn(),
      whenIdle("uiItemTypeList"),
      talk(talkName),
      afterTalk(),
      whenPlaced(facilities),
  };
}

/// The talk, then the finger on a button at the top left that opens a dialog; once the dialog is
/// there, its own talk, then the finger on its close button until it is gone.
std::vector<LessonStep> throughDialog(const char* talkName, const char* button, const char* dialog,
                                      const char* talkInside) {
  return {
      talk(talkName),
      afterTalk().then(point(Container::TopLeft, button, 'U', kAbove30)),
      whenShown(dialog).then(hide()),
      talk(talkInside),
      afterTalk().then(pointIn(dialog, "BT_X", 'D', kBelow15, false)),
      whenGone(dialog),
  };
}

}  // namespace

// ---- The step machine

bool plugOpeningImp::runSteps(call::Action& act, const std::vector<LessonStep>& steps) {
  while (act.step >= 0 && static_cast<std::size_t>(act.step) < steps.size()) {
    const LessonStep& step = steps[static_cast<std::size_t>(act.step)];
    if (!ready(act, step)) return false;
    bool finished = false;
    for (const LessonDo& what : step.dos) {
      perform(act, what);
      finished = finished || what.what == LessonDo::Finish;
    }
    ++act.step;
    if (finished) return true;
    if (!step.atOnce) return false;
  }
  return false;
}

bool plugOpeningImp::ready(const call::Action& act, const LessonStep& step) {
  switch (step.wait) {
    case Wait::None:
      return true;
    case Wait::Help:
      return helpOver();
    case Wait::Talk:
      return talkOver();
    case Wait::Found:
      return found(step.on);
    case Wait::Shown:
      return shown(step.on);
    case Wait::Gone:
      return gone(step.on);
    case Wait::Idle:
      return idle(step.on);
    case Wait::Opened:
      return dialogOpened(step.on);
    case Wait::Placed:
      return placedFacilities() >= step.placed;
    case Wait::Pause:
      return act.elapsed > kPause;
    case Wait::Until:
      return (this->*step.until)();
  }
  ENGINE_ASSERT(false, "a lesson step waits for nothing known");
  return false;
}

void plugOpeningImp::perform(call::Action& act, const LessonDo& what) {
  switch (what.what) {
    case LessonDo::Help:
      showHelp(what.name, what.flag);
      break;
    case LessonDo::Talk:
      playTalk(what.name);
      break;
    case LessonDo::Introduce:
      introduce(what.where, what.name, what.flag);
      break;
    case LessonDo::Point:
      pointAt(what.where, what.name, what.side, what.offset);
      break;
    case LessonDo::PointIn:
      pointAt(find(what.node), what.name, what.side, what.offset, what.flag);
      break;
    case LessonDo::Hide:
      hidePointers();
      break;
    case LessonDo::Clock:
      setClock(what.hours);
      break;
    case LessonDo::Pay:
      if (GameStatus* st = status()) st->money += what.gift;
      break;
    case LessonDo::PauseStart:
      act.elapsed = 0;
      break;
    case LessonDo::Call:
      (this->*what.call)();
      break;
    case LessonDo::Finish:
      saveLessonEnd(what.position);
      break;
  }
}

void plugOpeningImp::startLesson(int lesson) {
  showTaught(taughtBefore(lesson));
  releaseTouch();
}

// ---- The steps of their own

void plugOpeningImp::demonstratePan() {
  const float w = zul::System::RENDER_WIDTH, h = zul::System::RENDER_HEIGHT;
  demonstrate(m_fingerImage, Vec2(0.6f * w, 0.4f * h), Vec2(-0.2f * w, 0.2f * h));
  if (CameraManager* cam = camera()) m_savedLookPos = cam->getLookPos();
}

bool plugOpeningImp::panned() {
  CameraManager* cam = camera();
  return cam && (cam->getLookPos() - m_savedLookPos).length() > kPanReach;
}

void plugOpeningImp::demonstratePinch() {
  setFingerZoome();
  if (CameraManager* cam = camera()) m_savedLookLen = cam->getLookLen();
}

bool plugOpeningImp::pinched() {
  CameraManager* cam = camera();
  return cam && std::abs(cam->getLookLen() - m_savedLookLen) > kPinchReach;
}

void plugOpeningImp::rememberTurn() {
  if (CameraManager* cam = camera()) m_savedLookRot = cam->getLookRot();
}

bool plugOpeningImp::lookReleased() { return status() && status()->cameraDrag == 0; }

void plugOpeningImp::demonstrateTurn() {
  const float w2 = zul::System::RENDER_WIDTH2, h2 = zul::System::RENDER_HEIGHT2;
  demonstrate(m_fingerImage, Vec2(w2 + 200.0f, h2), Vec2(-400.0f, 0.0f));
}

bool plugOpeningImp::turned() {
  CameraManager* cam = camera();
  return cam && (cam->getLookRot() - m_savedLookRot).length() > kTurnReach;
}

void plugOpeningImp::stopMusic() {
  if (gc::AudioManager* audio = gc::AudioManager::getReference()) audio->stopMusic();
}

bool plugOpeningImp::editLeft() {
  if (foundHidden("EditPanel")) return true;
  pointAtEditExit();
  return false;
}

// ---- The lessons

const std::vector<LessonStep>& plugOpeningImp::lessonSteps(int n) {
  static const char* const kDetail = "dlgStationDetail";
  static const char* const kDraw = "dlgGachaItem";
  static const char* const kDrawn = "街灯L1_1";
  static const char* const kList = "uiStationSelect";
  static const char* const kCreate = "dlgStationCreate";
  static const std::vector<std::vector<LessonStep>> kLessons = {
      // 2: the first talk, played at the lesson's start.
      lessonOf({
          afterTalk().then(finish(1)),
      }),
      // 3: the HUD.
      lessonOf({
          help("TU00"),
          afterHelp(),
          talk("チュートリアル1"),
          afterTalk(),
          bring(Container::TopLeft, "BT_NAME", kFromAbove),
          help("TU01", kClearMask),
          afterHelp().then(point(Container::TopLeft, "BT_NAME", 'U', kAbove20)),
          whenFound(kDetail).then(hide()).goOn(),
          whenOpened(kDetail).then(help("TU02")),
          afterHelp(),
          help("TU03"),
          // The detail closes by its X; the finger goes with the dialog.
          afterHelp().then(pointIn(kDetail, "BT_X", 'D', kBelow15, false)),
          whenGone(kDetail).then(help("TU04", kClearMask),
                                 point(Container::TopLeft, "BT_PEOPLE", 'U', kAbove30),
                                 bring(Container::TopLeft, "BT_PEOPLE", kFromAbove)),
          afterHelp().then(help("TU05", kClearMask),
                           point(Container::TopLeft, "BT_GOLD", 'U', kAbove30),
                           bring(Container::TopLeft, "BT_GOLD", kFromAbove)),
          afterHelp().then(help("TU06", kClearMask),
                           point(Container::TopRight, "BT_CLOCK_TOP", 'U', kAbove30),
                           bring(Container::TopRight, "BT_CLOCK_TOP", kFromAbove)),
          afterHelp().then(hide(), finish(2)),
      }),
      // 4: a talk.
      lessonOf({
          talk("チュートリアル2"),
          afterTalk().then(finish(3)),
      }),
      // 5: the camera.
      lessonOf({
          afterHelp().then(talk("チュートリアル3-1")),
          afterTalk().then(run(&plugOpeningImp::demonstratePan)),
          until(&plugOpeningImp::panned).then(hide(), pauseStart()),
          afterPause(),
          afterHelp().then(talk("チュートリアル3-2")),
          afterTalk().then(run(&plugOpeningImp::demonstratePinch)),
          until(&plugOpeningImp::pinched).then(hide(), pauseStart()),
          afterPause(),
          afterHelp().then(talk("チュートリアル3-3")),
          afterTalk().then(bring(Container::BottomRight, "BT_LOOK", false),
                           run(&plugOpeningImp::rememberTurn),
                           point(Container::BottomRight, "BT_LOOK", 'D', kBelow15)),
          until(&plugOpeningImp::lookReleased).then(hide(), run(&plugOpeningImp::demonstrateTurn)),
          until(&plugOpeningImp::turned).then(hide(), pauseStart()),
          afterPause().then(help("TU16")),
          afterHelp().then(talk("チュートリアル3-4")),
          afterTalk(),
          finish(4),
      }),
      // 6: the edit mode and the first purchase.
      lessonOf({
          afterHelp().then(talk("チュートリアル4-1"),
                           bring(Container::BottomRight, "BT_EDIT", false)),
          intoEditMode("チュートリアル4-2", 1),
          talk("チュートリアル4-3"),
          afterTalk(),
          until(&plugOpeningImp::editLeft).then(hide(), finish(5)),
      }),
      // 7: talks.
      lessonOf({
          talk("チュートリアル5-1"),
          afterTalk(),
          talk("チュートリアル5-2"),
          afterTalk(),
          finish(6),
      }),
      // 8: the item draw.
      lessonOf({
          talk("チュートリアル6-1")
              .then(bring(Container::BottomRight, "BT_GACHA", false),
                    point(Container::BottomRight, "BT_GACHA", 'D', kBelow15)),
          afterTalk(),
          whenFound(kDraw).then(hide()).goOn(),
          whenOpened(kDraw),
          talk("チュートリアル6-2"),
          afterTalk(),
          whenFound(kDrawn).then(hide()),
          talk("チュートリアル6-3"),
          afterTalk().goOn(),
          whenGone(kDrawn),
          whenFound(kDrawn).then(hide()),
          talk("チュートリアル6-4"),
          afterTalk(),
          whenGone(kDraw),
          talk("チュートリアル6-5"),
          afterTalk(),
          finish(7),
      }),
      // 9: arranging, removing and turning.
      lessonOf({
          run(&plugOpeningImp::stopMusic).then(clock(16.0f), talk("チュートリアル7-1")),
          intoEditMode("チュートリアル7-2", 2),
          point(Container::TopLeft, "BT_COST", 'U', kAbove20).then(talk("チュートリアル7-3")),
          afterTalk().then(hide()),
          bring(Container::Edit, "BT_DUST", kFromAbove)
              .then(point(Container::Edit, "BT_DUST", 'U', kAbove20), talk("チュートリアル7-4")),
          afterTalk().then(hide()),
          bring(Container::Edit, "BT_ROT", kFromAbove)
              .then(point(Container::Edit, "BT_ROT", 'U', kAbove20), talk("チュートリアル7-5")),
          afterTalk().then(hide()),
          until(&plugOpeningImp::editLeft).then(hide()),
          talk("チュートリアル7-6"),
          afterTalk().then(finish(8)),
      }),
      // 10: night, the station list and the money.
      lessonOf({
          talk("チュートリアル8-1"),
          afterTalk(),
          talk("チュートリアル8-2"),
          afterTalk(),
          clock(23.0f).then(talk("チュートリアル8-3")),
          afterTalk().then(bring(Container::BottomRight, "BT_STATION_CHANGE", false),
                           point(Container::BottomRight, "BT_STATION_CHANGE", 'D', kBelow15)),
          whenShown(kList).then(hide()),
          talk("チュートリアル8-4"),
          afterTalk().then(
              pointIn(uiStationSelectImp::kNewRowName, "BT_ST_NAME", 'D', kBelow15, true)),
          whenShown(kCreate).then(hide()),
          talk("チュートリアル8-5"),
          // From above: from below, the hand would lie on the dialog's "Change" and seem to point
          // at it.
          afterTalk().then(pointIn(kCreate, "BT_X", 'D', kBelow15, false)),
          whenGone(kCreate).then(pointIn(kList, "BT_RETURN", 'D', kBelow15, false)),
          whenGone(kList),
          throughDialog("チュートリアル8-6", "BT_GOLD", "dlgMoneyStatus", "チュートリアル8-7"),
          finish(9),
      }),
      // 11: the end of a day; steps kGuestFirst up to kGuestEnd (the go-on and the dialog) teach
      // the guest status.
      lessonOf({
          whenShown("dlgResult"),
          whenGone("dlgResult"),
          next(),
          throughDialog("チュートリアル9-1", "BT_PEOPLE", "dlgGuestStatus", "チュートリアル9-2"),
          talk("チュートリアル9-3"),
          afterTalk(),
          finish(10),
      }),
      // 12: the send-off.
      lessonOf({
          help("TU30"),
          afterHelp().then(help("TU31")),
          afterHelp().then(help("TU33"), pay(12000)),
          afterHelp().then(help("TU32"), pay(10000)),
          afterHelp().then(talk("チュートリアル9-4")),
          afterTalk(),
          finish(11),
      }),
  };
  ENGINE_ASSERT(n >= kFirstLesson && n - kFirstLesson < static_cast<int>(kLessons.size()),
                "no such lesson");
  return kLessons[static_cast<std::size_t>(n - kFirstLesson)];
}

template <class Next>
void plugOpeningImp::lesson(call::Action& act, int n) {
  if (runSteps(act, lessonSteps(n))) changeAction<Next>();
}

// ---- The lessons' starts

void plugOpeningImp::action(ACT_SCENE2&, call::ActionStart) {
  releaseTouch();
  playTalk("エピローグ");
}

void plugOpeningImp::action(ACT_SCENE3&, call::ActionStart) {
  introduce(Container::BottomLeft, "BT_LOGO", false);
  releaseTouch();
}

void plugOpeningImp::action(ACT_SCENE4&, call::ActionStart) { startLesson(4); }
void plugOpeningImp::action(ACT_SCENE5&, call::ActionStart) { startLesson(5); }
void plugOpeningImp::action(ACT_SCENE6&, call::ActionStart) { startLesson(6); }
void plugOpeningImp::action(ACT_SCENE7&, call::ActionStart) { startLesson(7); }
void plugOpeningImp::action(ACT_SCENE8&, call::ActionStart) { startLesson(8); }
void plugOpeningImp::action(ACT_SCENE9&, call::ActionStart) { startLesson(9); }
void plugOpeningImp::action(ACT_SCENE10&, call::ActionStart) { startLesson(10); }

void plugOpeningImp::action(ACT_SCENE11&, call::ActionStart) {
  startLesson(11);
  // Past midnight: the clock runs the day change at its next frame, stopped or not.
  setClock(25.0f);
}

void plugOpeningImp::action(ACT_SCENE12&, call::ActionStart) { startLesson(12); }

// ---- The lessons' frames

void plugOpeningImp::action(ACT_SCENE2& act, call::ActionLoop) { lesson<ACT_SCENE3>(act, 2); }
void plugOpeningImp::action(ACT_SCENE3& act, call::ActionLoop) { lesson<ACT_SCENE4>(act, 3); }
void plugOpeningImp::action(ACT_SCENE4& act, call::ActionLoop) { lesson<ACT_SCENE5>(act, 4); }
void plugOpeningImp::action(ACT_SCENE5& act, call::ActionLoop) { lesson<ACT_SCENE6>(act, 5); }
void plugOpeningImp::action(ACT_SCENE6& act, call::ActionLoop) { lesson<ACT_SCENE7>(act, 6); }
void plugOpeningImp::action(ACT_SCENE7& act, call::ActionLoop) { lesson<ACT_SCENE8>(act, 7); }
void plugOpeningImp::action(ACT_SCENE8& act, call::ActionLoop) { lesson<ACT_SCENE9>(act, 8); }
void plugOpeningImp::action(ACT_SCENE9& act, call::ActionLoop) { lesson<ACT_SCENE10>(act, 9); }
void plugOpeningImp::action(ACT_SCENE10& act, call::ActionLoop) { lesson<ACT_SCENE11>(act, 10); }

void plugOpeningImp::action(ACT_SCENE11& act, call::ActionLoop) {
  // Other languages go past the guest status at once.
  if (act.step >= kGuestFirst && act.step < kGuestEnd && !guestLessonLanguage()) {
    act.step = kGuestEnd;
  }
  lesson<ACT_SCENE12>(act, 11);
}

void plugOpeningImp::action(ACT_SCENE12& act, call::ActionLoop) { lesson<ACT_END>(act, 12); }

}  // namespace game
