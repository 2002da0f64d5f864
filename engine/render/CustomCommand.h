/// @file A render command that runs a callback when its turn comes in the sorted pass.
#pragma once

#include <functional>

#include "engine/render/RenderCommand.h"

namespace engine {

class CustomCommand : public RenderCommand {
 public:
  CustomCommand() : RenderCommand(Type::Custom) {}

  void init(float globalZOrder, const Mat4& transform = Mat4::IDENTITY, uint32_t flags = 0) {
    initBase(globalZOrder, transform, flags);
  }
  void execute() const {
    if (func) func();
  }

  /// Runs inside the backend's pass; it may issue raw GL calls and change any GL state.
  std::function<void()> func;
};

}  // namespace engine
