/// @file The pre-dawn test train: a long dark train that passes the platforms at speed without
/// stopping, and is gone once it has run out of view.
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

/// Registered as "objTrainOperation" (objTrainArgs: the item of the train on test, the scene's
/// 3D node and its speed in km/h). It carries nobody, sends nothing and hears only the time
/// spent away.
class objTrainOperationImp : public objBase,
                             public gc::SystemMessage,
                             public GameMessage,
                             public call::ActionReceiver {
 public:
  struct ACT_Run : call::Action {
    ACT_Run() : Action("ACT_Run") {}
  };
  struct ACT_RunEnd : call::Action {
    ACT_RunEnd() : Action("ACT_RunEnd") {}
  };

  static constexpr int kCarCount = 50;
  static constexpr float kStartX = -100.0f;
  static constexpr float kHeadZ = 1.5f;
  static constexpr double kAwayClose = 10.0;

  explicit objTrainOperationImp(const objTrainArgs& args);

  void onExecute(float dt) override;
  /// Builds car index, a plain black model whatever the model's shader, and hangs it behind
  /// the one before.
  void createTrain(int index, bool last);

  void message(gc::sysTimeGoes& msg);

  void action(ACT_Run& act, call::ActionStart);
  void action(ACT_Run& act, call::ActionLoop);
  void action(ACT_Run& act, call::ActionEnd);
  void action(ACT_RunEnd& act, call::ActionStart);
  void action(ACT_RunEnd& act, call::ActionLoop);
  void action(ACT_RunEnd& act, call::ActionEnd);

  const std::vector<gc::Model*>& getCars() const { return m_cars; }
  int getSpeed() const { return m_speed; }

 protected:
  ~objTrainOperationImp() override = default;

 private:
  engine::Node* m_parent = nullptr;
  std::vector<gc::Model*> m_cars;  // the node tree owns them
  int m_speed = 0;
  /// Once the head is past it the train runs out: the end of the platforms.
  float m_platformEnd = 0.0f;
  zul::MatrixControl m_control;
  zul::McMovePlug m_move;
  unsigned int m_soundId = 0;
};

}  // namespace game
