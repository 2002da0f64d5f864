/// @file The event scheduler: which story and guest events are due, when each plays (as a talk
/// with its music, the clock held), the story call it leaves behind, and the day's result after
/// every day change.
#pragma once

#include <cstdarg>
#include <vector>

#include "game/data/EventGuest.h"
#include "game/plug/plugBase.h"
#include "game/scene/GameMessage.h"
#include "zul/OneHandle.h"

namespace game {

/// Registered as "plugEventControl" and made by name with the scene, which it does not read.
/// It lives as long as its scene. Events are records of the data manager; the queue holds copies
/// of them (a reload of the tables may replace the records while an event waits or plays) and
/// may hold one more than once until it plays.
///
/// Main thread only: messages arrive inside the sender's own code and only queue.
class plugEventControlImp : public plugBase, public GameMessage {
 public:
  struct ACT_OneDayCheck : call::Action {
    ACT_OneDayCheck() : Action("ACT_OneDayCheck") {}
  };
  struct ACT_EventCheck : call::Action {
    ACT_EventCheck() : Action("ACT_EventCheck") {}
  };
  struct ACT_EventWait : call::Action {
    ACT_EventWait() : Action("ACT_EventWait") {}
  };
  struct ACT_EventPlay : call::Action {
    ACT_EventPlay() : Action("ACT_EventPlay") {}
    EVENT_GUEST event;
  };
  struct ACT_EventResultPlay : call::Action {
    ACT_EventResultPlay() : Action("ACT_EventResultPlay") {}
  };

  /// Talk scene of the day's result; "[p]" becomes the day number modulo 3, plus 1.
  static constexpr const char* kResultTalk = "リザルト[p]";
  /// Seconds between two looks at the clock for a waiting event's hours.
  static constexpr float kWaitPoll = 1.0f;
  static constexpr float kTrophyJumpSeconds = 1.0f;
  static constexpr float kTrophyJumpHeight = 15.0f;

  explicit plugEventControlImp(va_list args);
  ~plugEventControlImp() override;

  /// Nothing happens while a scene change runs.
  void execute(float dt) override;

  /// Whether an event of the station list can ever play: its hours must meet the day.
  static bool isWindowOpenable(const EVENT_GUEST& event);

  const std::vector<EVENT_GUEST>& getQueue() const { return m_queue; }

  void action(ACT_OneDayCheck& act, call::ActionStart);
  void action(ACT_EventCheck& act, call::ActionStart);
  void action(ACT_EventWait& act, call::ActionStart);
  void action(ACT_EventWait& act, call::ActionLoop);
  void action(ACT_EventPlay& act, call::ActionStart);
  void action(ACT_EventPlay& act, call::ActionLoop);
  void action(ACT_EventPlay& act, call::ActionEnd);
  void action(ACT_EventResultPlay& act, call::ActionStart);
  void action(ACT_EventResultPlay& act, call::ActionLoop);
  void action(ACT_EventResultPlay& act, call::ActionEnd);

  void message(msgEventCall& msg);
  void message(msgChangeDayCall& msg);

 private:
  /// Events are looked up unless auto-play runs with its events option off.
  static bool isEventGateOpen();
  void append(const EVENT_GUEST* event);
  /// Plays the event next and takes every copy of it off the queue.
  void take(EVENT_GUEST event);
  void updatePending();
  static void bounceTrophyButton();
  void setAutoSave(bool on);

  std::vector<EVENT_GUEST> m_queue;
  zul::OneHandle m_talk;
  zul::OneHandle m_dialog;
  /// The day's result turned the background save off and has not turned it on again.
  bool m_autoSaveHeld = false;
};

}  // namespace game
