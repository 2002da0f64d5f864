/// @file The passenger spawner.
#include "game/plug/plugPeopleSystemImp.h"

#include <algorithm>

#include "game/data/DataManager.h"
#include "game/data/GameStatus.h"
#include "game/obj/objCharaBase.h"
#include "game/obj/objCharaWait.h"
#include "game/obj/objPutBase.h"
#include "zul/ClassRegistry.h"
#include "zul/StaticInit.h"

namespace game {
namespace {

// Turns the growth of the player state's planned guest figure into boarding groups at open ticket
// gates. ACT_Init clears the station on its first loop step and hands over to ACT_Execute, which
// collects the gates open at that moment and then queues and releases guests frame by frame;
// ACT_Pause clears the station and idles. The messages switch between these actions, except the
// telephone call, which pops its guests at once. Growth is measured against m_planned, so the
// reset that sets this baseline has to come before releasing begins.
const zul::StaticInit s_init([] {
  zul::EntryArgClass<plugBase, plugPeopleSystemImp>("game::plugBase", "plugPeopleSystem");
});

}  // namespace

zul::Rand2& plugPeopleSystemImp::random() {
  static zul::Rand2 generator;
  return generator;
}

std::mt19937& plugPeopleSystemImp::shuffleRandom() {
  // Seeded from the random device, so the gate order normally differs from run to run until a
  // caller seeds it.
  static std::mt19937 generator{std::random_device{}()};
  return generator;
}

plugPeopleSystemImp::plugPeopleSystemImp(va_list args) {
  (void)va_arg(args, void*);  // the scene
  gc::SystemMessage::registMessage<plugPeopleSystemImp, gc::sysTimeGoes>();
  GameMessage::registMessage<plugPeopleSystemImp, msgStationMode>();
  GameMessage::registMessage<plugPeopleSystemImp, msgEditMode>();
  GameMessage::registMessage<plugPeopleSystemImp, msgChangeDayCall>();
  GameMessage::registMessage<plugPeopleSystemImp, msgMorningCall>();
  GameMessage::registMessage<plugPeopleSystemImp, msgNightCall>();
  GameMessage::registMessage<plugPeopleSystemImp, msgTelCharaPop>();
  GameMessage::registMessage<plugPeopleSystemImp, msgPassReady>();
  registActions<plugPeopleSystemImp, ACT_Init, ACT_Execute, ACT_Pause>();
  changeAction<ACT_Init>();
}

std::vector<objKaisatuAcc*> plugPeopleSystemImp::getOpenGates() const {
  std::vector<objKaisatuAcc*> gates;
  // Gates that are gone are skipped here but stay in the list, as this method is const;
  // shuffledGate() is what drops them.
  for (const objKaisatuAcc::WeakRef& ref : m_openGates)
    if (objKaisatuAcc* gate = ref.get()) gates.push_back(gate);
  return gates;
}

void plugPeopleSystemImp::reset() {
  GameStatus* s = currentGameStatus();
  // Guests planned up to now count as handled: after a reset at a figure of 50 nobody is released
  // until it passes 50.
  m_planned = s ? s->getNowOneDayGuest() : 0;
  objCharaBase::List::instance().forEach([](objCharaBase& group) { group.close(); });
  objCharaWait::List::instance().forEach([](objCharaWait& crowd) { crowd.close(); });
  objPutBase::List::instance().forEach([](objPutBase& facility) { facility.resetUseItem(); });
}

objKaisatuAcc* plugPeopleSystemImp::shuffledGate() {
  m_openGates.erase(std::remove_if(m_openGates.begin(), m_openGates.end(),
                                   [](const objKaisatuAcc::WeakRef& ref) { return !ref.get(); }),
                    m_openGates.end());
  if (m_openGates.empty()) return nullptr;
  std::shuffle(m_openGates.begin(), m_openGates.end(), shuffleRandom());
  return m_openGates.front().get();
}

// Asks in two ways, so that ACT_Init counts whether isAction() reports it or the current action
// merely carries its name.
bool plugPeopleSystemImp::isInitDue() const {
  const call::Action* current = currentAction();
  return isAction<ACT_Init>() || (current && current->name == ACT_Init().name);
}

void plugPeopleSystemImp::action(ACT_Init&, call::ActionStart) {}

void plugPeopleSystemImp::action(ACT_Init&, call::ActionLoop) {
  reset();
  changeAction<ACT_Execute>();
}

void plugPeopleSystemImp::action(ACT_Init&, call::ActionEnd) {}

void plugPeopleSystemImp::action(ACT_Execute& act, call::ActionStart) {
  // The queue is emptied but m_planned stays, so a restart without reset() does not queue the same
  // growth a second time.
  act.pending = 0;
  act.lastCheck = currentClockMinute();
  m_openGates.clear();
  objKaisatuAcc::List::instance().forEach([this](objKaisatuAcc& gate) {
    // A gate that opens later is not seen until this action starts again, which is why the
    // morning, night and network messages restart it.
    if (gate.isNowTimeUse()) m_openGates.emplace_back(gate);
  });
}

void plugPeopleSystemImp::action(ACT_Execute& act, call::ActionLoop) {
  GameStatus* s = currentGameStatus();
  if (!s) return;
  const float minute = s->time;
  if (minute - act.lastCheck > 1.0f) {
    const int planned = s->getNowOneDayGuest();
    // A figure that shrinks leaves m_planned alone; growth counts again once the figure passes its
    // old height.
    if (planned - m_planned >= 1) {
      // If the figure goes from 40 to 47, 7 are queued: 4 leave in this frame and 3 in the next.
      act.pending += planned - m_planned;
      m_planned = planned;
      act.lastCheck = minute;
    }
  }

  const int n = std::min(act.pending, kReleaseMax);
  if (n > 0) {
    act.pending -= n;
    // With no gate open the passengers of this frame are lost.
    if (objKaisatuAcc* gate = shuffledGate()) {
      // The remainder plus one lies in 1 to n. With n = 4 and a draw of 6, 6 % 4 = 2 gives a first
      // group of 3 and leaves 1 for the second; a first group of 4 leaves no second.
      const int first = 1 + static_cast<int>(random()() % static_cast<unsigned>(n));
      gate->popGuest(first);
      if (n - first >= 1) gate->popGuest(n - first);
    }
  }

  // The clock went back past midnight, or was set back: the day's count starts again.
  if (act.lastCheck > minute) {
    // With the baseline at 0, a figure of 12 read more than a minute later queues all 12.
    m_planned = 0;
    act.lastCheck = minute;
  }
}

void plugPeopleSystemImp::action(ACT_Execute&, call::ActionEnd) {}

// The baseline is taken on entering the pause. A morning or night call leaves it without another
// reset, so growth since then is still released.
void plugPeopleSystemImp::action(ACT_Pause&, call::ActionStart) { reset(); }
void plugPeopleSystemImp::action(ACT_Pause&, call::ActionLoop) {}
void plugPeopleSystemImp::action(ACT_Pause&, call::ActionEnd) {}

void plugPeopleSystemImp::message(gc::sysTimeGoes& msg) {
  if (msg.seconds > kAwayRestart) changeAction<ACT_Init>();
}

void plugPeopleSystemImp::message(msgStationMode&) { changeAction<ACT_Init>(); }
void plugPeopleSystemImp::message(msgEditMode&) { changeAction<ACT_Pause>(); }
void plugPeopleSystemImp::message(msgChangeDayCall&) { changeAction<ACT_Init>(); }

// A fresh start for the new hour's gates, from the pause as well; one about to clear the
// station is left to do so.
void plugPeopleSystemImp::message(msgMorningCall&) {
  if (!isInitDue()) changeAction<ACT_Execute>();
}

void plugPeopleSystemImp::message(msgNightCall&) {
  if (!isInitDue()) changeAction<ACT_Execute>();
}

// The gates found their doors in the renewed network: they are collected again.
void plugPeopleSystemImp::message(msgPassReady&) {
  // In the other actions there is nothing to redo, since ACT_Execute collects the gates when it
  // starts.
  if (isAction<ACT_Execute>()) changeAction<ACT_Execute>();
}

void plugPeopleSystemImp::message(msgTelCharaPop& msg) {
  // A call that brings nobody has no size to draw from.
  if (msg.count < 1) return;
  // The list outlives ACT_Execute, so a call during the pause draws from the gates collected last.
  objKaisatuAcc* gate = shuffledGate();
  if (!gate) return;
  // For a count of 5 and a draw of 12, 12 % 5 = 2 gives 3 callers.
  const int callers = 1 + static_cast<int>(random()() % static_cast<unsigned>(msg.count));
  gate->popTelGuest(callers);
  if (GameStatus* s = currentGameStatus()) s->addOneDayGuest(callers);
}

}  // namespace game
