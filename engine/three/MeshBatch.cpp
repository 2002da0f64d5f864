/// @file Copies of one mesh drawn with one call.
#include "engine/three/MeshBatch.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "engine/render/GL.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/three/Material.h"

namespace engine {
namespace {

// Writes many copies of one mesh into a single world-space vertex and index array, and draws them
// with one call. set() does the mapping and returns early when it gets the same mesh address and
// equal transforms; draw() then needs only the identity, as the places are already in the
// vertices. The mesh is recognised by its address, so its content must stay the same between calls
// for the kept geometry to match it.
constexpr uint32_t kUnsignedShort = 0x1403;
constexpr uint32_t kUnsignedInt = 0x1405;

// Any format other than kUnsignedInt is read as 16 bits. The bytes are copied out because a byte
// array promises no alignment for wider types.
uint32_t indexAt(const MeshData& mesh, size_t i) {
  if (mesh.indexFormat == kUnsignedInt) {
    uint32_t v = 0;
    std::memcpy(&v, &mesh.indexBytes[i * 4], 4);
    return v;
  }
  uint16_t v = 0;
  std::memcpy(&v, &mesh.indexBytes[i * 2], 2);
  return v;
}

/// The upper 3 x 3 of the inverse transpose, column-major like Mat4.
void normalMatrix(const Mat4& transform, float out[9]) {
  const Mat4 inv = transform.getInversed();
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) out[c * 3 + r] = inv.m[r * 4 + c];
}

}  // namespace

bool MeshBatch::set(const MeshData& mesh, const std::vector<Mat4>& places) {
  // The sizes are compared first, since std::equal reads as many elements from m_places as places
  // holds.
  if (m_mesh == &mesh && m_places.size() == places.size() &&
      std::equal(places.begin(), places.end(), m_places.begin()))
    return false;
  m_mesh = &mesh;
  m_places = places;

  const size_t stride = static_cast<size_t>(mesh.vertexFloats);
  const size_t vertexCount = mesh.vertexCount();
  const size_t indexCount = mesh.indexCount();
  const size_t total = vertexCount * places.size();
  m_geometry.name = mesh.name;
  m_geometry.attributes = mesh.attributes;
  m_geometry.vertexFloats = mesh.vertexFloats;
  m_geometry.hasNormals = mesh.hasNormals;
  m_geometry.primitiveType = mesh.primitiveType;
  // Three copies of 30000 vertices make 90000, more than 16 bits can number, so the batch may need
  // wider indices than its mesh. The format is set before indexSize() is used to size the bytes.
  m_geometry.indexFormat = total > 0xFFFF ? kUnsignedInt : kUnsignedShort;
  m_geometry.vertices.resize(total * stride);
  m_geometry.indexBytes.resize(indexCount * places.size() * m_geometry.indexSize());
  // Started afresh so that the box covers only the places of this call.
  m_geometry.aabb = AABB();
  const MeshVertexAttribute* normal = mesh.hasNormals ? mesh.findAttribute("a_normal") : nullptr;
  // Turns the byte offset into a count of floats: 12 becomes 3.
  const size_t normalAt = normal ? normal->offset / sizeof(float) : 0;

  for (size_t copy = 0; copy < places.size(); ++copy) {
    const Mat4& m = places[copy];
    float n[9];
    if (normal) normalMatrix(m, n);
    const float* from = mesh.vertices.data();
    float* to = m_geometry.vertices.data() + copy * vertexCount * stride;
    // Copies whole vertices first, so attributes other than position and normal pass through
    // unchanged. The position is taken to be the first three floats.
    std::memcpy(to, from, vertexCount * stride * sizeof(float));
    for (size_t v = 0; v < vertexCount; ++v, from += stride, to += stride) {
      const Vec3 p = m.transformPoint(Vec3(from[0], from[1], from[2]));
      to[0] = p.x, to[1] = p.y, to[2] = p.z;
      m_geometry.aabb.updateMinMax(p);
      if (!normal) continue;
      const float* a = from + normalAt;
      float* b = to + normalAt;
      // The product of the column-major 3 x 3 and the normal, not brought back to unit length: a
      // uniform scale of 2 leaves a unit normal 0.5 long.
      for (int r = 0; r < 3; ++r) b[r] = n[r] * a[0] + n[3 + r] * a[1] + n[6 + r] * a[2];
    }
    // Moves the indices past the earlier copies: with 24 vertices a mesh, index 5 of the second
    // copy becomes 29.
    const auto base = static_cast<uint32_t>(copy * vertexCount);
    for (size_t i = 0; i < indexCount; ++i) {
      const uint32_t index = base + indexAt(mesh, i);
      const size_t at = copy * indexCount + i;
      if (m_geometry.indexFormat == kUnsignedInt) {
        std::memcpy(&m_geometry.indexBytes[at * 4], &index, 4);
      } else {
        const auto small = static_cast<uint16_t>(index);
        std::memcpy(&m_geometry.indexBytes[at * 2], &small, 2);
      }
    }
  }
  m_geometry.contentChanged();
  return true;
}

void MeshBatch::draw(const Pass& pass) const {
  const auto count = static_cast<int>(m_geometry.indexCount());
  // Returns before binding, so an empty batch leaves the device state and the renderer's counters
  // alone.
  if (m_places.empty() || count == 0) return;
  pass.bind(Mat4::IDENTITY, m_geometry);
  gl::drawElements(m_geometry.primitiveType, count, m_geometry.indexFormat, 0);
  pass.unbind();
  Renderer& renderer = Director::instance().getRenderer();
  renderer.addDrawnBatches(1);
  renderer.addDrawnVertices(static_cast<unsigned>(count));
}

}  // namespace engine
