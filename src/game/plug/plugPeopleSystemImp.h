/// @file The passenger spawner: turns the station's planned guests for the hour into boarding
/// groups at an open ticket gate, brings telephone callers, and clears the station of
/// passengers whenever the simulation restarts.
#pragma once

#include <cstdarg>
#include <random>
#include <vector>

#include "game/obj/objKaisatuAcc.h"
#include "game/plug/plugBase.h"
#include "game/scene/GameMessage.h"
#include "gc/SystemMessage.h"
#include "zul/Rand2.h"

namespace game {

/// Registered as "plugPeopleSystem"; made with the station scene as its one (unused) argument.
///
/// Whenever the clock is more than a game minute past the last growth it reads the planned
/// figure again (every frame until it grows) and queues the growth; each frame releases at
/// most four of the queued passengers, as one group of 1 to n and a second with the rest, both
/// at one gate drawn from those open when releasing last (re)started.
class plugPeopleSystemImp : public plugBase, public gc::SystemMessage, public GameMessage {
 public:
  /// One step: clears the station and starts releasing.
  struct ACT_Init : call::Action {
    ACT_Init() : Action("ACT_Init") {}
  };
  struct ACT_Execute : call::Action {
    ACT_Execute() : Action("ACT_Execute") {}
    /// Passengers decided but not yet released.
    int pending = 0;
    /// The clock minute at which the planned figure last grew, or the action started.
    float lastCheck = 0.0f;
  };
  /// Nothing is released while the edit mode runs.
  struct ACT_Pause : call::Action {
    ACT_Pause() : Action("ACT_Pause") {}
  };

  static constexpr int kReleaseMax = 4;
  /// Longer away than this, the simulation starts afresh.
  static constexpr double kAwayRestart = 10.0;

  explicit plugPeopleSystemImp(va_list args);

  void action(ACT_Init& act, call::ActionStart);
  void action(ACT_Init& act, call::ActionLoop);
  void action(ACT_Init& act, call::ActionEnd);
  void action(ACT_Execute& act, call::ActionStart);
  void action(ACT_Execute& act, call::ActionLoop);
  void action(ACT_Execute& act, call::ActionEnd);
  void action(ACT_Pause& act, call::ActionStart);
  void action(ACT_Pause& act, call::ActionLoop);
  void action(ACT_Pause& act, call::ActionEnd);

  void message(gc::sysTimeGoes& msg);
  void message(msgStationMode& msg);
  void message(msgEditMode& msg);
  void message(msgChangeDayCall& msg);
  void message(msgMorningCall& msg);
  void message(msgNightCall& msg);
  void message(msgTelCharaPop& msg);
  /// The network the world renewed is ready: a fresh start collects the gates open now.
  void message(msgPassReady& msg);

  /// The planned guests already turned into passengers.
  int getPlannedGuest() const { return m_planned; }
  /// The open gates that still stand, in list order.
  std::vector<objKaisatuAcc*> getOpenGates() const;

  /// The spawner's draw of group sizes, and the separate one that shuffles the gates; seed both
  /// to repeat a run.
  static zul::Rand2& random();
  static std::mt19937& shuffleRandom();

 protected:
  ~plugPeopleSystemImp() override = default;

 private:
  /// The planned figure as it stands now; every passenger, crowd and facility booking goes.
  void reset();
  /// The open gates in a new random order, those removed since they were collected dropped;
  /// the first is the one to release at.
  objKaisatuAcc* shuffledGate();
  bool isInitDue() const;

  int m_planned = 0;
  std::vector<objKaisatuAcc::WeakRef> m_openGates;
};

}  // namespace game
