/// @file What a model file holds once loaded: its meshes' vertices, indices and materials, and
/// its palette. Shared, read-only, by every 3D sprite made from the same file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/AABB.h"
#include "engine/base/Color.h"
#include "engine/base/Vec.h"

namespace engine {

/// One vertex input of a mesh: a span of floats inside each interleaved vertex.
struct MeshVertexAttribute {
  std::string name;   // as GLProgram.h names the inputs
  int size = 0;       // floats
  size_t offset = 0;  // in bytes from the start of a vertex
};

class MeshData {
 public:
  MeshData() = default;
  MeshData(const MeshData&) = delete;
  MeshData& operator=(const MeshData&) = delete;
  MeshData(MeshData&&) = default;
  MeshData& operator=(MeshData&&) = default;

  std::string name;
  /// Interleaved: position (3), then normal (3), texture coordinate (2) and colour (4) where
  /// the mesh has them, in that order.
  std::vector<float> vertices;
  std::vector<MeshVertexAttribute> attributes;
  /// Floats per vertex.
  int vertexFloats = 3;
  bool hasNormals = false;

  uint32_t primitiveType = 0x0004;  // gl::TRIANGLES
  /// gl::UNSIGNED_SHORT (2 bytes per index) or gl::UNSIGNED_INT (4) when the mesh has more
  /// vertices than 16 bits can number.
  uint32_t indexFormat = 0x1403;
  std::vector<unsigned char> indexBytes;

  /// Of the positions, in the model's own space.
  AABB aabb;

  // The material the file gives.
  Color4F baseColor;
  /// A picture beside the model file, as a path the texture cache can open; empty for none.
  std::string texturePath;
  /// A picture packed into the model file: its index in ModelData::pictures, or -1.
  int picture = -1;
  bool blend = false;
  bool doubleSided = false;

  size_t vertexCount() const {
    return vertexFloats > 0 ? vertices.size() / static_cast<size_t>(vertexFloats) : 0;
  }
  size_t indexSize() const { return indexFormat == 0x1405 ? 4 : 2; }
  size_t indexCount() const { return indexBytes.size() / indexSize(); }
  /// The attribute of that name, or null.
  const MeshVertexAttribute* findAttribute(const std::string& attributeName) const;

  /// The vertex and index buffers on the current GL device, uploaded on first use and again
  /// after contentChanged().
  void bindBuffers() const;
  /// The vertices or indices were changed in place: the next bind uploads them again.
  void contentChanged() { m_stale = true; }

 private:
  /// GL buffer names: moved, never copied, and given back when the data goes.
  struct Buffers {
    uint32_t vertex = 0;
    uint32_t index = 0;
    Buffers() = default;
    Buffers(Buffers&& o) noexcept : vertex(o.vertex), index(o.index) { o.vertex = o.index = 0; }
    Buffers& operator=(Buffers&& o) noexcept;
    ~Buffers() { release(); }
    void release();
  };
  mutable Buffers m_buffers;
  mutable bool m_stale = false;
};

struct ModelData {
  std::vector<MeshData> meshes;
  /// From the file's palette trailer, each component 0..1; empty when the file has none.
  std::vector<Vec4> palette;
  /// The encoded (PNG or JPEG) pictures packed into the file, by the file's image index; empty
  /// for pictures that are not packed or not used. Kept so a texture dropped from the cache can
  /// be made again.
  std::vector<std::vector<unsigned char>> pictures;
  /// The model file's full path, set by the mesh cache; names the textures of its pictures.
  std::string file;

  /// The union of the meshes' boxes.
  AABB aabb() const;
  /// The texture cache key of picture index of this file.
  std::string pictureKey(int index) const { return file + "#picture" + std::to_string(index); }
};

}  // namespace engine
