/// @file Loaded model data.
#include "engine/three/MeshData.h"

#include "engine/render/GL.h"

namespace engine {

// Manages the GL buffers behind loaded mesh data, created and filled by bindBuffers() when a mesh
// is first bound, and deleted when their owner goes or takes over another's by a move.
MeshData::Buffers& MeshData::Buffers::operator=(Buffers&& o) noexcept {
  if (this != &o) {
    release();
    vertex = o.vertex;
    index = o.index;
    // Zeroed so that the source's destructor does not delete the buffers now owned here.
    o.vertex = o.index = 0;
  }
  return *this;
}

void MeshData::Buffers::release() {
  if (vertex) gl::device().deleteBuffer(vertex);
  if (index) gl::device().deleteBuffer(index);
  vertex = index = 0;
}

const MeshVertexAttribute* MeshData::findAttribute(const std::string& attributeName) const {
  for (const MeshVertexAttribute& a : attributes)
    if (a.name == attributeName) return &a;
  return nullptr;
}

void MeshData::bindBuffers() const {
  GLDevice& device = gl::device();
  // Decided before the names are created: afterwards both are set, and a first bind would skip its
  // upload.
  const bool upload = m_stale || !m_buffers.vertex || !m_buffers.index;
  if (!m_buffers.vertex) m_buffers.vertex = device.createBuffer();
  if (!m_buffers.index) m_buffers.index = device.createBuffer();
  device.bindBuffer(gl::ARRAY_BUFFER, m_buffers.vertex);
  if (upload)
    device.bufferData(gl::ARRAY_BUFFER, vertices.size() * sizeof(float), vertices.data(),
                      gl::STATIC_DRAW);
  device.bindBuffer(gl::ELEMENT_ARRAY_BUFFER, m_buffers.index);
  if (upload)
    device.bufferData(gl::ELEMENT_ARRAY_BUFFER, indexBytes.size(), indexBytes.data(),
                      gl::STATIC_DRAW);
  m_stale = false;
}

AABB ModelData::aabb() const {
  AABB box;
  for (const MeshData& m : meshes) box.merge(m.aabb);
  return box;
}

}  // namespace engine
