/// @file The stencil shadow: darkens everything that lies in the space under a roof, deepest at
/// noon and fading towards morning and evening.
#pragma once

#include "game/obj/effStencilBase.h"

namespace game {

/// Registered as "effShadowStencil". Its owner shows and hides it; the shadow only follows the
/// clock with its opacity.
class effShadowStencilImp : public effStencilBase {
 public:
  static constexpr uint8_t kOpacity = 150;

  explicit effShadowStencilImp(const effArgs& args);

  /// Between 06:00 and 18:00 the opacity follows the sun; outside it stays as it was.
  void onExecute(float dt) override;

 protected:
  ~effShadowStencilImp() override = default;
};

}  // namespace game
