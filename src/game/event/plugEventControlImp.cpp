/// @file The event scheduler.
#include "game/event/plugEventControlImp.h"

#include <algorithm>
#include <climits>
#include <set>
#include <string>

#include "engine/action/CompositeActions.h"
#include "engine/action/MoveActions.h"
#include "engine/base/Assert.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "game/data/DataManager.h"
#include "game/data/EventGuest.h"
#include "game/data/GameStatus.h"
#include "game/dlg/dlgBase.h"
#include "gc/AudioManager.h"
#include "gc/SceneBase.h"
#include "gc/SceneManager.h"
#include "util/TextUtil.h"
#include "util/WidgetUtil.h"
#include "zul/ClassRegistry.h"
#include "zul/MessageSender.h"
#include "zul/StaticInit.h"
#include "zul/System.h"

namespace game {
namespace {

/// The queue's copies stand for their records: equal in every field, the same event.
bool isSameEvent(const EVENT_GUEST& a, const EVENT_GUEST& b) {
  // Two records that share an eventID but differ in hours, say 8 to 12 and 14 to 18, count as two
  // events.
  return a.kind == b.kind && a.id == b.id && a.eventID == b.eventID && a.music == b.music &&
         a.ifNum == b.ifNum && a.code == b.code && a.timeRangeStart == b.timeRangeStart &&
         a.timeRangeEnd == b.timeRangeEnd && a.program == b.program;
}

const zul::StaticInit s_init([] {
  zul::EntryArgClass<plugBase, plugEventControlImp>("game::plugBase", "plugEventControl");
});

GameStatus* status() { return game::currentGameStatus(); }

void stopClock() { call::MessageSender<GameMessage>::instance().sendAllDirect(msgTimeStop()); }
void startClock() { call::MessageSender<GameMessage>::instance().sendAllDirect(msgTimeStart()); }

void warnOnce(const std::string& name, const char* what) {
  // Keyed by name alone, so a second warning about the same name is dropped even if its text
  // differs.
  static std::set<std::string> warned;
  if (!warned.insert(name).second) return;
  engine::log(engine::LogLevel::Warning, "event scheduler: \"%s\" %s", name.c_str(), what);
}

/// The talk player's handle; empty (read as over) when no talk could be made.
zul::OneHandle playTalk(const std::string& scene) {
  zul::OneHandle handle;
  if (plugBase* talk = zul::NewArgClass<plugBase>("plugTalkEvent", scene.c_str()))
    handle = talk->handle();
  else
    warnOnce("plugTalkEvent", "is not registered; the talk is skipped");
  return handle;
}

engine::Scene* currentScene() {
  if (gc::SceneManager* scenes = gc::SceneManager::getReference())
    if (engine::Scene* scene = scenes->nowScene()) return scene;
  return engine::Director::instance().getRunningScene();
}

/// An event whose hours never come would wait in the queue, and keep the event button up, for
/// the rest of the run; it is left out, and the data is told about when a scheduler starts.
void reportClosedWindows() {
  DataManager* data = DataManager::getReference();
  if (!data) return;
  const EventLists lists = data->getEventData();
  if (!lists.station) return;
  for (const EVENT_GUEST& event : *lists.station)
    if (!plugEventControlImp::isWindowOpenable(event))
      engine::log(engine::LogLevel::Error,
                  "data/event.bin: event \"%s\" has the hours %d to %d, which never come; it "
                  "will not be played",
                  event.eventID.c_str(), event.timeRangeStart, event.timeRangeEnd);
}

}  // namespace

// The handlers are registered before the first action is chosen. A scheduler starts with
// ACT_EventCheck, which fills the queue; ACT_EventWait picks from it, ACT_EventPlay plays one
// event and returns to the wait until the queue is empty. A day change enters at
// ACT_EventResultPlay, which leads through ACT_OneDayCheck back to ACT_EventCheck.
plugEventControlImp::plugEventControlImp(va_list /*args*/) {
  registActionStart<plugEventControlImp, ACT_OneDayCheck>();
  registActionStart<plugEventControlImp, ACT_EventCheck>();
  registActionStart<plugEventControlImp, ACT_EventWait>();
  registActionLoop<plugEventControlImp, ACT_EventWait>();
  registActionStart<plugEventControlImp, ACT_EventPlay>();
  registActionLoop<plugEventControlImp, ACT_EventPlay>();
  registActionEnd<plugEventControlImp, ACT_EventPlay>();
  registActionStart<plugEventControlImp, ACT_EventResultPlay>();
  registActionLoop<plugEventControlImp, ACT_EventResultPlay>();
  registActionEnd<plugEventControlImp, ACT_EventResultPlay>();
  changeAction<ACT_EventCheck>();
  registMessage<plugEventControlImp, msgChangeDayCall>();
  registMessage<plugEventControlImp, msgEventCall>();
  if (GameStatus* s = status()) s->eventPending = 0;
  reportClosedWindows();
}

plugEventControlImp::~plugEventControlImp() {
  // Taken away while the day's result plays (the scene ended): the background save must not
  // stay off for the rest of the run.
  if (m_autoSaveHeld) setAutoSave(true);
}

void plugEventControlImp::execute(float dt) {
  // During a scene change no action is stepped, so no wait runs on and no talk or dialog is
  // followed up.
  if (gc::SceneBase::g_SceneNowChange) return;
  call::ActionReceiver::execute(dt);
}

// Clips the window to the day and asks whether an hour is left. 22 to 26 becomes 22 to 24 and can
// open; 24 to 30 leaves 24 to 24 and cannot. Hours do not wrap past midnight: 22 to 5 counts as
// closed.
bool plugEventControlImp::isWindowOpenable(const EVENT_GUEST& event) {
  if (event.kind == "guest") return true;  // milestones play whatever the hour
  // The hour runs from 0 to 23.
  return std::max(event.timeRangeStart, 0) < std::min(event.timeRangeEnd, 24);
}

// Open unless auto play is on with its events switched off. It also answers true without a game
// status, so callers must still check for null themselves.
bool plugEventControlImp::isEventGateOpen() {
  GameStatus* s = status();
  return s == nullptr || s->autoPlay == 0 || s->autoPlayEvent != 0;
}

// Takes null so that the result of a lookup can be passed straight in. The record is copied, and
// duplicates are not filtered here; take() removes all equal copies at once, so an event queued
// twice plays once.
void plugEventControlImp::append(const EVENT_GUEST* event) {
  if (event == nullptr || !isWindowOpenable(*event)) return;
  m_queue.push_back(*event);
}

void plugEventControlImp::take(EVENT_GUEST event) {
  // Taken by value: the copy in the queue goes away below.
  m_queue.erase(
      std::remove_if(m_queue.begin(), m_queue.end(),
                     [&](const EVENT_GUEST& queued) { return isSameEvent(queued, event); }),
      m_queue.end());
  ACT_EventPlay play;
  play.event = std::move(event);
  changeAction(play);
  // Must follow the erase: starting the last queued event brings eventPending back to 0.
  updatePending();
}

void plugEventControlImp::updatePending() {
  if (GameStatus* s = status()) s->eventPending = m_queue.empty() ? 0 : 1;
}

void plugEventControlImp::setAutoSave(bool on) {
  // Noted even without a data manager; the destructor relies on it to know whether a hold is still
  // open.
  m_autoSaveHeld = !on;
  if (DataManager* data = DataManager::getReference()) data->setAutoSave(on);
}

void plugEventControlImp::bounceTrophyButton() {
  engine::Node* bar = util::findChildByName(currentScene(), "UITopRightBar", true);
  engine::Node* button = util::findChildByName(bar, "BT_TROPHY", true);
  DataManager* data = DataManager::getReference();
  if (button == nullptr || data == nullptr) return;
  const std::vector<TROPHY_DATA>& trophies = data->getTrophyList();
  const bool waiting = std::any_of(trophies.begin(), trophies.end(),
                                   [](const TROPHY_DATA& t) { return t.state == 1; });
  if (!waiting) return;
  // This runs on each new day, so the previous endless jump is stopped before another is started.
  button->stopAllActions();
  button->runAction(engine::RepeatForever::create(
      engine::JumpTo::create(kTrophyJumpSeconds, button->getPosition(), kTrophyJumpHeight, 1)));
}

// --- the new day ------------------------------------------------------------------------------

void plugEventControlImp::action(ACT_OneDayCheck&, call::ActionStart) {
  if (isEventGateOpen()) {
    // Rainy days without a rain event bring the next one nearer.
    GameStatus* s = status();
    // Called for its effect on the count; the result is not queued, as ACT_EventCheck asks again
    // with false and queues that.
    if (s && s->isRain()) s->getEventAuto("雨", true);
    changeAction<ACT_EventCheck>();
  } else {
    call::ActionReceiver::stopAction();
  }
  bounceTrophyButton();
}

void plugEventControlImp::action(ACT_EventCheck&, call::ActionStart) {
  GameStatus* s = status();
  // Leaves before anything is used up: the guest counts and the flags keep their values for a
  // later check.
  if (!isEventGateOpen() || s == nullptr) {
    call::ActionReceiver::stopAction();
    return;
  }
  std::int64_t guests = 0;
  for (STATION& station : s->stationList) {
    guests += station.lastDayGuest;
    station.lastDayGuest = 0;  // a second check the same day counts nobody twice
  }
  // The sum is kept in 64 bits and clamped, so 3,000,000,000 guests become INT_MAX instead of a
  // negative number.
  const int dayGuests = static_cast<int>(std::clamp<std::int64_t>(guests, INT_MIN, INT_MAX));
  const int day = static_cast<int>(std::clamp<std::int64_t>(s->day, INT_MIN, INT_MAX));

  // The epilogue takes the place of the guest milestone in this check. Clearing the flag and
  // saving it keeps the epilogue from being queued again at the next one.
  if (s->getSystemflag("エピローグ") != 0) {
    append(s->getEventAuto("エピローグ", false));
    s->setSystemflag("エピローグ", 0);
    (void)s->saveSystemFlag();  // a failed write is logged there
  } else {
    append(s->getEventGuest(dayGuests));
  }
  // On a rainy day the station events are not queued at all; the rain event is asked for instead.
  if (s->isRain()) {
    append(s->getEventAuto("雨", false));
  } else {
    for (const EVENT_GUEST* event : s->getEventStation()) append(event);
  }
  append(s->getEventOther("日数", day));
  // Counts the days since the gift: given on day 12, the lookup on day 112 gets 100.
  if (const int since = s->getSystemflag("コマチ"); since != 0)
    append(s->getEventOther("コマチ", day - since));
  if (s->getSystemflag("デバッグエンディング") != 0) {
    append(s->getEventGuest(std::string("50万人達成")));
    s->setSystemflag("デバッグエンディング", 0);
  }

  if (m_queue.empty())
    call::ActionReceiver::stopAction();
  else
    changeAction<ACT_EventWait>();
}

// --- waiting for an event's time ----------------------------------------------------------

void plugEventControlImp::action(ACT_EventWait&, call::ActionStart) {
  // Milestones go first and without waiting for a poll. Since the wait starts anew after an event,
  // several of them play one after another before any event that depends on the hour.
  auto guest = std::find_if(m_queue.begin(), m_queue.end(),
                            [](const EVENT_GUEST& e) { return e.kind == "guest"; });
  if (guest != m_queue.end()) {
    take(*guest);
    return;
  }
  updatePending();
}

void plugEventControlImp::action(ACT_EventWait& act, call::ActionLoop) {
  // Looks at the clock only once per kWaitPoll; the reset below starts the next interval.
  if (act.elapsed <= kWaitPoll) return;
  act.elapsed = 0.0f;
  GameStatus* s = status();
  if (s == nullptr) return;
  // The time is in minutes and the fraction is cut off: 570 gives 9.5, so hour 9. A window of 9 to
  // 10 therefore covers 9:00 to 9:59.
  const int hour = static_cast<int>(s->time / 60.0f);
  auto due = std::find_if(m_queue.begin(), m_queue.end(), [hour](const EVENT_GUEST& e) {
    return e.timeRangeStart <= hour && hour < e.timeRangeEnd;
  });
  // With several events due, the one queued first wins. The others stay queued, and one whose
  // hours pass meanwhile can still play when they come round again.
  if (due != m_queue.end()) take(*due);
}

// --- one event --------------------------------------------------------------------------------

void plugEventControlImp::action(ACT_EventPlay& act, call::ActionStart) {
  stopClock();
  m_talk = playTalk(act.event.eventID);
  if (gc::AudioManager* audio = gc::AudioManager::getReference())
    audio->playMusic(act.event.music, true);
  if (GameStatus* s = status()) {
    // Counted under both the id and the eventID. The count is in memory from here on; the loop
    // writes it once the talk is over.
    s->incEventflag(act.event.id);
    s->incEventflag(act.event.eventID);
  }
}

void plugEventControlImp::action(ACT_EventPlay&, call::ActionLoop) {
  // An empty handle reads as over, so an event whose talk could not be made moves on here instead
  // of hanging.
  if (m_talk.isAlive()) return;
  if (GameStatus* s = status()) (void)s->saveEventFlag();
  if (m_queue.empty())
    call::ActionReceiver::stopAction();
  else
    changeAction<ACT_EventWait>();
}

void plugEventControlImp::action(ACT_EventPlay& act, call::ActionEnd) {
  // Clock and music are settled before the story call runs, so whatever the call does to them is
  // not undone here.
  startClock();
  if (gc::AudioManager* audio = gc::AudioManager::getReference()) audio->stopMusic();
  const std::string& program = act.event.program;
  if (program.empty()) return;
  // A story call answers null even when it has worked, so an unknown name can only be told apart
  // by asking the registry first.
  if (zul::ClassArgEntryMap<zul::ClassArgBase>::instance().byName(program) == nullptr) {
    warnOnce(program, "names no story call; the event just ends");
    return;
  }
  // A story call does its work while it is made and is gone again before this returns.
  zul::NewArgClass<zul::ClassArgBase>(program);
}

// --- the day's result ----------------------------------------------------------------------

void plugEventControlImp::action(ACT_EventResultPlay&, call::ActionStart) {
  GameStatus* s = status();
  if (s && s->autoPlay != 0 && s->autoPlayDaily == 0) {
    // The day change has credited the day's gold already; nothing is shown.
    call::ActionReceiver::stopAction();
    return;
  }
  // Held until the end handler releases it, or the destructor if the scheduler goes first.
  setAutoSave(false);
  stopClock();
  const std::int64_t day = s ? s->day : 0;
  // Three talks take turns by day: day 7 gives 7 % 3 + 1 = 2. Without a game status the day is 0,
  // which gives talk 1.
  const std::string talk =
      util::replaceString(kResultTalk, "[p]", util::toString(static_cast<long>(day % 3 + 1)));
  m_talk = playTalk(talk);
}

void plugEventControlImp::action(ACT_EventResultPlay& act, call::ActionLoop) {
  switch (act.step) {
    case 0: {
      if (m_talk.isAlive()) return;
      m_dialog.remove();
      dlgBase* dialog =
          zul::NewArgClass<dlgBase>("dlgResult", static_cast<void*>(this),
                                    zul::System::RENDER_WIDTH2, zul::System::RENDER_HEIGHT2);
      if (dialog)
        m_dialog = dialog->handle();
      else
        warnOnce("dlgResult", "is not registered; the day's result shows no dialog");
      // Moves on even if no dialog was made; step 1 then finds nothing alive and ends the action.
      act.step = 1;
      return;
    }
    case 1:
      if (m_dialog.isAlive()) return;
      call::ActionReceiver::stopAction();
      return;
    default:
      ENGINE_ASSERT(false, "the day's result has steps 0 and 1");
      call::ActionReceiver::stopAction();
      return;
  }
}

// Undoes what the start handler held and chains the new day's check, which is how the day's events
// come to be queued after the result.
void plugEventControlImp::action(ACT_EventResultPlay&, call::ActionEnd) {
  setAutoSave(true);
  changeAction<ACT_OneDayCheck>();
  startClock();
}

// --- messages ---------------------------------------------------------------------------------

void plugEventControlImp::message(msgEventCall& msg) {
  if (GameStatus* s = status()) append(s->getEventOther(msg.kind, msg.value));
  // Starts the wait only when the scheduler is idle, so a running talk or result is not cut short.
  // A playing event finds the new entry in the queue when it finishes.
  if (currentAction() == nullptr && !isChangePending() && !m_queue.empty())
    changeAction<ACT_EventWait>();
}

// Replaces whatever action is current. The queue is left alone, so events still waiting carry over
// into the new day.
void plugEventControlImp::message(msgChangeDayCall&) { changeAction<ACT_EventResultPlay>(); }

}  // namespace game
