/// @file The window light: the warm beam a lit train window throws onto the platform at night.
#pragma once

#include <vector>

#include "game/obj/effStencilBase.h"

namespace game {

/// Registered as "effTrainLight". One effect lights a group of four windows: the volume is
/// drawn at its place and shifted along the car and down to the lower row. The train shows and
/// hides it.
class effTrainLightImp : public effStencilBase {
 public:
  static constexpr uint8_t kOpacity = 150;

  explicit effTrainLightImp(const effArgs& args);

 protected:
  ~effTrainLightImp() override = default;

  const std::vector<engine::Vec3>& copies() const override;
};

}  // namespace game
