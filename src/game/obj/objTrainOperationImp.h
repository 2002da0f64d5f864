/// @file The pre-dawn test train: a long dark train that passes the platforms at speed without
/// stopping, and is gone once it has run out of view.
#pragma once

#include <vector>

#include "game/obj/objArgs.h"
#include "game/obj/objRunTrainBase.h"

namespace game {

/// Registered as "objTrainOperation" (objTrainArgs: the item of the train on test, the scene's
/// 3D node and its speed in km/h). It carries nobody, sends nothing and hears only the time
/// spent away.
class objTrainOperationImp : public objRunTrainBase {
 public:
  static constexpr int kCarCount = 50;

  explicit objTrainOperationImp(const objTrainArgs& args);

  /// Builds car index, a plain black model whatever the model's shader, and hangs it behind
  /// the one before.
  void createTrain(int index, bool last);

  void action(ACT_Run& act, call::ActionStart);
  void action(ACT_Run& act, call::ActionLoop);
  void action(ACT_Run& act, call::ActionEnd);
  void action(ACT_RunEnd& act, call::ActionStart);
  void action(ACT_RunEnd& act, call::ActionLoop);
  void action(ACT_RunEnd& act, call::ActionEnd);

  int getSpeed() const { return m_speed; }

 protected:
  ~objTrainOperationImp() override = default;

 private:
  int m_speed = 0;
  /// Once the head is past it the train runs out: the end of the platforms.
  float m_platformEnd = 0.0f;
};

}  // namespace game
