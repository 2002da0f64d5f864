/// @file A passenger group: one to four passengers who walk the station's path network together
/// from a ticket gate to a train door, or from a train to an exit, visiting facilities on the
/// way, all drawn from one passenger model in one custom draw.
#pragma once

#include <cstdint>
#include <deque>
#include <vector>

#include "engine/render/CustomCommand.h"
#include "engine/three/MeshBatch.h"
#include "game/obj/objArgs.h"
#include "game/obj/objCharaBase.h"
#include "game/obj/objPutBase.h"
#include "zul/ActionReceiver.h"
#include "zul/MatrixControl.h"
#include "zul/McMovePlug.h"
#include "zul/PassMoveSystem.h"
#include "zul/Rand2.h"

namespace game {

class GameManager;
class objCharaWait;

/// Registered as "objChara" (objCharaArgs). The group's node stands at the leader; companions
/// stand at fixed world offsets around it, whatever the group's facing.
///
/// Every speed is in km/h (x 1000/3600 for world units per second). A group keeps to z -0.5
/// or below: the platform edge, beyond which the tracks lie.
///
/// When its way breaks under it (the network is rebuilt, a facility goes, its door or exit can
/// no longer be reached) the group drops the facilities it cannot reach and, when its goal is
/// out of reach, walks to any exit it can reach instead; with none it leaves the station at
/// once. A boarding group that leaves through an exit is not counted again as the day's guests.
class objCharaImp : public objCharaBase, public call::ActionReceiver {
 public:
  static constexpr const char* kGuestGroup = "お客さん";
  static constexpr const char* kCrowdClass = "objCharaWait";
  static constexpr const char* kPhoneSound = "sound/se/phone_calling.mp3";
  static constexpr float kPhoneVolume = 0.2f;
  static constexpr float kPlatformEdge = -0.5f;
  static constexpr float kCompanionRadius = 0.5f;
  static constexpr float kHopHeight = 0.1f;
  static constexpr float kHopRate = 10.0f;
  /// Walking speed kWalkSpeed + kWalkSpread x r (km/h), once per leg; turn rate likewise, every
  /// frame.
  static constexpr float kWalkSpeed = 4.0f;
  static constexpr float kWalkSpread = 3.0f;
  static constexpr float kTurnRate = 3.0f;
  static constexpr float kTurnSpread = 2.0f;
  static constexpr float kFaceRate = 5.0f;
  static constexpr float kSnapRate = 360.0f;
  static constexpr float kSeatSeconds = 0.5f;
  static constexpr float kBenchHeight = 0.3f;
  static constexpr float kShortStay = 1.5f;
  static constexpr float kEatStay = 30.0f;
  static constexpr float kToiletStay = 20.0f;
  static constexpr float kBenchStay = 20.0f;
  static constexpr float kPhoneStay = 10.0f;
  static constexpr int kMaxCallers = 4;
  /// How long a group waits for a network that is being renewed before it gives up and leaves.
  static constexpr float kWaitLimit = 10.0f;

  /// 0 alighting (bound for an exit), 1 boarding (bound for a train door).
  enum Mode { kAlighting = 0, kBoarding = 1 };

  /// One target still to visit: the use id of its kind and its path point.
  struct AiMoveStatus {
    int useId = 0;
    int point = 0;
  };

  struct ACT_Init : call::Action {
    ACT_Init() : Action("ACT_Init") {}
  };
  struct ACT_Thinking : call::Action {
    ACT_Thinking() : Action("ACT_Thinking") {}
  };
  struct ACT_GotoTarget : call::Action {
    ACT_GotoTarget() : Action("ACT_GotoTarget") {}
    /// The route reached its end; only then does the END hand over to what comes next.
    bool reached = false;
    /// The leg could not begin yet: the network is being renewed.
    bool waiting = false;
    float waited = 0.0f;
  };
  // In the facility actions ivalue is the arrived flag (ACT_Tel then keeps its callers there).
  struct ACT_ExitPoint : call::Action {
    ACT_ExitPoint() : Action("ACT_ExitPoint") {}
  };
  struct ACT_DoorPoint : call::Action {
    ACT_DoorPoint() : Action("ACT_DoorPoint") {}
  };
  struct ACT_GeneralPoint : call::Action {
    ACT_GeneralPoint() : Action("ACT_GeneralPoint") {}
  };
  struct ACT_DrinkPoint : call::Action {
    ACT_DrinkPoint() : Action("ACT_DrinkPoint") {}
  };
  struct ACT_EatPoint : call::Action {
    ACT_EatPoint() : Action("ACT_EatPoint") {}
  };
  struct ACT_Toilet : call::Action {
    ACT_Toilet() : Action("ACT_Toilet") {}
  };
  struct ACT_Bench : call::Action {
    ACT_Bench() : Action("ACT_Bench") {}
  };
  struct ACT_Tel : call::Action {
    ACT_Tel() : Action("ACT_Tel") {}
  };

  explicit objCharaImp(const objCharaArgs& args);

