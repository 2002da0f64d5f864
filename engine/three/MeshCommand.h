/// @file The render command of one mesh draw: culling and depth as its material says, then
/// each pass bound, the indexed draw, and the pass unbound.
///
/// The mesh is not retained: its node keeps it alive until the frame has been drawn. Program
/// state values are read when the command runs, so values set after queueing still count.
#pragma once

#include "engine/render/CustomCommand.h"

namespace engine {

class Mesh;

class MeshCommand : public CustomCommand {
 public:
  MeshCommand();

  /// forceDepthWrite writes depth even where the material would not (blended meshes).
  void init(float globalZOrder, Mesh* mesh, const Mat4& transform, uint32_t flags,
            bool forceDepthWrite);
  Mesh* getMesh() const { return m_mesh; }

 private:
  void run() const;

  Mesh* m_mesh = nullptr;
  bool m_forceDepthWrite = false;
};

}  // namespace engine
