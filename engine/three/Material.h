/// @file A mesh's material: its render state and a technique of passes, each pass a program
/// state bound to the mesh's vertices.
///
/// Custom draws use it the way the engine's own mesh draw does:
///   for each pass of getTechnique(): pass->bind(transform); gl::drawElements(...);
///   pass->unbind();
#pragma once

#include <memory>
#include <vector>

#include "engine/base/Mat4.h"
#include "engine/base/Ref.h"
#include "engine/render/ProgramState.h"
#include "engine/render/RenderState.h"
#include "engine/three/MeshData.h"

namespace engine {

class Material;

class Pass : public Ref {
 public:
  ProgramState* getProgramState() const { return m_state.get(); }
  void setProgramState(ProgramState* state) { m_state = state; }

  /// Applies the material's depth and blend state (not culling, not the stencil), makes the
  /// program current with its values and the matrices for a model at transform (node to
  /// world) seen by the pass being drawn, and binds the mesh's vertex and index buffers.
  void bind(const Mat4& transform) const;
  /// The same over other geometry of the mesh's vertex layout (a batch of its copies).
  void bind(const Mat4& transform, const MeshData& geometry) const;
  /// Releases the vertex inputs and buffers bind() took.
  void unbind() const;

 public:
  Pass() = default;

 protected:
  ~Pass() override = default;

 private:
  friend class Material;
  const Material* m_material = nullptr;  // owns the pass
  RefPtr<ProgramState> m_state;
};

class Technique : public Ref {
 public:
  size_t getPassCount() const { return m_passes.size(); }
  Pass* getPassByIndex(size_t index) const {
    return index < m_passes.size() ? m_passes[index].get() : nullptr;
  }
  const std::vector<RefPtr<Pass>>& getPasses() const { return m_passes; }

 public:
  Technique() = default;

 protected:
  ~Technique() override = default;

 private:
  friend class Material;
  std::vector<RefPtr<Pass>> m_passes;
};

class Material : public Ref {
 public:
  /// One technique of one pass without a program state, drawing the given mesh of the model.
  static Material* create(std::shared_ptr<const ModelData> model, size_t meshIndex);

  Technique* getTechnique() const { return m_technique.get(); }
  RenderState& getRenderState() { return m_renderState; }
  const RenderState& getRenderState() const { return m_renderState; }
  const MeshData& getMeshData() const { return m_model->meshes[m_meshIndex]; }

 public:
  Material() = default;

 protected:
  ~Material() override;

 private:
  std::shared_ptr<const ModelData> m_model;
  size_t m_meshIndex = 0;
  RefPtr<Technique> m_technique;
  RenderState m_renderState;
};

}  // namespace engine
