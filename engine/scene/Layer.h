/// @file A plain full-screen node: the base of game views that hold other nodes.
#pragma once

#include "engine/scene/Node.h"

namespace engine {

/// A node whose content size starts as the director's visible size, anchored at its bottom
/// left. Views derived from it size themselves afterwards.
class Layer : public Node {
 public:
  static Layer* create();
  bool init() override;

 public:
  /// Public for subclasses made by templates; use create() (or makeAutoreleased) otherwise.
  Layer() = default;

 protected:
  ~Layer() override = default;
};

}  // namespace engine
