/// @file A mesh's material.
#include "engine/three/Material.h"

#include <new>
#include <string>

#include "engine/render/GL.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"

namespace engine {
namespace {

/// Model to world for normals: the inverse transpose of the transform.
Mat4 normalMatrix(const Mat4& transform) {
  Mat4 inv = transform.getInversed();
  Mat4 t;
  // Swaps rows and columns of the inverse. Under a scale of (2, 1, 1) a normal's x is multiplied
  // by 0.5, which keeps it perpendicular to the stretched surface.
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) t.m[c * 4 + r] = inv.m[r * 4 + c];
  return t;
}

}  // namespace

void Pass::bind(const Mat4& transform) const {
  if (m_material) bind(transform, m_material->getMeshData());
}

void Pass::bind(const Mat4& transform, const MeshData& mesh) const {
  // Set to null by the material's destructor, so a pass that outlives its material draws nothing.
  if (!m_material) return;
  m_material->getRenderState().applyDepthAndBlend();
  GLDevice& device = gl::device();
  if (m_state) {
    // Comes before the matrices, which are set by name on the program that is current.
    m_state->apply();
  } else {
    device.useProgram(0);
  }
  // Outside a pass the identity stands in, and transform alone then maps the vertices to clip
  // space.
  const RenderPassInfo* pass = Director::instance().getRenderer().getCurrentPass();
  Mat4 mvp = (pass ? pass->viewProjection : Mat4::IDENTITY) * transform;
  // Names made once: each bind of every frame sets them.
  static const std::string kMvp = GLProgram::UNIFORM_MVP_MATRIX,
                           kModel = GLProgram::UNIFORM_M_MATRIX,
                           kNormal = GLProgram::UNIFORM_NORMAL_MATRIX;
  device.uniform(kMvp, UniformType::Mat4, mvp.m, 1);
  device.uniform(kModel, UniformType::Mat4, transform.m, 1);
  Mat4 n = normalMatrix(transform);
  device.uniform(kNormal, UniformType::Mat4, n.m, 1);
  // The attribute offsets below count from the start of the bound vertex buffer, so it is bound
  // first.
  mesh.bindBuffers();
  // In bytes: 8 floats a vertex give 32.
  int stride = mesh.vertexFloats * static_cast<int>(sizeof(float));
  for (const MeshVertexAttribute& a : mesh.attributes)
    device.vertexAttribute(a.name, a.size, gl::FLOAT, false, stride, a.offset);
}

void Pass::unbind() const {
  GLDevice& device = gl::device();
  device.disableVertexAttributes();
  device.bindBuffer(gl::ARRAY_BUFFER, 0);
  device.bindBuffer(gl::ELEMENT_ARRAY_BUFFER, 0);
}

Material* Material::create(std::shared_ptr<const ModelData> model, size_t meshIndex) {
  // getMeshData() indexes the model's meshes without a check, so the index has to be proven here.
  if (!model || meshIndex >= model->meshes.size()) return nullptr;
  auto* material = new (std::nothrow) Material();
  auto* technique = new (std::nothrow) Technique();
  auto* pass = new (std::nothrow) Pass();
  if (!material || !technique || !pass) {
    if (material) material->release();
    if (technique) technique->release();
    if (pass) pass->release();
    return nullptr;
  }
  material->m_model = std::move(model);
  material->m_meshIndex = meshIndex;
  // A plain pointer back to the owner; a counted one would close a cycle and neither object would
  // be freed.
  pass->m_material = material;
  // The vector takes its own reference before the one from creation is dropped, which leaves the
  // technique as the pass's owner. The technique is handed to the material in the same way.
  technique->m_passes.emplace_back(pass);
  pass->release();
  material->m_technique = technique;
  technique->release();
  const MeshData& mesh = material->getMeshData();
  // Blended meshes do not write depth, so they do not hide what is drawn behind them later.
  material->m_renderState.blend = mesh.blend;
  material->m_renderState.depthWrite = !mesh.blend;
  material->m_renderState.cullFace = !mesh.doubleSided;
  material->autorelease();
  return material;
}

Material::~Material() {
  // A pass kept alive elsewhere must not reach back into a material that is gone.
  if (m_technique)
    for (const RefPtr<Pass>& pass : m_technique->getPasses()) pass->m_material = nullptr;
}

}  // namespace engine
