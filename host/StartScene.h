/// @file What the host shows when it is given no scene to start: the program's name on a calm
/// background, so that a window or a screenshot shows the engine drawing.
#pragma once

#include "engine/scene/Scene.h"

namespace host {

class StartScene : public engine::Scene {
 public:
  static StartScene* create();
  bool init() override;

 public:
  StartScene() = default;

 protected:
  ~StartScene() override = default;
};

}  // namespace host
