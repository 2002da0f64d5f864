/// @file One mesh drawn at many places inside one render command, as the railroad's pieces and
/// a group of guests are.
#pragma once

#include "engine/base/Mat4.h"

namespace engine {
class Mesh;
class Pass;
class Renderer;
}  // namespace engine

namespace game {

/// Draws copies of a mesh through the first pass of its material, opaque and writing depth.
class MeshCopies {
 public:
  /// Sets up the mesh's render state; false (and nothing set) when it has no pass to draw with.
  bool begin(engine::Mesh* mesh);
  /// Draws one copy at `at` and counts it in the renderer's figures. Only after begin() said true.
  void drawAt(const engine::Mat4& at);
  /// The pass begin() set up, for a draw of many copies at once; null before.
  engine::Pass* getPass() const { return m_pass; }

 private:
  engine::Mesh* m_mesh = nullptr;
  engine::Pass* m_pass = nullptr;
  engine::Renderer* m_renderer = nullptr;
};

}  // namespace game
