/// @file The window light.
#include "game/obj/effTrainLightImp.h"

#include "engine/base/Color.h"
#include "zul/StaticInit.h"

namespace game {
namespace {
const zul::StaticInit s_init([] { EntryEffClass<effTrainLightImp>("effTrainLight"); });
}  // namespace

effTrainLightImp::effTrainLightImp(const effArgs& args) {
  create(args);
  // Added on top of what is there: the light brightens the platform, it never darkens it.
  setLook(engine::Color3B(255, 255, 230), kOpacity, engine::BlendFunc::ADDITIVE,
          engine::Vec3(1.4f, 0.8f, 2.0f));
}

const std::vector<engine::Vec3>& effTrainLightImp::copies() const {
  static const std::vector<engine::Vec3> windows = {
      {0.0f, 0.0f, 0.0f}, {1.1f, 0.0f, 0.0f}, {1.1f, -0.5f, 0.0f}, {0.0f, -0.5f, 0.0f}};
  return windows;
}

}  // namespace game
