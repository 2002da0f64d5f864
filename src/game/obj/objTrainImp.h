/// @file The train that serves the station: it runs in, brakes to its stop at the platform,
/// lets its passengers off door by door, rings the bell, leaves and is gone once out of view.
#pragma once

#include <cstdint>
#include <vector>

#include "game/obj/objArgs.h"
#include "game/obj/objRunTrainBase.h"
#include "zul/Rand2.h"

namespace gc {
class Model;
}

namespace game {

class effBase;
class GameManager;

/// Registered as "objTrain" (objTrainArgs: the train's item, the scene's 3D node and the
/// passengers on board). The dispatcher keeps no reference: the train adds itself to the node
/// and takes itself out again.
///
/// The train runs along the world's +x: its node's x follows the matrix control's z, which the
/// move plug drives forward; its reference point comes to rest at the station's stopping
/// length. The cars hang behind it towards -x.
class objTrainImp : public objRunTrainBase {
 public:
  struct ACT_Stop : call::Action {
    ACT_Stop() : Action("ACT_Stop") {}
    /// Passengers still on board who are to get off here.
    int remain = 0;
  };
  struct ACT_Departure : call::Action {
    ACT_Departure() : Action("ACT_Departure") {}
  };

  /// km/h, like every speed of the move plug in speed mode 1.
  static constexpr float kSpeed = 100.0f;
  /// Braking before the stop, and speeding up after it, take this long a run.
  static constexpr float kBrakeDistance = 100.0f;
  static constexpr int kMaxPerCar = 180;
  /// Door steps a stop may take, one per door visited; enough for a full ten-car train when
  /// every door leads to an exit.
  static constexpr int kDoorBudget = 450;
  /// The largest group that steps off at one door in one frame.
  static constexpr int kMaxGroup = 4;
  static constexpr float kBellTime = 5.0f;
  static constexpr float kLeaveTime = 12.0f;
  static constexpr const char* kPassengerGroup = "お客さん";
  /// Passengers are drawn among the first items of their group; the later ones are special.
  static constexpr int kPassengerKinds = 9;
  static constexpr const char* kLightEffect = "effTrainLight";
  static constexpr const char* kLightModel = "窓光";

  explicit objTrainImp(const objTrainArgs& args);

  /// Builds car index and hangs it behind the one before.
  void createTrain(int index, bool last);
  /// Hangs a box shadow under the car, sized to its mesh.
  void setShadowBox(gc::Model* car);

  using objRunTrainBase::message;
  void message(msgMorningCall& msg);
  void message(msgNightCall& msg);
  void message(msgEditMode& msg);
  void message(msgChangeDayCall& msg);

  void action(ACT_Run& act, call::ActionStart);
  void action(ACT_Run& act, call::ActionLoop);
  void action(ACT_Run& act, call::ActionEnd);
  void action(ACT_Stop& act, call::ActionStart);
  void action(ACT_Stop& act, call::ActionLoop);
  void action(ACT_Stop& act, call::ActionEnd);
  void action(ACT_Departure& act, call::ActionStart);
  void action(ACT_Departure& act, call::ActionLoop);
  void action(ACT_Departure& act, call::ActionEnd);
  void action(ACT_RunEnd& act, call::ActionStart);
  void action(ACT_RunEnd& act, call::ActionLoop);
  void action(ACT_RunEnd& act, call::ActionEnd);

  const std::vector<effBase*>& getLights() const { return m_lights; }
  int getCarCount() const { return m_carCount; }
  float getStopPosition() const { return m_stopPosition; }
  int getPassengers() const { return m_passengers; }
  int getDoorBudget() const { return m_doorBudget; }
  const zul::McMovePlug& getMovePlug() const { return m_move; }
  /// Where the doors of the train standing with its reference point at x are, three per car
  /// from the head back; the same places, in the same single-precision sums, as the path
  /// network's door points.
  std::vector<float> doorPositions(float x) const;

  /// The draws of this file: group sizes, passenger kinds. Tests seed it.
  static zul::Rand2& random();

 protected:
  ~objTrainImp() override = default;

 private:
  /// Lets off at most one group at each door, head car first, until the passengers or the door
  /// steps run out. While the path network is being rebuilt nobody gets off and no step is
  /// used.
  void alight(ACT_Stop& act);
  /// One door step: draws the group's size and lets it off towards an exit reachable from the
  /// door's path point, if there is one.
  void alightAt(ACT_Stop& act, GameManager& manager, float doorX, std::uint16_t doorPoint);
  void stopSound();
  /// The action about to run, else the one running.
  bool isLeaving() const;

  std::vector<effBase*> m_lights;  // children of the cars
  int m_carCount = 0;
  float m_stopPosition = 0.0f;
  int m_passengers = 0;
  int m_doorBudget = 0;
};

}  // namespace game
