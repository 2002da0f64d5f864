/// @file The render command of one mesh draw.
#include "engine/three/MeshCommand.h"

#include "engine/render/GL.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/three/Mesh.h"

namespace engine {

// Carries one mesh draw to the renderer: init() stores what to draw, and the func callback set
// here later calls run(), which draws the mesh once for each pass of its material's technique.
MeshCommand::MeshCommand() {
  set3D(true);
  // The callback holds this object's address, so the command must stay in place until it has run.
  func = [this] { run(); };
}

void MeshCommand::init(float globalZOrder, Mesh* mesh, const Mat4& transform, uint32_t flags,
                       bool forceDepthWrite) {
  CustomCommand::init(globalZOrder, transform, flags);
  m_mesh = mesh;
  m_forceDepthWrite = forceDepthWrite;
}

void MeshCommand::run() const {
  if (!m_mesh) return;
  Material* material = m_mesh->getMaterial();
  material->getRenderState().applyCulling();
  uint32_t count = m_mesh->getIndexCount();
  for (const RefPtr<Pass>& pass : material->getTechnique()->getPasses()) {
    pass->bind(getTransform());
    // After bind(), so that this setting is the one in force at the draw.
    if (m_forceDepthWrite) gl::depthMask(true);
    gl::drawElements(m_mesh->getPrimitiveType(), static_cast<int>(count), m_mesh->getIndexFormat(),
                     0);
    pass->unbind();
    // The vertices counted are indices per pass: 36 indices in two passes add 2 batches and 72
    // vertices.
    Renderer& renderer = Director::instance().getRenderer();
    renderer.addDrawnBatches(1);
    renderer.addDrawnVertices(count);
  }
}

}  // namespace engine
