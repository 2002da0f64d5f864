/// @file A clipping panel that shows nodes pushed one after another as a springy stack.
#pragma once

#include <functional>

#include "engine/ui/Layout.h"
#include "gc/NodeBase.h"
#include "gc/PlsPos.h"

namespace gc {

/// Made by name: gc::NewCall<engine::Node>("gc::GCStackView"). The newest node enters at one
/// edge and pushes the older ones away from it; a node that has moved past the far edge is
/// dropped at a later push. Pushed nodes become children of the view.
class GCStackView : public NodeBase<engine::ui::Layout> {
 public:
  using NodeVisitor = std::function<void(int index, engine::Node* node)>;

  /// PLS_TOP: the stack grows downward from the top edge, the newest item spacing below it;
  /// any other value: upward from the bottom edge. Both take effect at the next push.
  virtual void setScrollDir(PLS_POS direction, float spacing) = 0;
  /// PLS_RIGHT hangs the node from its top right corner at the right edge, PLS_CENTER from its
  /// top centre at x 300; anything else keeps the node's anchor and puts it at x 0.
  virtual void pushItem(engine::Node* node, PLS_POS align) = 0;
  /// Newest first, indices from 0.
  virtual void getStackNodes(const NodeVisitor& visit) = 0;

 protected:
  ~GCStackView() override = default;
};

}  // namespace gc
