/// @file What the station train and the test train share: they run in along the world's +x,
/// their cars hang behind the head towards -x, and once running out they go when out of view.
#pragma once

#include <vector>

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

/// The node's x follows the matrix control's z, which the move plug drives. Time spent away
/// longer than kAwayClose closes the train.
class objRunTrainBase : public objBase,
                        public gc::SystemMessage,
                        public GameMessage,
                        public call::ActionReceiver {
 public:
  struct ACT_Run : call::Action {
    ACT_Run() : Action("ACT_Run") {}
  };
  /// Running out: the train goes once it is out of view.
  struct ACT_RunEnd : call::Action {
    ACT_RunEnd() : Action("ACT_RunEnd") {}
  };

  static constexpr float kStartX = -100.0f;
  static constexpr float kHeadZ = 1.5f;
  static constexpr double kAwayClose = 10.0;

  /// The action step, the move, and in ACT_RunEnd the train's removal once out of view.
  void onExecute(float dt) override;
  void message(gc::sysTimeGoes& msg);

  const std::vector<gc::Model*>& getCars() const { return m_cars; }

 protected:
  objRunTrainBase();
  ~objRunTrainBase() override = default;

  /// Hangs the car (one reference, handed over) behind the last one.
  void addCar(gc::Model* car);

  engine::Node* m_parent = nullptr;
  std::vector<gc::Model*> m_cars;  // the node tree owns them
  zul::MatrixControl m_control;
  zul::McMovePlug m_move;
  unsigned int m_soundId = 0;
};

}  // namespace game
