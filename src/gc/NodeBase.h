/// @file The thin base through which the game's own widget classes derive from an engine node
/// type.
#pragma once

namespace gc {

/// An object made with `new` is initialised and already in the end-of-frame release pool, so it
/// is owned by whoever adds it to the node tree (or deleted at the end of the frame when nobody
/// does). When T's initialisation fails the object stays out of the pool and its one reference
/// belongs to the caller.
template <class T>
class NodeBase : public T {
 public:
  NodeBase() {
    // T's own initialisation: a subclass is not built yet, so its overrides must not run here.
    if (T::init()) this->autorelease();
  }

 protected:
  ~NodeBase() override = default;
};

}  // namespace gc
