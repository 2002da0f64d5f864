/// @file The passenger group: its set-up, per-frame step, itinerary, facility visits, ends and
/// drawing.
#include "game/obj/objCharaImp.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/base/Color.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Director.h"
#include "engine/three/Mesh.h"
#include "engine/ui/Layout.h"
#include "game/data/DataManager.h"
#include "game/data/GameStatus.h"
#include "game/obj/MeshCopies.h"
#include "game/obj/objCharaWait.h"
#include "game/scene/GameManager.h"
#include "game/scene/GameMessage.h"
#include "gc/AudioManager.h"
#include "zul/MessageSender.h"
#include "zul/StaticInit.h"

namespace game {
namespace {

// Walks a group of passengers over the station's point network as a chain of actions. ACT_Init
// finds the start point, ACT_Thinking fills m_target, and ACT_GotoTarget walks to the front entry
// and picks the visit or the end that fits it; visits lead back to ACT_GotoTarget. The front entry
// stays queued until the group settles, and the door or exit is the last one. Each frame the
// actions steer m_move, m_mc turns that into a position, and the node copies it. For drawing,
// groups that look alike pool their members in one carrier's list.
const zul::StaticInit s_init([] { EntryObjClass<objCharaImp, objCharaArgs>("objChara"); });

constexpr float kPi = 3.14159265f;
constexpr float kToRadians = kPi / 180.0f;
constexpr float kToDegrees = 57.29578f;

constexpr const char* kExit = "出";
constexpr const char* kDoor = "扉";
constexpr const char* kDrink = "飲";
constexpr const char* kToilet = "便";
constexpr const char* kShop = "店";
constexpr const char* kRestaurant = "食";
constexpr const char* kInfo = "案";
constexpr const char* kPhone = "電";
constexpr const char* kBench = "休";

/// The facility searches in the order the itinerary asks them.
struct Query {
  const char* kind;
  std::uint16_t (GameManager::*ask)(int from, bool wantLit, bool wantRain);
};
const Query kQueries[] = {
    {kDrink, &GameManager::getPassDrink}, {kToilet, &GameManager::getPassToilet},
    {kShop, &GameManager::getPassShop},   {kRestaurant, &GameManager::getPassRestaurant},
    {kInfo, &GameManager::getPassInfo},   {kPhone, &GameManager::getPassTelephone},
};

GameManager* manager() { return GameManager::getReference(); }

GameStatus* status() { return game::currentGameStatus(); }

// Without a data manager every kind maps to 0.
int useId(const char* kind) {
  DataManager* data = DataManager::getReference();
  return data ? data->getUseID(kind) : 0;
}

/// The live facility at a point; one being removed does not count.
objPutBase* boundAt(GameManager& manager, int point) {
  objPutBase* facility = manager.getPassBindObj(point);
  return facility && !facility->isClosed() ? facility : nullptr;
}

}  // namespace

// One generator serves all groups; it is made at the first call.
zul::Rand2& objCharaImp::random() {
  static zul::Rand2 generator;
  return generator;
}

// The handlers are registered before changeAction() names the first action. create() has to come
// before the mover is set up, because the mover's start position and turn are read back from the
// node.
objCharaImp::objCharaImp(const objCharaArgs& args) {
  registActionStart<objCharaImp, ACT_Init>();
  registActionStart<objCharaImp, ACT_Thinking>();
  registActionStart<objCharaImp, ACT_GotoTarget>();
  registActionLoop<objCharaImp, ACT_GotoTarget>();
  registActionEnd<objCharaImp, ACT_GotoTarget>();
  registActionStart<objCharaImp, ACT_ExitPoint>();
  registActionStart<objCharaImp, ACT_DoorPoint>();
  registActionStart<objCharaImp, ACT_GeneralPoint>();
  registActionLoop<objCharaImp, ACT_GeneralPoint>();
  registActionEnd<objCharaImp, ACT_GeneralPoint>();
  registActionStart<objCharaImp, ACT_DrinkPoint>();
  registActionLoop<objCharaImp, ACT_DrinkPoint>();
  registActionEnd<objCharaImp, ACT_DrinkPoint>();
  registActionStart<objCharaImp, ACT_EatPoint>();
  registActionLoop<objCharaImp, ACT_EatPoint>();
  registActionEnd<objCharaImp, ACT_EatPoint>();
  registActionStart<objCharaImp, ACT_Toilet>();
  registActionLoop<objCharaImp, ACT_Toilet>();
  registActionEnd<objCharaImp, ACT_Toilet>();
  registActionStart<objCharaImp, ACT_Bench>();
  registActionLoop<objCharaImp, ACT_Bench>();
  registActionEnd<objCharaImp, ACT_Bench>();
  registActionStart<objCharaImp, ACT_Tel>();
  registActionLoop<objCharaImp, ACT_Tel>();
  registActionEnd<objCharaImp, ACT_Tel>();
  changeAction<ACT_Init>();

  create(*args.item, args.parent, args.position, args.rotation);
  m_modelNo = args.item->modelNo;
  m_mode = args.kind;
  m_finalTarget = static_cast<std::int16_t>(args.target);

  m_command.set3D(true);
  // onDraw() draws this group alone, while drawCrowd() draws the places of all groups that joined
  // this one.
  m_command.func = [this] { onDraw(m_command.getTransform(), m_command.getFlags()); };
  m_crowdCommand.set3D(true);
  m_crowdCommand.func = [this] { drawCrowd(); };

  const engine::Vec3& at = getPosition3D();
  const engine::Vec3& turn = getRotation3D();
  m_mc.setPos(at.x, at.y, at.z);
  m_mc.setRot(turn.x * kToRadians, turn.y * kToRadians, turn.z * kToRadians);
  m_mc.addPlug(&m_move);
  m_move.setSpeedMode(1.0f);
  m_move.movePos(0.0f);
  m_move.targetAt({0.0f, 0.0f, -(1.0f + 3.0f * fraction())}, kFaceRate, 0.0f);

  const int size = args.num > 1 ? args.num : 1;
  m_members.reserve(static_cast<std::size_t>(size));
  for (int i = 1; i < size; ++i) {
    // The remainder gives whole degrees from 0 to 360, which puts each companion on a circle of
    // kCompanionRadius around the leader.
    const float angle = static_cast<float>(random()() % 361u) * kToRadians;
    // The middle component is no height: it is the member's phase in the hop, so members do not
    // bounce in step. Code that needs a real position has to ignore it.
    m_members.push_back(
        {kCompanionRadius * std::sin(angle), kPi * fraction(), kCompanionRadius * std::cos(angle)});
  }
  // The leader stands at the centre and comes last, so the list is never empty: num = 3 gives two
  // companions and the leader, num = 0 the leader alone.
  m_members.push_back({0.0f, kPi * fraction(), 0.0f});

  // The route holds a pointer to the manager's own network and does not own it.
  if (GameManager* gm = manager()) m_route.passData = &gm->getPassData();
  // The index is checked against the list before getNowStation() is asked; with no valid station
  // m_fuzz keeps its default.
  if (GameStatus* s = status();
      s && s->nowstation >= 0 && s->nowstation < static_cast<int>(s->stationList.size()))
    m_fuzz = s->getNowStation().homeNum;
}

// The order matters: the actions set speed and aim, the mover applies them, and the node then
// takes the result, so a decision shows in the same frame. An action may close the group here; the
// rest still runs, since removal waits for the main-thread queue.
void objCharaImp::onExecute(float dt) {
  // A closed group waits for its removal without acting again.
  if (isClosed()) return;
  call::ActionReceiver::execute(dt);
  m_mc.update(dt);
  zul::math::Vector3& p = pos();
  // p refers to the mover's own position, so the clamp holds for the next step too and not just
  // for the node.
  if (p.z > kPlatformEdge) p.z = kPlatformEdge;
  setPosition3D(engine::Vec3(p.x, p.y, p.z));
  const zul::math::Vector3& r = *m_mc.getRot();
  setRotation3D(engine::Vec3(r.x * kToDegrees, r.y * kToDegrees, r.z * kToDegrees));
}

// Ends the group early, from wherever it is. Only an alighting group counts as guests, and the
// closed test keeps a second call from counting it twice.
void objCharaImp::leave() {
  if (isClosed()) return;
  if (m_mode == kAlighting) {
    if (GameStatus* s = status()) s->addOneDayGuest(static_cast<int>(m_members.size()));
  }
  close();
}

// ---- the start and the plan ----

void objCharaImp::action(ACT_Init&, call::ActionStart) {
  GameManager* gm = manager();
  const zul::math::Vector3& p = pos();
  // No linked point at all: there is no network to walk (or it is being renewed).
  if (!gm || gm->getNearPassIndex(p.x, p.z) == GameManager::kNoPoint) {
    leave();
    return;
  }
  // A boarding group stands at its gate's exit point; an alighting one on the platform.
  const std::uint16_t start =
      m_mode == kBoarding ? gm->getNearPassIndex(kExit, p.x, p.z) : gm->getNearPassIndex(p.x, p.z);
  // ACT_Thinking takes m_route.nowNo as its starting point, so this search has to run before the
  // change of action.
  m_route.RouteSearch(static_cast<short>(start), 0);
  changeAction<ACT_Thinking>();
}

// Builds the itinerary: at most one candidate of each kind, shuffled, cut to a random length, then
// the final destination. If three searches answer, the group visits none to three facilities
// before its door or exit.
void objCharaImp::action(ACT_Thinking&, call::ActionStart) {
  GameManager* gm = manager();
  GameStatus* s = status();
  const bool night = s && s->isNightTime();
  const bool rain = s && s->isRain();
  const int start = m_route.nowNo;
  m_target.clear();
  if (gm) {
    for (const Query& q : kQueries) {
      const std::uint16_t point = (gm->*q.ask)(start, night, rain);
      // An answer of 0 adds no entry.
      if (point != 0) m_target.push_back({useId(q.kind), point});
    }
    // Only a boarding passenger travelling alone considers a bench, and this is the one candidate
    // whose route is checked here; the others are checked when their leg begins.
    if (m_mode == kBoarding && m_members.size() == 1) {
      const std::uint16_t point = gm->getPassRest(start, night, rain);
      if (point != 0 && gm->isPassRouteCheck(start, point))
        m_target.push_back({useId(kBench), point});
    }
  }
  // Swaps each place, from the last down, with a random one at or before it. The prefix kept below
  // is therefore a random choice and not always the first kinds asked.
  for (std::size_t i = m_target.size(); i > 1; --i) {
    const std::size_t j = random()() % i;
    std::swap(m_target[i - 1], m_target[j]);
  }
  // The added 1 makes both ends possible: with 3 candidates the remainder is 0 to 3.
  const std::size_t keep = random()() % (m_target.size() + 1);
  m_target.resize(keep);
  // Appended after the shuffle and the cut, so the final destination can be neither moved nor
  // dropped.
  m_target.push_back({useId(m_mode == kBoarding ? kDoor : kExit), m_finalTarget});
  changeAction<ACT_GotoTarget>();
}

// ---- walking ----

bool objCharaImp::canReach(GameManager& manager, int from, const AiMoveStatus& entry) {
  // The entry was planned earlier and the network may have been rebuilt since. The index must
  // still exist and its point must still be of the planned kind before a route is looked for.
  const zul::PassData& network = manager.getPassData();
  if (entry.point < 0 || entry.point >= network.getPointNum()) return false;
  if (network.getPoint(entry.point).attribute != entry.useId) return false;
  // Standing on the point already counts as reached, without asking for a route.
  if (from == entry.point) return true;
  return manager.isPassRouteCheck(from, entry.point);
}

// Chooses the target of the next leg and the point to start from. It first tries the front entry
// from the current point, then starts over from the point nearest to where the group stands. Wait
// leaves the itinerary as it was, so the same call can be repeated; Gone means the group has been
// closed.
objCharaImp::Plan objCharaImp::planLeg(GameManager& manager) {
  if (m_target.empty()) {
    leave();
    return Plan::Gone;
  }
  if (canReach(manager, m_route.nowNo, m_target.front())) return Plan::Go;
  const zul::math::Vector3& p = pos();
  const std::uint16_t near = manager.getNearPassIndex(p.x, p.z);
  if (near == GameManager::kNoPoint) return Plan::Wait;
  const int from = near;
  while (m_target.size() > 1 && !canReach(manager, from, m_target.front())) m_target.pop_front();
  if (!canReach(manager, from, m_target.front())) {
    const std::uint16_t exit = manager.getPassExit(from);
    if (exit == GameManager::kNoPoint) {
      leave();
      return Plan::Gone;
    }
    // With even the final destination cut off, an exit replaces the whole itinerary. A boarding
    // group then walks out as well and is not counted as a guest.
    m_target.clear();
    m_target.push_back({useId(kExit), exit});
    m_finalTarget = static_cast<std::int16_t>(exit);
  }
  m_route.nowNo = static_cast<short>(from);
  return Plan::Go;
}

// Returns Go only with a route laid, the group turned and its speed set; on the other two answers
// nothing has been started.
objCharaImp::Plan objCharaImp::beginLeg(ACT_GotoTarget& act, float dt) {
  GameManager* gm = manager();
  if (!gm) {
    leave();
    return Plan::Gone;
  }
  const Plan plan = planLeg(*gm);
  if (plan != Plan::Go) return plan;
  act.waiting = false;
  // Both calls come before the turn, which aims at m_route.aheadPos.
  m_route.RouteSearch(pos(), m_route.nowNo, static_cast<short>(m_target.front().point));
  m_route.RouteMove(pos());
  // Face the way at once.
  m_move.targetAt(m_route.aheadPos, kSnapRate, 0.0f);
  // This extra mover step carries out the snap turn before the walking speed is set, so the group
  // does not set off in its old direction.
  m_mc.update(dt);
  m_move.movePos(kWalkSpeed + kWalkSpread * fraction());
  return Plan::Go;
}

// Tells whether the route laid by beginLeg() still fits the front entry and the present network.
// It runs on every frame of the walk, because facilities can be placed or removed meanwhile.
bool objCharaImp::legHolds(GameManager& manager) {
  const AiMoveStatus& entry = m_target.front();
  if (m_route.goalNo != entry.point || !canReach(manager, m_route.nowNo, entry)) return false;
  // A rebuilt network may have moved the point.
  const zul::math::Vector3& at = manager.getPassData().getPosition(entry.point);
  // Exact comparison is meant here: any shift of the point, however small, calls for a new route.
  return at.x == m_route.goalPos.x && at.z == m_route.goalPos.z;
}

void objCharaImp::action(ACT_GotoTarget& act, call::ActionStart) {
  m_walking = true;
  // Go and Gone need nothing more here: the leg is under way or the group is closed.
  if (beginLeg(act, act.dt) == Plan::Wait) {
    act.waiting = true;
    m_move.reset();
  }
}

void objCharaImp::action(ACT_GotoTarget& act, call::ActionLoop) {
  if (isClosed()) return;
  if (act.waiting) {
    // The time adds up over the frames of one wait. Planning is tried again first, so a network
    // that returns on the last frame still saves the group.
    act.waited += act.dt;
    const Plan plan = beginLeg(act, act.dt);
    if (plan == Plan::Wait && act.waited > kWaitLimit) leave();
    if (plan != Plan::Go) return;
  }
  GameManager* gm = manager();
  if (!gm) {
    leave();
    return;
  }
  // A broken leg is planned again in the same frame. Only if there is no network at all does the
  // group stand still, with its waiting time counted from zero.
  if (!legHolds(*gm)) {
    m_move.reset();
    const Plan plan = beginLeg(act, act.dt);
    if (plan == Plan::Wait) {
      act.waiting = true;
      act.waited = 0.0f;
    }
    if (plan != Plan::Go) return;
  }
  m_move.targetAt(m_route.aheadPos, kTurnRate + kTurnSpread * fraction(), 0.0f);
  // True means still on the way; the lines below run once the route has come to an end.
  if (m_route.RouteFuzzyMove(pos(), m_fuzz)) return;
  m_move.reset();
  if (m_route.nowNo != m_route.goalNo) {
    // The table led nowhere (a damaged or circular table): nothing more can be trusted.
    leave();
    return;
  }
  // The end handler acts only when this is set, so a walk cut short for another reason chooses no
  // visit.
  act.reached = true;
  call::ActionReceiver::stopAction();
}

// Picks the next action from the kind of the entry just reached. The exit and the door are tested
// before the facility, since they need no free place. A visit leaves its entry at the front for
// the visit itself to remove.
void objCharaImp::action(ACT_GotoTarget& act, call::ActionEnd) {
  if (!act.reached || isClosed()) return;
  GameManager* gm = manager();
  if (!gm || m_target.empty()) {
    leave();
    return;
  }
  const AiMoveStatus entry = m_target.front();
  objPutBase* facility = boundAt(*gm, entry.point);
  m_useObj = objPutBase::LiveRef(facility);
  if (entry.useId == useId(kExit)) {
    changeAction<ACT_ExitPoint>();
    return;
  }
  if (entry.useId == useId(kDoor)) {
    m_useObj = objPutBase::LiveRef();
    changeAction<ACT_DoorPoint>();
    return;
  }
  if (!facility || !facility->isUseItem()) {
    // Gone or full: on to the next target at once.
    m_target.pop_front();
    m_useObj = objPutBase::LiveRef();
    changeAction<ACT_GotoTarget>();
    return;
  }
  // Members stand still during a visit; a group that was turned away above keeps hopping to its
  // next target.
  m_walking = false;
  if (entry.useId == useId(kRestaurant))
    changeAction<ACT_EatPoint>();
  else if (entry.useId == useId(kDrink))
    changeAction<ACT_DrinkPoint>();
  else if (entry.useId == useId(kToilet))
    changeAction<ACT_Toilet>();
  else if (entry.useId == useId(kBench))
    changeAction<ACT_Bench>();
  else if (entry.useId == useId(kPhone))
    changeAction<ACT_Tel>();
  else
    changeAction<ACT_GeneralPoint>();
}

// ---- the ends ----

void objCharaImp::action(ACT_ExitPoint&, call::ActionStart) {
  // Counted here and closed directly: leave() would add the same guests a second time.
  if (GameStatus* s = status(); s && m_mode == kAlighting)
    s->addOneDayGuest(static_cast<int>(m_members.size()));
  close();
}

// Turns each member's place into an offset from the crowd's origin: a group at x = 4, a crowd at x
// = 3 and a companion 0.25 to the side give 1.25. Height is 0, as m.y holds the hop phase.
void objCharaImp::handTo(objCharaWait& crowd) {
  const zul::math::Vector3& p = pos();
  const engine::Vec3& at = crowd.getPosition3D();
  for (const zul::math::Vector3& m : m_members)
    crowd.add(m_modelNo, engine::Vec3(p.x - at.x + m.x, 0.0f, p.z - at.z + m.z));
}

void objCharaImp::action(ACT_DoorPoint&, call::ActionStart) {
  GameManager* gm = manager();
  const int door = m_target.empty() ? m_finalTarget : m_target.front().point;
  bool matched = false;
  objCharaWait::List::instance().forEach([&](objCharaWait& crowd) {
    if (crowd.isClosed() || crowd.getPassIndex() != door) return;
    matched = true;
    handTo(crowd);
  });
  // With no live crowd at this door a new one is made there, using the first item of the guest
  // group. If that fails the members are dropped, and the group closes all the same.
  if (!matched && gm) {
    DataManager* data = DataManager::getReference();
    const OBJECT* group = data ? data->getObject(kGuestGroup) : nullptr;
    if (group && !group->items.empty()) {
      const engine::Vec3 at = gm->getPassPosition(door);
      objCharaWaitArgs args;
      args.item = &group->items.front();
      args.parent = gm->get3DNode();
      args.position = engine::Vec3(at.x, 0.0f, at.z);
      args.count = m_members.size();
      args.door = door;
      if (auto* crowd = dynamic_cast<objCharaWait*>(NewObjClass(kCrowdClass, args))) handTo(*crowd);
    }
  }
  close();
}

// ---- facility visits ----

float objCharaImp::yawOf(const objPutBase& facility) {
  // Placed objects may be turned past 360 degrees; that is harmless here, as the callers pass the
  // angle through sine and cosine.
  return facility.getRotation3D().y * kToRadians;
}

// Aims at a point one unit away; yaw 0 looks along +z. Adding half a turn makes the group look
// against the facility's own direction: at 90 degrees the facility looks along +x and the group
// along -x.
void objCharaImp::faceAlong(float yaw) {
  const zul::math::Vector3& p = pos();
  m_move.targetAt({p.x + std::sin(yaw), p.y, p.z + std::cos(yaw)}, kFaceRate, 0.0f);
}

// Settles a visit once, when the mover has come to rest: ivalue goes from 0 to nonzero, the entry
// leaves the queue and the facility's play call is made. It returns true on that one frame only.
// paid is written only then, and gets null if no live facility is bound to the point.
bool objCharaImp::arrive(call::Action& act, objPutBase** paid) {
  if (act.ivalue != 0 || m_move.isMove()) return false;
  act.ivalue = 1;
  GameManager* gm = manager();
  objPutBase* facility = gm && !m_target.empty() ? boundAt(*gm, m_target.front().point) : nullptr;
  if (!m_target.empty()) m_target.pop_front();
  if (facility) facility->useItemPlay();
  if (paid) *paid = facility;
  return true;
}

// A reference that was never set is not a loss, so a visit without a facility simply runs out its
// time.
bool objCharaImp::lostFacility(call::Action& act) {
  if (!m_useObj.isSet() || m_useObj.get()) return false;
  // Removed while in use: the visit ends here, unpaid if the group had not settled yet.
  if (act.ivalue == 0 && !m_target.empty()) m_target.pop_front();
  if (act.ivalue == 0) act.ivalue = 1;
  endVisit();
  changeAction<ACT_GotoTarget>();
  return true;
}

// Undoes what a visit may have changed: hidden, raised to a seat or tilted back. The yaw is kept,
// as the next leg turns the group anyway.
void objCharaImp::endVisit() {
  setVisible(true);
  pos().y = 0.0f;
  zul::math::Vector3& r = *m_mc.getRot();
  r.x = 0.0f;
  r.z = 0.0f;
  m_move.reset();
}

void objCharaImp::action(ACT_GeneralPoint&, call::ActionStart) {
  if (objPutBase* facility = m_useObj.get()) {
    facility->useItemStart();
    faceAlong(yawOf(*facility) + kPi);
  }
}

void objCharaImp::action(ACT_GeneralPoint& act, call::ActionLoop) {
  if (lostFacility(act)) return;
  arrive(act);
  if (act.elapsed >= kShortStay) changeAction<ACT_GotoTarget>();
}

void objCharaImp::action(ACT_GeneralPoint&, call::ActionEnd) {
  // Gives back the place taken by useItemStart(). After a removal get() is null and there is
  // nothing to give back.
  if (objPutBase* facility = m_useObj.get()) facility->useItemEnd();
  m_useObj = objPutBase::LiveRef();
}

void objCharaImp::action(ACT_DrinkPoint&, call::ActionStart) {
  if (objPutBase* facility = m_useObj.get()) {
    facility->useItemStart();
    faceAlong(yawOf(*facility) + kPi);
  }
}

void objCharaImp::action(ACT_DrinkPoint& act, call::ActionLoop) {
  if (lostFacility(act)) return;
  arrive(act);
  if (act.elapsed >= kShortStay) changeAction<ACT_GotoTarget>();
}

void objCharaImp::action(ACT_DrinkPoint&, call::ActionEnd) {
  if (objPutBase* facility = m_useObj.get()) facility->useItemEnd();
  m_useObj = objPutBase::LiveRef();
}

void objCharaImp::action(ACT_EatPoint&, call::ActionStart) {
  // The group hops while it moves over to its seat; the loop stops that on arrival.
  m_walking = true;
  objPutBase* facility = m_useObj.get();
  if (!facility) return;
  faceAlong(yawOf(*facility) + kPi);
  const int seat = facility->useItemStart();
  // Seats line up along the restaurant's own x; only the world x of the offset is taken.
  const engine::Vec3 offset = facility->getNodeToParentTransform().transformVector(
      engine::Vec3(static_cast<float>(seat - 1) * 0.5f, 0.0f, 0.0f));
  const zul::math::Vector3& p = pos();
  m_move.setTargetTime({facility->getPosition3D().x + offset.x, p.y, p.z}, kSeatSeconds);
}

void objCharaImp::action(ACT_EatPoint& act, call::ActionLoop) {
  if (lostFacility(act)) return;
  if (arrive(act)) m_walking = false;
  // Both are needed: the stay counts from the start of the action, but a group still on its way to
  // the seat may not leave.
  if (act.ivalue != 0 && act.elapsed >= kEatStay) {
    pos().y = 0.0f;
    m_move.reset();
    changeAction<ACT_GotoTarget>();
  }
}

void objCharaImp::action(ACT_EatPoint&, call::ActionEnd) {
  if (objPutBase* facility = m_useObj.get()) facility->useItemEnd();
  m_useObj = objPutBase::LiveRef();
}

// Nobody has to be seated, so this visit settles at once instead of through arrive(). The bound
// facility is looked up before its entry is removed from the queue.
void objCharaImp::action(ACT_Toilet& act, call::ActionStart) {
  if (objPutBase* facility = m_useObj.get()) facility->useItemStart();
  GameManager* gm = manager();
  objPutBase* bound = gm && !m_target.empty() ? boundAt(*gm, m_target.front().point) : nullptr;
  if (!m_target.empty()) m_target.pop_front();
  act.ivalue = 1;  // the entry is done with
  if (bound) bound->useItemPlay();
  setVisible(false);
}

void objCharaImp::action(ACT_Toilet& act, call::ActionLoop) {
  if (lostFacility(act)) return;
  if (act.elapsed >= kToiletStay) {
    setVisible(true);
    changeAction<ACT_GotoTarget>();
  }
}

void objCharaImp::action(ACT_Toilet&, call::ActionEnd) {
  if (objPutBase* facility = m_useObj.get()) facility->useItemEnd();
  m_useObj = objPutBase::LiveRef();
  // Repeated here so that the group reappears however the visit ends.
  setVisible(true);
}

void objCharaImp::action(ACT_Bench&, call::ActionStart) {
  objPutBase* bench = m_useObj.get();
  if (!bench) return;
  // No half turn is added: the sitter looks the same way as the bench.
  faceAlong(yawOf(*bench));
  const int seat = bench->useItemStart();
  // Two places side by side, seat 0 at -0.5 and any other at 0.5. A bench for one uses a place 0.9
  // along its own z instead.
  engine::Vec3 offset(seat == 0 ? -0.5f : 0.5f, 0.0f, 0.0f);
  if (bench->getUseMaxNum() == 1) offset = engine::Vec3(0.0f, 0.0f, 0.9f);
  offset = bench->getNodeToParentTransform().transformVector(offset);
  const engine::Vec3& at = bench->getPosition3D();
  m_move.setTargetTime({at.x + offset.x, kBenchHeight, at.z + offset.z}, kSeatSeconds);
}

void objCharaImp::action(ACT_Bench& act, call::ActionLoop) {
  if (lostFacility(act)) return;
  objPutBase* bench = m_useObj.get();
  // arrive() stands first so that the visit settles even if the bench is null.
  if (arrive(act) && bench && bench->getVerPrg2() == 1) {
    // Lie back along the bench.
    const float yaw = yawOf(*bench);
    const zul::math::Vector3& p = pos();
    // Ten units up against one ahead makes a pitch of about 84 degrees, almost flat on the back.
    m_move.targetAt({p.x + std::sin(yaw), p.y + 10.0f, p.z + std::cos(yaw)}, kFaceRate, kFaceRate);
  }
  if (act.ivalue != 0 && act.elapsed >= kBenchStay) {
    // Without this the group would walk on at bench height and still tilted.
    endVisit();
    changeAction<ACT_GotoTarget>();
  }
}

void objCharaImp::action(ACT_Bench&, call::ActionEnd) {
  if (objPutBase* bench = m_useObj.get()) bench->useItemEnd();
  m_useObj = objPutBase::LiveRef();
}

void objCharaImp::action(ACT_Tel&, call::ActionStart) {
  if (objPutBase* phone = m_useObj.get()) {
    phone->useItemStart();
    faceAlong(yawOf(*phone) + kPi);
  }
}

void objCharaImp::action(ACT_Tel& act, call::ActionLoop) {
  if (lostFacility(act)) return;
  objPutBase* phone = nullptr;
  if (arrive(act, &phone) && phone) {
    // At least one caller: the spawner draws a group of 1 to this many.
    const int star = phone->getSTATION_OBJ().item.star;
    // ivalue now does two jobs: nonzero marks the visit as settled, and the value is the number of
    // callers announced at the end. A star of 0 gives 1.
    act.ivalue = star < 1 ? 1 : star > kMaxCallers ? kMaxCallers : star;
    if (gc::AudioManager* audio = gc::AudioManager::getReference())
      audio->playSound(kPhoneSound, false, kPhoneVolume);
  }
  if (act.elapsed >= kPhoneStay) changeAction<ACT_GotoTarget>();
}

void objCharaImp::action(ACT_Tel& act, call::ActionEnd) {
  if (objPutBase* phone = m_useObj.get()) phone->useItemEnd();
  m_useObj = objPutBase::LiveRef();
  // A call that ended before settling still announces one caller.
  msgTelCharaPop msg(act.ivalue > 0 ? act.ivalue : 1);
  call::MessageSender<GameMessage>::instance().sendAllDirect(msg);
}

// ---- drawing ----

namespace {

/// The groups whose members share one draw this frame: one carrier per model, light and render
/// pass, the first such group the pass visits. The carrier owns the draw; the others only add
/// their members' places. The list holds one frame's carriers; a carrier leaves it when it goes.
struct CrowdSlot {
  std::uint64_t frame = 0;
  const engine::RenderPassInfo* pass = nullptr;
  const engine::MeshData* mesh = nullptr;
  // Not owned; the carrier's destructor removes its slots, so this never dangles.
  objCharaImp* carrier = nullptr;
};
std::vector<CrowdSlot>& crowdSlots() {
  static std::vector<CrowdSlot> slots;
  return slots;
}

}  // namespace

objCharaImp::~objCharaImp() {
  auto& slots = crowdSlots();
  slots.erase(std::remove_if(slots.begin(), slots.end(),
                             [this](const CrowdSlot& slot) { return slot.carrier == this; }),
              slots.end());
}

// Adds this group's members to a shared draw or becomes the carrier of a new one. With three
// groups of three that look alike, the first queues one command and its list grows to nine places.
// A group outside the view returns early and joins nobody.
void objCharaImp::draw(engine::Renderer* renderer, const engine::Mat4& transform, uint32_t flags) {
  engine::Mesh* mesh = getMeshByIndex(0);
  if (!mesh) return;
  const engine::Camera* camera = engine::Camera::getVisitingCamera();
  if (camera && !camera->isVisibleInFrustum(getAABBRecursively())) return;
  // The members bind this mesh's pass later in the frame; its uniforms must be this frame's.
  engine::MeshLook look = getMeshLook();
  look.color = engine::Color4F(1.0f, 1.0f, 1.0f, 1.0f);
  // The members stand around the leader: a lamp that reaches none of the room around the group
  // lights none of them.
  engine::AABB around = getAABBRecursively();
  around.min -= engine::Vec3(kLampMargin, kLampMargin, kLampMargin);
  around.max += engine::Vec3(kLampMargin, kLampMargin, kLampMargin);
  mesh->prepare(look, &around);
  if (!renderer) return;
  const engine::RenderPassInfo* pass = renderer->getCurrentPass();
  // Without a render pass there is nothing to share by, so the group queues its own command.
  if (!pass) {
    m_command.init(getGlobalZOrder(), transform, flags);
    renderer->addCommand(&m_command);
    return;
  }
  // The members of every group of this model lit alike (by the sun alone, or by the same
  // lamps) look alike but for where they stand: the first such group of the pass draws them
  // all in one call.
  const std::uint64_t frame = engine::Director::instance().getTotalFrames();
  const engine::MeshData* data = &mesh->getMeshData();
  auto& slots = crowdSlots();
  // All slots belong to one frame, so looking at the first is enough to tell that the list is old.
  if (!slots.empty() && slots.front().frame != frame) slots.clear();
  CrowdSlot* slot = nullptr;
  for (CrowdSlot& s : slots) {
    if (s.pass != pass || s.mesh != data) continue;
    engine::Mesh* other = s.carrier->getMeshByIndex(0);
    if (other->getLampTerms() != mesh->getLampTerms()) continue;
    // Under the sun alone equal lamp terms are enough; otherwise the light values must match too.
    if (mesh->isSunOnly() || other->getLightUniforms() == mesh->getLightUniforms()) {
      slot = &s;
      break;
    }
  }
  if (!slot) {
    slots.push_back(CrowdSlot{frame, pass, data, this});
    // Taken after push_back(), which may move the whole vector.
    slot = &slots.back();
    // The list is emptied once per carrier and filled by later groups; the command queued here
    // reads it only when it is run. The transform is the identity because the places are complete
    // matrices already.
    m_crowdPlaces.clear();
    m_crowdCommand.init(getGlobalZOrder(), engine::Mat4::IDENTITY, flags);
    renderer->addCommand(&m_crowdCommand);
  }
  // A former carrier gives back the copies it no longer draws.
  if (slot->carrier != this && m_crowd.getCopyCount() > 0) m_crowd = engine::MeshBatch();
  memberPlaces(transform, slot->carrier->m_crowdPlaces);
}

// Appends one matrix per member. The turn comes from the leader, while the offsets are added along
// the parent's axes, so companions keep their places when the leader turns. Each call also
// advances the hop.
void objCharaImp::memberPlaces(const engine::Mat4& transform, std::vector<engine::Mat4>& out) {
  m_hop += engine::Director::instance().getDeltaTime() * kHopRate;
  const float restY = m_mc.getPos()->y;
  engine::Mat4 at = transform;
  for (const zul::math::Vector3& m : m_members) {
    at.m[12] = transform.m[12] + m.x;
    const float z = transform.m[14] + m.z;
    // Clamped for each member, since a companion can stand over the edge while the leader does
    // not.
    at.m[14] = z > kPlatformEdge ? kPlatformEdge : z;
    // The absolute value keeps feet above the ground: a sum of 0 stands on it and one of pi / 2 is
    // at full kHopHeight. At rest the mover's height is used, which keeps a sitter on the bench.
    at.m[13] = m_walking ? std::fabs(std::sin(m.y + m_hop)) * kHopHeight : restY;
    out.push_back(at);
  }
}

void objCharaImp::onDraw(const engine::Mat4& transform, uint32_t) { drawFace(transform); }

// Draws the members one by one with this group's own mesh; its separate list leaves the crowd's
// places untouched.
void objCharaImp::drawFace(const engine::Mat4& transform) {
  MeshCopies copies;
  if (!copies.begin(getMeshByIndex(0))) return;
  m_ownPlaces.clear();
  memberPlaces(transform, m_ownPlaces);
  for (const engine::Mat4& at : m_ownPlaces) copies.drawAt(at);
}

void objCharaImp::drawCrowd() {
  MeshCopies copies;
  if (!copies.begin(getMeshByIndex(0))) return;
  // By the time this runs, the groups visited after the carrier have added their places, so the
  // copies are set here and not in draw().
  m_crowd.set(getMeshByIndex(0)->getMeshData(), m_crowdPlaces);
  m_crowd.draw(*copies.getPass());
}

}  // namespace game
