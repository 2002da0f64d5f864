/// @file A picture that faces the camera.
#include "engine/three/BillBoard.h"

#include "engine/render/TextureCache.h"
#include "engine/scene/Camera.h"

namespace engine {
namespace {

// Draws a sprite with its rotation swapped for one that faces the visiting camera. The matrix is
// rebuilt at each draw and passed to Sprite::draw, so the node's own transform is not altered;
// without a visiting camera that transform is used as it is.
Vec3 column(const Mat4& m, int c) { return Vec3(m.m[c * 4], m.m[c * 4 + 1], m.m[c * 4 + 2]); }

}  // namespace

BillBoard* BillBoard::create(const std::string& file) {
  Texture2D* texture = TextureCache::instance().addImage(file);
  return texture ? createWithTexture(texture) : nullptr;
}

BillBoard* BillBoard::createWithTexture(Texture2D* texture) {
  if (!texture) return nullptr;
  auto* b = makeAutoreleased<BillBoard>();
  if (b) b->setTexture(texture);
  return b;
}

Mat4 BillBoard::facingTransform(const Mat4& transform, const Mat4& cameraWorld) const {
  Vec2 anchor = getAnchorPointInPoints();
  // The node's own point (its anchor) stays where the node puts it; so does its size.
  Vec3 pivot = transform.transformPoint(Vec3(anchor, 0.0f));
  Vec3 toCamera = (cameraWorld.getTranslation() - pivot).normalized();
  // With the camera's up at (0,1,0) and toCamera at (0,0,1), right is (1,0,0) and up comes out as
  // (0,1,0).
  Vec3 right = column(cameraWorld, 1).normalized().cross(toCamera).normalized();
  // A camera on the pivot, or straight along its own up axis from it, gives no usable axes.
  if (toCamera == Vec3() || right == Vec3()) return transform;
  Vec3 up = toCamera.cross(right);
  Vec3 s(column(transform, 0).length(), column(transform, 1).length(),
         column(transform, 2).length());
  Mat4 m;
  const Vec3 axes[3] = {right * s.x, up * s.y, toCamera * s.z};
  for (int c = 0; c < 3; ++c) {
    m.m[c * 4] = axes[c].x;
    m.m[c * 4 + 1] = axes[c].y;
    m.m[c * 4 + 2] = axes[c].z;
  }
  m.m[12] = pivot.x;
  m.m[13] = pivot.y;
  m.m[14] = pivot.z;
  // Moves the anchor to the origin first, so that it lands exactly on the pivot.
  return m * Mat4::translation(Vec3(-anchor, 0.0f));
}

void BillBoard::draw(Renderer* renderer, const Mat4& transform, uint32_t flags) {
  const Camera* camera = Camera::getVisitingCamera();
  Sprite::draw(renderer,
               camera ? facingTransform(transform, camera->getNodeToWorldTransform()) : transform,
               flags);
}

}  // namespace engine
