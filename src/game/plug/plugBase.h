/// @file Base of every plug-in: an invisible node of a scene that steps its own work and then
/// its current action each frame, closes itself without dying inside its own call, and carries
/// an owner-alive handle for callbacks that come back later.
#pragma once

#include "engine/scene/Node.h"
#include "gc/NodeBase.h"
#include "zul/ActionReceiver.h"
#include "zul/OneHandle.h"

namespace game {

/// Plug-ins are made by registered name (zul::NewArgClass<game::plugBase>) with a variable
/// argument list that each constructor reads in order, reading past what it does not use. A
/// new plug-in is autoreleased: whoever adds it to a node owns it, and one added nowhere is
/// gone at the end of the frame without ever stepping. It steps only while it belongs to the
/// running scene.
///
/// Destruction disarms the handle first (every copy reads dead), then the action receiver and
/// the node go, in that order.
class plugBase : public gc::NodeBase<engine::Node>,
                 public call::ActionReceiver,
                 public zul::OneHandlePre {
 public:
  // The handle has a release of its own; the node's is the one callers and RefPtr mean.
  using engine::Ref::release;

  /// The per-frame step: the plug-in's own work, then one step of its current action.
  virtual void execute(float dt);
  /// The plug-in's own per-frame work.
  virtual void onExecute(float /*dt*/) {}

  /// Removes the plug-in from its parent at the next scheduler pass, so that a plug-in may
  /// close itself from its own step or handler and finish that call first. Asking again before
  /// then changes nothing.
  void close();
  void closeOne(float dt);

 protected:
  plugBase();
  ~plugBase() override = default;
};

}  // namespace game
