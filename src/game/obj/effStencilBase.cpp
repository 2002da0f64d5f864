/// @file The stencil effects' three-pass draw.
#include "game/obj/effStencilBase.h"

#include "engine/render/GL.h"
#include "engine/render/Renderer.h"
#include "engine/three/Material.h"
#include "engine/three/Mesh.h"

namespace game {

void effStencilBase::setLook(const engine::Color3B& color, uint8_t opacity,
                             const engine::BlendFunc& blend, const engine::Vec3& scale) {
  setGlobalZOrder(kGlobalZOrder);
  setColor(color);
  setOpacity(opacity);
  for (const auto& mesh : getMeshes()) mesh->getMaterial()->getRenderState().setBlendFunc(blend);
  setScaleX(scale.x);
  setScaleY(scale.y);
  setScaleZ(scale.z);
}

const std::vector<engine::Vec3>& effStencilBase::copies() const {
  static const std::vector<engine::Vec3> one = {engine::Vec3()};
  return one;
}

void effStencilBase::draw(engine::Renderer* renderer, const engine::Mat4& transform,
                          uint32_t flags) {
  // Without a renderer the sprite draw only writes the colour and opacity into the meshes'
  // uniforms, which the passes bound in onDraw then use; the meshes are never queued.
  engine::Sprite3D::draw(nullptr, transform, flags);
  if (!renderer) return;
  m_command.init(getGlobalZOrder(), transform, flags);
  m_command.func = [this] { onDraw(m_command.getTransform(), m_command.getFlags()); };
  renderer->addCommand(&m_command);
}

void effStencilBase::onDraw(const engine::Mat4& transform, uint32_t) {
  namespace gl = engine::gl;
  gl::colorMask(false, false, false, false);
  gl::depthMask(false);

  gl::stencilFunc(gl::ALWAYS, 1, 0xFF);
  gl::stencilOp(gl::KEEP, gl::KEEP, gl::INCR);
  drawFace(transform, gl::BACK, false);

  gl::stencilFunc(gl::ALWAYS, 1, 0xFF);
  gl::stencilOp(gl::KEEP, gl::KEEP, gl::DECR);
  drawFace(transform, gl::FRONT, false);

  gl::colorMask(true, true, true, true);
  gl::stencilFunc(gl::LEQUAL, 1, 0xFF);
  gl::stencilOp(gl::KEEP, gl::KEEP, gl::ZERO);
  drawFace(transform, gl::BACK, false);
}

void effStencilBase::drawFace(const engine::Mat4& transform, uint32_t face, bool depthWrite) {
  namespace gl = engine::gl;
  gl::cullFace(face);
  const auto& meshes = getMeshes();
  m_copies.resize(meshes.size());
  m_places.resize(copies().size());
  for (size_t i = 0; i < copies().size(); ++i) {
    const engine::Vec3& shift = copies()[i];
    m_places[i] = transform;
    m_places[i].m[12] += shift.x;
    m_places[i].m[13] += shift.y;
    m_places[i].m[14] += shift.z;
  }
  for (size_t k = 0; k < meshes.size(); ++k) {
    engine::Material* material = meshes[k]->getMaterial();
    engine::RenderState& state = material->getRenderState();
    state.setDepthWrite(depthWrite);
    // The colour pass blends the effect's colour over the scene (darkening or brightening it);
    // the stencil passes write no colour, so blending does not matter to them.
    state.setBlend(true);
    // The copies of a pass are mapped into one buffer (made again only when the effect moves)
    // and drawn with one call, as one draw after another would draw them.
    m_copies[k].set(meshes[k]->getMeshData(), m_places);
    for (const auto& pass : material->getTechnique()->getPasses()) m_copies[k].draw(*pass);
  }
}

}  // namespace game
