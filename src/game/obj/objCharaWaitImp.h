/// @file The waiting crowd at one train door: arriving passengers spread out until nobody stands
/// closer than half a unit to those already waiting, and board with a hop when a train stops.
#pragma once

#include <cstdint>
#include <list>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Ref.h"
#include "engine/render/CustomCommand.h"
#include "game/obj/objArgs.h"
#include "game/obj/objCharaWait.h"
#include "game/scene/GameMessage.h"
#include "gc/Model.h"
#include "zul/ActionReceiver.h"
#include "zul/Rand2.h"
#include "zul/math/Vector.h"

namespace engine {
class Mesh;
}

namespace game {

/// Registered as "objCharaWait" (objCharaWaitArgs). Made by the first group to reach its door;
/// it stays there, empty between trains, until the spawner clears the station. All members are
/// drawn in one custom command with one model per passenger variant of "お客さん".
class objCharaWaitImp : public objCharaWait, public call::ActionReceiver, public GameMessage {
 public:
  static constexpr const char* kGuestGroup = "お客さん";
  /// Nobody settles closer than this to anyone already waiting.
  static constexpr float kSpacing = 0.5f;
  /// A frame longer than this is slow; while frames are slow a crowd of kSlowCap settled
  /// members takes nobody more.
  static constexpr float kSlowFrame = 0.08f;
  static constexpr int kSlowCap = 11;
  /// Members past this z (relative to the crowd) are inside the train.
  static constexpr float kInsideTrain = 0.5f;
  static constexpr float kHopHeight = 0.1f;
  static constexpr float kHopRate = 10.0f;

  /// One passenger: its model variant and its place relative to the crowd (y is its hop phase
  /// while boarding, else 0).
  struct CaraData {
    int modelNo = 0;
    zul::math::Vector3 pos;
  };

  struct ACT_Wait : call::Action {
    ACT_Wait() : Action("ACT_Wait") {}
  };
  struct ACT_RideOn : call::Action {
    ACT_RideOn() : Action("ACT_RideOn") {}
  };

  explicit objCharaWaitImp(const objCharaWaitArgs& args);

  int getPassIndex() override { return m_door; }
  void add(int modelNo, const engine::Vec3& position) override;
  int getGuestNum() override { return static_cast<int>(m_settled.size()); }

  void onExecute(float dt) override;
  /// Nothing while nobody has settled, or when the crowd's own model is out of the view.
  void draw(engine::Renderer* renderer, const engine::Mat4& transform, uint32_t flags) override;
  void onDraw(const engine::Mat4& transform, uint32_t flags);
  void drawMesh(engine::Mesh* mesh, const engine::Mat4& matrix);

  void message(msgTrainArrival& msg);
  void message(msgTrainDeparture& msg);

  void action(ACT_Wait& act, call::ActionLoop);
  void action(ACT_RideOn& act, call::ActionStart);
  void action(ACT_RideOn& act, call::ActionLoop);

  /// The crowds' own generator (the boarding hops); seed it to repeat a run.
  static zul::Rand2& random();

  const std::vector<CaraData>& getSettled() const { return m_settled; }
  const std::list<CaraData>& getPending() const { return m_pending; }
  bool isBoarding() const { return m_boarding; }

 protected:
  ~objCharaWaitImp() override = default;

 private:
  /// How far around its node the figures of the group may stand, for the lamps' reach.
  static constexpr float kLampMargin = 3.0f;
  /// The model of a variant; variant 0's for a number the group has no model for.
  gc::Model* modelOf(int modelNo) const;

  engine::CustomCommand m_command;
  int m_door = 0;
  std::vector<CaraData> m_settled;
  std::list<CaraData> m_pending;
  bool m_boarding = false;
  bool m_slowFrame = false;
  std::vector<engine::RefPtr<gc::Model>> m_models;
  engine::Color4F m_colour{1.0f, 1.0f, 1.0f, 1.0f};
  float m_hop = 0.0f;
};

}  // namespace game
