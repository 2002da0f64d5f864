/// @file Effects: small models that hang under an owner model as its child, created by
/// registered name, that move, turn and go away with their owner.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/base/Vec.h"
#include "game/obj/TypedRegistry.h"
#include "gc/Model.h"

namespace game {

/// What every effect is created with.
struct effArgs {
  /// Model id in the model lists; an unknown one leaves the effect without a mesh.
  std::string model;
  int variant = 0;
  /// Required: the effect becomes its child.
  gc::Model* owner = nullptr;
  /// In the owner's frame.
  engine::Vec3 position;
  /// Degrees about x, y and z.
  engine::Vec3 rotation;
  /// Read by the box shadow only.
  engine::Vec3 scale{1.0f, 1.0f, 1.0f};
};

class effBase : public gc::Model {
 public:
  gc::Model* getOwner() const { return m_owner; }
  int getVariant() const { return m_variant; }

 protected:
  /// Autoreleased; the owner's child link keeps it.
  effBase();
  ~effBase() override = default;

  /// The shared set-up: owner and variant, the model, position and rotation, then the effect
  /// joins its owner as a child.
  void create(const effArgs& args);

 private:
  gc::Model* m_owner = nullptr;  // holds the effect as its child
  int m_variant = 0;
};

/// The opacity of a shadow cast by the sun at clock minute m: 0 at 06:00, darkest (200) at noon,
/// 0 again at 18:00; none outside that span, where a shadow keeps what it had.
std::optional<std::uint8_t> dayShadowOpacity(float minute);

/// Files T under name; T is built with new T(const effArgs&).
template <class T>
void EntryEffClass(const std::string& name) {
  TypedRegistry<effBase>::instance().entry<T, effArgs>(name);
}

/// The new effect, or null for an unknown name or a null owner.
effBase* NewEffClass(const std::string& name, const effArgs& args);

}  // namespace game
