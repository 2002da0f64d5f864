/// @file A picture in 3D space that always turns its face to the camera drawing it.
///
/// It stays where its node puts it (position, scale and the anchor as for any sprite); only its
/// orientation is replaced at each draw, so that its front faces the position of the camera now
/// visiting, with its top towards that camera's up.
#pragma once

#include <string>

#include "engine/scene/Sprite.h"

namespace engine {

class BillBoard : public Sprite {
 public:
  /// Through the texture cache; null when the picture cannot be loaded.
  static BillBoard* create(const std::string& file);
  static BillBoard* createWithTexture(Texture2D* texture);

  /// The transform the sprite is drawn with for a camera at cameraWorld: the node's own
  /// transform with its rotation replaced.
  Mat4 facingTransform(const Mat4& transform, const Mat4& cameraWorld) const;

  void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;

 public:
  BillBoard() = default;

 protected:
  ~BillBoard() override = default;
};

}  // namespace engine
