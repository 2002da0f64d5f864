/// @file Base of every plug-in.
#include "game/plug/plugBase.h"

namespace game {
namespace {
constexpr const char* kExecuteKey = "game::plugBase::execute";
constexpr const char* kCloseKey = "game::plugBase::closeOne";
}  // namespace

plugBase::plugBase() {
  // Scheduled while the node is still paused: it starts stepping when it enters the running
  // scene, and never if it is added nowhere.
  schedule([this](float dt) { execute(dt); }, kExecuteKey);
}

void plugBase::execute(float dt) {
  onExecute(dt);
  call::ActionReceiver::execute(dt);
}

void plugBase::close() {
  scheduleOnce([this](float dt) { closeOne(dt); }, 0.0f, kCloseKey);
}

void plugBase::closeOne(float) { removeFromParent(); }

}  // namespace game
