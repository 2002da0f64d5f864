/// @file The platform door: a facility of two sliding panels that open when a train has
/// stopped and close as it leaves.
#pragma once

#include "game/obj/objPutBase.h"
#include "game/scene/GameMessage.h"

namespace gc {
class Model;
}

namespace game {

/// Registered as "objHomeDoor" (record convention). Colour 0 of its model is the closed look,
/// colour 1 the open one; a colour the model does not list is left out and the look stays.
/// Every door hears every train, wherever it stands.
class objHomeDoorImp : public objPutBase, public GameMessage {
 public:
  static constexpr const char* kPanelModel = "ホームドア板";
  /// Panel offsets along the door's x, closed and open.
  static constexpr float kClosedX = 0.5f;
  static constexpr float kOpenX = 1.0f;
  static constexpr float kSlideSeconds = 0.5f;

  explicit objHomeDoorImp(const objRecordArgs& args);

  void message(msgTrainArrival& msg);
  void message(msgTrainDeparture& msg);

  /// Null when the panel model could not be made.
  gc::Model* getPanelA() const { return m_panelA; }
  gc::Model* getPanelB() const { return m_panelB; }

 protected:
  ~objHomeDoorImp() override = default;

 private:
  /// The look of colour index: the decoration sprites tinted and shown, the model tinted.
  void showColor(int index);
  void slide(gc::Model* panel, float x);
  gc::Model* makePanel(float x, float turn);

  gc::Model* m_panelA = nullptr;  // a child
  gc::Model* m_panelB = nullptr;  // a child
};

}  // namespace game
