/// @file The depot's standing trains: five-car trains in the player's colours under their
/// lamps, which show every colour picked in the paint menus in the next frame.
#pragma once

#include <vector>

#include "game/obj/objArgs.h"
#include "game/obj/objBase.h"
#include "game/scene/GameMessage.h"
#include "gc/SystemMessage.h"
#include "zul/ActionReceiver.h"
#include "zul/MatrixControl.h"
#include "zul/McMovePlug.h"

namespace gc {
class Model;
}

namespace game {

/// What both displays share: the cars, the place, the per-frame step. The displays never move,
/// hear no message and live as long as the depot scene. The matrix control holds the place
/// with its axes swapped: its z is the node's x and its x the node's z.
class objTrainEditBase : public objBase,
                         public gc::SystemMessage,
                         public GameMessage,
                         public call::ActionReceiver {
 public:
  static constexpr int kCarCount = 5;
  /// The display's x in the world: the first figure less the shift.
  static constexpr float kTrackX = 55.3f;
  static constexpr float kTrackShift = 30.0f;
  static constexpr float kHeadZ = 0.0f;
  /// Lamps keep out of the lights that station models pick by nearness.
  static constexpr int kLampHitType = 1;

  void onExecute(float dt) override;
  /// Builds car index, a painted car for the painted-train shader, and hangs it and its lamps.
  void createTrain(int index, bool last);

  const std::vector<gc::Model*>& getCars() const { return m_cars; }
  int getFlag() const { return m_flag; }
  float getTrackZ() const { return m_trackZ; }
  float getLampSpread() const { return m_lampSpread; }

 protected:
  objTrainEditBase() = default;
  ~objTrainEditBase() override = default;

  /// Everything after the constructor's own set-up: the place, the cars and their lamps.
  void build(const objTrainEditArgs& args);
  /// The car's lamps in its own frame. zOwn is the head car's own mesh minimum z, zPrev that
  /// of the car before.
  virtual void addLamps(gc::Model& car, int index, bool last, float zOwn, float zPrev) = 0;
  /// The light numbers into the point and spot bytes of the car's light mask (0 leaves a byte).
  static void bindLamps(gc::Model& car, int point, int spot);

 private:
  engine::Node* m_parent = nullptr;
  std::vector<gc::Model*> m_cars;  // the node tree owns them
  int m_flag = 0;
  float m_trackX = kTrackX;
  float m_trackZ = 0.0f;
  float m_lampSpread = 1.0f;
  zul::MatrixControl m_control;
  zul::McMovePlug m_move;
};

/// Registered as "objTrainEdit" (objTrainEditArgs): a point lamp over every car and a spot
/// lamp beside it, their x offsets scaled by the lamp spread. It stays in its one action.
class objTrainEditImp : public objTrainEditBase {
 public:
  struct ACT_Stop : call::Action {
    ACT_Stop() : Action("ACT_Stop") {}
  };

  explicit objTrainEditImp(const objTrainEditArgs& args);

  void action(ACT_Stop& act, call::ActionStart);
  void action(ACT_Stop& act, call::ActionLoop);
  void action(ACT_Stop& act, call::ActionEnd);

 protected:
  ~objTrainEditImp() override = default;
  void addLamps(gc::Model& car, int index, bool last, float zOwn, float zPrev) override;
};

/// Registered as "objTrainEdit2" (objTrainEditArgs): one point lamp over the middle of every
/// car; the lamp spread is not used.
class objTrainEditImp2 : public objTrainEditBase {
 public:
  explicit objTrainEditImp2(const objTrainEditArgs& args);

 protected:
  ~objTrainEditImp2() override = default;
  void addLamps(gc::Model& car, int index, bool last, float zOwn, float zPrev) override;
};

}  // namespace game
