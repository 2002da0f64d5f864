/// @file What every 2D node kind does to queue its quads.
#include "engine/scene/Draw2D.h"

#include <algorithm>

#include "engine/render/Renderer.h"
#include "engine/scene/Camera.h"

namespace engine {

// Turns 2D geometry into render commands. A node gets its corner colours from vertexColor and its
// index order from appendQuadIndices, then hands the finished triangles to queueTriangles, which
// fills the node's command and adds its address to the renderer. The visiting camera decides there
// whether the command counts as transparent 3D and needs a depth.
Color4B vertexColor(const Color3B& color, uint8_t opacity, bool premultiplied) {
  if (!premultiplied) return Color4B(color, opacity);
  auto mul = [opacity](uint8_t c) {
    // Adding 127 rounds to the nearest step: 200 at opacity 128 gives 25727 / 255 = 100.
    return static_cast<uint8_t>((static_cast<unsigned>(c) * opacity + 127u) / 255u);
  };
  return Color4B(mul(color.r), mul(color.g), mul(color.b), opacity);
}

void appendQuadIndices(uint16_t v, uint16_t* out) {
  out[0] = v;
  out[1] = static_cast<uint16_t>(v + 1);
  out[2] = static_cast<uint16_t>(v + 2);
  // The second triangle reuses the shared diagonal; v = 4 gives 4, 5, 6 and 5, 7, 6.
  out[3] = static_cast<uint16_t>(v + 1);
  out[4] = static_cast<uint16_t>(v + 3);
  out[5] = static_cast<uint16_t>(v + 2);
}

void queueTriangles(Renderer* renderer, TrianglesCommand& command, float globalZ,
                    uint32_t textureId, uint32_t programId, const BlendFunc& blend,
                    const TrianglesCommand::Triangles& triangles, const Mat4& transform,
                    uint32_t flags) {
  if (!renderer || triangles.indexCount == 0) return;
  command.init(globalZ, textureId, programId, blend, triangles, transform, flags);
  const Camera* camera = Camera::getVisitingCamera();
  bool in3D = camera && camera->getCameraFlag() != static_cast<uint16_t>(CameraFlag::DEFAULT);
  command.set3D(in3D);
  command.setTransparent(in3D);
  float depth = 0.0f;
  // Without vertices there is no first one to seed the box from, so depth stays 0.
  if (in3D && triangles.vertexCount > 0) {
    // From the middle of what is drawn, not from the node's origin corner.
    Vec3 lo = triangles.vertices[0].position, hi = lo;
    for (uint32_t i = 1; i < triangles.vertexCount; ++i) {
      const Vec3& p = triangles.vertices[i].position;
      lo = Vec3(std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z));
      hi = Vec3(std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z));
    }
    Vec3 middle = transform.transformPoint((lo + hi) * 0.5f);
    depth = camera->getNodeToWorldTransform().getTranslation().distance(middle);
  }
  command.setDepth(depth);
  renderer->addCommand(&command);
}

}  // namespace engine
