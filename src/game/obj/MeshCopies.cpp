/// @file One mesh drawn at many places inside one render command.
#include "game/obj/MeshCopies.h"

#include "engine/render/GL.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/three/Material.h"
#include "engine/three/Mesh.h"

namespace game {

bool MeshCopies::begin(engine::Mesh* mesh) {
  engine::Material* material = mesh ? mesh->getMaterial() : nullptr;
  engine::Technique* technique = material ? material->getTechnique() : nullptr;
  engine::Pass* pass = technique ? technique->getPassByIndex(0) : nullptr;
  // The whole chain from mesh to pass is checked before any state is touched, so a failed call
  // also leaves the members of an earlier successful one in place.
  if (!pass) return false;
  engine::RenderState& state = material->getRenderState();
  state.setDepthWrite(true);
  state.setBlend(false);
  state.applyCulling();
  m_mesh = mesh;
  m_pass = pass;
  m_renderer = &engine::Director::instance().getRenderer();
  return true;
}

// Binds the pass anew for each copy, since the matrix goes in with the bind, and unbinds it after
// the draw. Every copy counts as one batch with the mesh's index count as its vertices. The
// pointers are used unchecked.
void MeshCopies::drawAt(const engine::Mat4& at) {
  const auto count = static_cast<int>(m_mesh->getIndexCount());
  m_pass->bind(at);
  engine::gl::drawElements(m_mesh->getPrimitiveType(), count, m_mesh->getIndexFormat(), 0);
  m_renderer->addDrawnBatches(1);
  m_renderer->addDrawnVertices(m_mesh->getIndexCount());
  m_pass->unbind();
}

}  // namespace game
