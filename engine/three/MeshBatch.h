/// @file Copies of one mesh at many places, drawn with one call.
///
/// The copies' positions and normals are mapped to world space on the CPU into geometry of the
/// batch's own, so one draw through the mesh's pass at the identity transform shows them all:
/// on a software rasteriser every draw costs far more than mapping a few thousand vertices. The
/// geometry is made again only when the mesh or the places change, so scenery that never moves
/// is uploaded once and figures that move are uploaded once a frame.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/base/Mat4.h"
#include "engine/three/MeshData.h"

namespace engine {

class Pass;

class MeshBatch {
 public:
  /// The copies of the mesh (triangles) at those node-to-world transforms. Returns whether the
  /// geometry was made again (false when mesh and places are those of the last call).
  bool set(const MeshData& mesh, const std::vector<Mat4>& places);
  size_t getCopyCount() const { return m_places.size(); }
  /// The mapped copies: the mesh's layout, each copy's indices after the copies before it.
  const MeshData& getGeometry() const { return m_geometry; }

  /// Binds the pass at the identity over the copies and draws them in one call (counted as one
  /// batch); nothing without copies. The caller applies culling first, as for the mesh itself.
  void draw(const Pass& pass) const;

 private:
  const MeshData* m_mesh = nullptr;
  std::vector<Mat4> m_places;
  MeshData m_geometry;
};

}  // namespace engine
