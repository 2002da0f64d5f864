/// @file One mesh of a 3D sprite.
#include "engine/three/Mesh.h"

#include <new>

#include "engine/render/GL.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Camera.h"
#include "engine/three/LightBinding.h"

namespace engine {

Mesh* Mesh::create(std::shared_ptr<const ModelData> model, size_t index) {
  if (!model || index >= model->meshes.size()) return nullptr;
  Material* material = Material::create(model, index);
  if (!material) return nullptr;
  auto* mesh = new (std::nothrow) Mesh();
  if (!mesh) return nullptr;
  mesh->m_model = std::move(model);
  mesh->m_index = index;
  mesh->m_material = material;
  mesh->autorelease();
  return mesh;
}

ProgramState* Mesh::getProgramState() const {
  Pass* pass = m_material->getTechnique()->getPassByIndex(0);
  return pass ? pass->getProgramState() : nullptr;
}

void Mesh::setProgramState(ProgramState* state) {
  for (const RefPtr<Pass>& pass : m_material->getTechnique()->getPasses())
    pass->setProgramState(state);
}

void Mesh::prepare(const MeshLook& look) {
  const Color4F& base = data().baseColor;
  Vec4 color(look.color.r * base.r, look.color.g * base.g, look.color.b * base.b,
             look.color.a * base.a);
  LightUniforms lights;
  bool lit = look.shaderUsesLights && look.lightMask != 0;
  if (lit) lights = bindLights(lightsOfScene(look.scene), look.lightMask, data().hasNormals);
  for (const RefPtr<Pass>& pass : m_material->getTechnique()->getPasses()) {
    ProgramState* state = pass->getProgramState();
    if (!state) continue;
    state->setUniform(GLProgram::UNIFORM_COLOR, color);
    state->setUniform("u_hasTexture", m_texture ? 1.0f : 0.0f);
    state->setUniformTexture(GLProgram::UNIFORM_TEXTURE, m_texture.get());
    if (lit) applyLightUniforms(lights, *state);
  }
}

void Mesh::draw(Renderer* renderer, float globalZOrder, const Mat4& transform, uint32_t flags,
                const MeshLook& look) {
  prepare(look);
  if (!renderer || !m_visible) return;
  MeshCommand& command = m_commands.next();
  command.init(globalZOrder, this, transform, flags, look.forceDepthWrite);
  const RenderState& state = m_material->getRenderState();
  command.setTransparent(state.blend);
  // Blended meshes are drawn farthest first and opaque ones nearest first, measured to the
  // middle of the mesh; a mesh around the camera (the sky) can hide nothing and goes last.
  const Camera* camera = Camera::getVisitingCamera();
  Vec3 eye = camera ? camera->getNodeToWorldTransform().getTranslation() : Vec3();
  command.setDepth(camera ? eye.distance(transform.transformPoint(data().aabb.getCenter())) : 0.0f);
  using Order = RenderCommand::OpaqueOrder;
  Order order = Order::Queue;
  if (camera && !state.blend && state.depthTest &&
      (state.depthFunc == gl::LESS || state.depthFunc == gl::LEQUAL) &&
      (state.depthWrite || look.forceDepthWrite))
    order = data().aabb.transformed(transform).containsPoint(eye) ? Order::Surrounding
                                                                  : Order::NearestFirst;
  command.setOpaqueOrder(order);
  renderer->addCommand(&command);
}

}  // namespace engine
