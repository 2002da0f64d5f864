/// @file A plain full-screen node.
#include "engine/scene/Layer.h"

#include "engine/scene/Director.h"

namespace engine {

Layer* Layer::create() { return makeAutoreleased<Layer>(); }

bool Layer::init() {
  // Not the virtual setter: a derived view may redirect its content size once it is built.
  Node::setContentSize(Director::instance().getVisibleSize());
  return true;
}

}  // namespace engine
