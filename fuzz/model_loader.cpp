/// @file Fuzz target: model files of any content through the glTF reader and the palette
/// trailer, which must refuse what they cannot read and never read outside their buffers.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/three/ModelLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 65536) return 0;
  std::string bytes(reinterpret_cast<const char*>(data), size);
  engine::ModelData model;
  std::string error;
  if (engine::loadModel(bytes, "/nonexistent/", model, &error)) {
    if (model.meshes.empty()) std::abort();
    for (const engine::MeshData& m : model.meshes) {
      // Every index must name a vertex the mesh has.
      const std::size_t n = m.vertexCount();
      for (std::size_t i = 0; i < m.indexCount(); ++i) {
        std::uint32_t v = 0;
        if (m.indexSize() == 2) {
          v = static_cast<std::uint32_t>(m.indexBytes[i * 2] | (m.indexBytes[i * 2 + 1] << 8));
        } else {
          for (int b = 3; b >= 0; --b)
            v = (v << 8) | m.indexBytes[i * 4 + static_cast<std::size_t>(b)];
        }
        if (v >= n) std::abort();
      }
    }
  } else if (!model.meshes.empty()) {
    std::abort();
  }
  return 0;
}
