/// @file The effect base.
#include "game/obj/effBase.h"

#include "engine/base/Log.h"
#include "gc/ModelManager.h"

namespace game {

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
  if (m_owner) m_owner->addChild(this);
}

}  // namespace game
