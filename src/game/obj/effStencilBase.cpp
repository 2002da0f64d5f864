/// @file The stencil effects' three-pass draw.
#include "game/obj/effStencilBase.h"

#include <typeinfo>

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

namespace {

/// The effect whose run the next stencil effect may join.
const effStencilBase* s_runHead = nullptr;

/// The transform moved by a world-space shift.
engine::Mat4 shifted(engine::Mat4 transform, const engine::Vec3& shift) {
  transform.m[12] += shift.x;
  transform.m[13] += shift.y;
  transform.m[14] += shift.z;
  return transform;
}

/// Whether the box lies wholly between the near and far planes of the view.
bool withinDepthRange(const engine::AABB& box, const engine::Mat4& viewProjection) {
  engine::Vec3 corners[8];
  box.getCorners(corners);
  for (const engine::Vec3& c : corners) {
    const engine::Vec4 clip = viewProjection.transform(engine::Vec4(c.x, c.y, c.z, 1.0f));
    if (!(clip.w > 0.0f && clip.z > -clip.w && clip.z < clip.w)) return false;
  }
  return true;
}

}  // namespace

effStencilBase::~effStencilBase() {
  if (s_runHead == this) s_runHead = nullptr;
}

engine::AABB effStencilBase::reachAt(const engine::Mat4& transform) const {
  engine::AABB local;
  for (const auto& mesh : getMeshes()) local.merge(mesh->getAABB());
  engine::AABB reach;
  for (const engine::Vec3& shift : copies())
    reach.merge(local.transformed(shifted(transform, shift)));
  return reach;
}

bool effStencilBase::takes(const effStencilBase& other, const engine::AABB& reach) const {
  if (!m_runOpen || typeid(*this) != typeid(other) || reach.isEmpty()) return false;
  const auto& mine = getMeshes();
  const auto& theirs = other.getMeshes();
  if (mine.size() != theirs.size()) return false;
  for (size_t k = 0; k < mine.size(); ++k) {
    if (&mine[k]->getMeshData() != &theirs[k]->getMeshData()) return false;
    if (!(mine[k]->getMaterial()->getRenderState().blendFunc ==
          theirs[k]->getMaterial()->getRenderState().blendFunc))
      return false;
  }
  const engine::Color4F a = getMeshLook().color, b = other.getMeshLook().color;
  if (a.r != b.r || a.g != b.g || a.b != b.b || a.a != b.a) return false;
  for (const Member& member : m_run)
    if (member.reach.intersects(reach)) return false;
  return true;
}

void effStencilBase::draw(engine::Renderer* renderer, const engine::Mat4& transform,
                          uint32_t flags) {
  // Without a renderer the sprite draw only writes the colour and opacity into the meshes'
  // uniforms, which the passes bound in onDraw then use; the meshes are never queued.
  engine::Sprite3D::draw(nullptr, transform, flags);
  if (!renderer) return;
  const engine::RenderPassInfo* pass = renderer->getCurrentPass();
  const engine::AABB reach = reachAt(transform);
  const bool inRange = pass && withinDepthRange(reach, pass->viewProjection);
  const std::vector<engine::RenderCommand*>* queue = renderer->getQueue();
  effStencilBase* head = const_cast<effStencilBase*>(s_runHead);
  if (inRange && head && queue && head->stillNext(*queue) && head->takes(*this, reach)) {
    head->m_run.push_back({this, transform, reach});
    head->m_checkedUpTo = queue->size();
    return;
  }
  m_command.init(getGlobalZOrder(), transform, flags);
  m_command.func = [this] { onDraw(); };
  m_run.clear();
  m_run.push_back({this, transform, reach});
  m_runOpen = inRange && !reach.isEmpty();
  if (!renderer->addCommand(&m_command)) return;
  s_runHead = this;
  m_queuedAt = queue->size() - 1;
  m_checkedUpTo = queue->size();
}

bool effStencilBase::stillNext(const std::vector<engine::RenderCommand*>& queue) {
  // The run must be this frame's, in this pass...
  if (m_queuedAt >= queue.size() || queue[m_queuedAt] != &m_command) return false;
  // ...and nothing queued since may be drawn between it and the next effect. Passes are
  // sorted stably by their global Z order in front, so only a command at the same order could.
  for (size_t i = m_checkedUpTo; i < queue.size(); ++i)
    if (queue[i]->getGlobalZOrder() == m_command.getGlobalZOrder()) return false;
  m_checkedUpTo = queue.size();
  return true;
}

void effStencilBase::onDraw() {
  namespace gl = engine::gl;
  gl::colorMask(false, false, false, false);
  gl::depthMask(false);

  gl::stencilFunc(gl::ALWAYS, 1, 0xFF);
  gl::stencilOp(gl::KEEP, gl::KEEP, gl::INCR);
  drawFace(gl::BACK, false);

  gl::stencilFunc(gl::ALWAYS, 1, 0xFF);
  gl::stencilOp(gl::KEEP, gl::KEEP, gl::DECR);
  drawFace(gl::FRONT, false);

  gl::colorMask(true, true, true, true);
  gl::stencilFunc(gl::LEQUAL, 1, 0xFF);
  gl::stencilOp(gl::KEEP, gl::KEEP, gl::ZERO);
  drawFace(gl::BACK, false);
}

void effStencilBase::drawFace(uint32_t face, bool depthWrite) {
  namespace gl = engine::gl;
  gl::cullFace(face);
  const auto& meshes = getMeshes();
  m_copies.resize(meshes.size());
  m_places.clear();
  for (const Member& member : m_run)
    for (const engine::Vec3& shift : member.effect->copies())
      m_places.push_back(shifted(member.transform, shift));
  for (size_t k = 0; k < meshes.size(); ++k) {
    engine::Material* material = meshes[k]->getMaterial();
    engine::RenderState& state = material->getRenderState();
    state.setDepthWrite(depthWrite);
    // The colour pass blends the effect's colour over the scene (darkening or brightening it);
    // the stencil passes write no colour, so blending does not matter to them.
    state.setBlend(true);
    // The copies of a pass are mapped into one buffer (made again only when the effects move)
    // and drawn with one call, as one draw after another would draw them.
    m_copies[k].set(meshes[k]->getMeshData(), m_places);
    for (const auto& pass : material->getTechnique()->getPasses()) m_copies[k].draw(*pass);
  }
}

}  // namespace game