  /// Queues the one custom command that draws every member; nothing when the group's box is
  /// out of the visiting camera's view. A group that no lamp reaches instead adds its members
  /// to the one draw of every such group of its model in the pass.
  void draw(engine::Renderer* renderer, const engine::Mat4& transform, uint32_t flags) override;
  /// The actions, then the movement; the node follows the matrix control.
  void onExecute(float dt) override;
  void onDraw(const engine::Mat4& transform, uint32_t flags);
  void drawFace(const engine::Mat4& transform);
  /// Where each member stands this frame (the hop moves on a step), appended to out.
  void memberPlaces(const engine::Mat4& transform, std::vector<engine::Mat4>& out);

  /// The groups' own generator (offsets, speeds, turn rates, the itinerary's draws); seed it to
  /// repeat a run.
  static zul::Rand2& random();

  int getMode() const { return m_mode; }
  int getFinalTarget() const { return m_finalTarget; }
  /// x and z: offsets from the group's position; y: the member's hop phase. Leader last.
  const std::vector<zul::math::Vector3>& getMembers() const { return m_members; }
  bool isWalking() const { return m_walking; }
  const std::deque<AiMoveStatus>& getItinerary() const { return m_target; }
  /// The facility of the current visit while it stands; null otherwise.
  objPutBase* getUseObject() const { return m_useObj.get(); }
  zul::MatrixControl& getMatrixControl() { return m_mc; }
  zul::McMovePlug& getMovePlug() { return m_move; }
  zul::PassMoveSystem& getRoute() { return m_route; }

  void action(ACT_Init& act, call::ActionStart);
  void action(ACT_Thinking& act, call::ActionStart);
  void action(ACT_GotoTarget& act, call::ActionStart);
  void action(ACT_GotoTarget& act, call::ActionLoop);
  void action(ACT_GotoTarget& act, call::ActionEnd);
  void action(ACT_ExitPoint& act, call::ActionStart);
  void action(ACT_DoorPoint& act, call::ActionStart);
  void action(ACT_GeneralPoint& act, call::ActionStart);
  void action(ACT_GeneralPoint& act, call::ActionLoop);
  void action(ACT_GeneralPoint& act, call::ActionEnd);
  void action(ACT_DrinkPoint& act, call::ActionStart);
  void action(ACT_DrinkPoint& act, call::ActionLoop);
  void action(ACT_DrinkPoint& act, call::ActionEnd);
  void action(ACT_EatPoint& act, call::ActionStart);
  void action(ACT_EatPoint& act, call::ActionLoop);
  void action(ACT_EatPoint& act, call::ActionEnd);
  void action(ACT_Toilet& act, call::ActionStart);
  void action(ACT_Toilet& act, call::ActionLoop);
  void action(ACT_Toilet& act, call::ActionEnd);
  void action(ACT_Bench& act, call::ActionStart);
  void action(ACT_Bench& act, call::ActionLoop);
  void action(ACT_Bench& act, call::ActionEnd);
  void action(ACT_Tel& act, call::ActionStart);
  void action(ACT_Tel& act, call::ActionLoop);
  void action(ACT_Tel& act, call::ActionEnd);

 protected:
  ~objCharaImp() override;

 private:
  /// How far around its node the figures of the group may stand, for the lamps' reach.
  static constexpr float kLampMargin = 3.0f;
  enum class Plan { Go, Wait, Gone };

  zul::math::Vector3& pos() { return *m_mc.getPos(); }
  float fraction() { return random().fractionF(); }

  /// Sets up the walk to the front entry from where the group stands; Wait while the network
  /// is being renewed, Gone when the group had to leave.
  Plan beginLeg(ACT_GotoTarget& act, float dt);
  /// Makes the front entry reachable from the point the walk starts at (see the class).
  Plan planLeg(GameManager& manager);
  bool canReach(GameManager& manager, int from, const AiMoveStatus& entry);
  /// Whether the walk in progress still leads where the front entry is.
  bool legHolds(GameManager& manager);
  /// Ends the group here: alighting passengers still count as the day's guests.
  void leave();

  /// The facility's facing, in radians about y.
  static float yawOf(const objPutBase& facility);
  /// Turns to face along a yaw at the facility rate.
  void faceAlong(float yaw);
  /// The visit's arrival: the move plug is done. Pays the facility bound to the front entry's
  /// point (given back in paid) and drops the entry; false when it is not the arrival.
  bool arrive(call::Action& act, objPutBase** paid = nullptr);
  /// The facility of the visit has gone since it began: the visit ends at once.
  bool lostFacility(call::Action& act);
  void endVisit();
  void handTo(objCharaWait& crowd);

  void drawCrowd();

  engine::CustomCommand m_command;
  std::vector<engine::Mat4> m_ownPlaces;
  // As the carrier of a shared draw: every member of the groups that joined it.
  engine::CustomCommand m_crowdCommand;
  std::vector<engine::Mat4> m_crowdPlaces;
  engine::MeshBatch m_crowd;
  int m_mode = kAlighting;
  std::int16_t m_finalTarget = 0;
  std::vector<zul::math::Vector3> m_members;
  int m_fuzz = 0;
  bool m_walking = true;
  zul::MatrixControl m_mc;
  zul::McMovePlug m_move;
  zul::PassMoveSystem m_route;
  float m_hop = 0.0f;
  std::deque<AiMoveStatus> m_target;
  objPutBase::LiveRef m_useObj;
  int m_modelNo = 0;
};

}  // namespace game
