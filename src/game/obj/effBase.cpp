/// @file The effect base.
#include "game/obj/effBase.h"

#include "engine/base/Log.h"
#include "gc/ModelManager.h"

namespace game {
namespace {
// Creates effects by registered name and works out how dark a sun shadow is; a registered effect's
// constructor calls create, which builds the model, places it and hangs it under its owner.
constexpr float kMinutesPerDay = 1440.0f;
constexpr float kNoonOpacity = 200.0f;
}  // namespace

std::optional<std::uint8_t> dayShadowOpacity(float minute) {
  const float x = (minute / kMinutesPerDay - 0.25f) * 2.0f;
  // Both ends are excluded, so exactly 06:00 and 18:00 give no value. 09:00 is minute 540: x is
  // 0.25, v is 0.5 and the opacity 100.
  if (!(x > 0.0f && x < 1.0f)) return std::nullopt;
  const float v = x < 0.5f ? x * 2.0f : 1.0f - (x - 0.5f) * 2.0f;
  return static_cast<std::uint8_t>(static_cast<int>(v * kNoonOpacity));
}

effBase* NewEffClass(const std::string& name, const effArgs& args) {
  if (!args.owner) {
    engine::log(engine::LogLevel::Error, "effect \"%s\" asked for without an owner", name.c_str());
    return nullptr;
  }
  return TypedRegistry<effBase>::instance().create(name, args);
}

effBase::effBase() {
  if (!init()) return;
  autorelease();
}

void effBase::create(const effArgs& args) {
  m_owner = args.owner;
  m_variant = args.variant;
  gc::ModelManager* models = gc::ModelManager::getReference();
  const gc::MODEL* description = models ? models->getModel(args.model) : nullptr;
  // A model that cannot be built leaves the effect placed and attached but drawing nothing.
  if (description) (void)gc::Model::create(*description, args.variant);
  setPosition3D(args.position);
  setRotation3D(args.rotation);
  // Joining comes last, so the owner receives an effect that is already built and placed.
  if (m_owner) m_owner->addChild(this);
}

}  // namespace game
