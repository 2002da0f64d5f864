/// @file A 3D model node: the meshes of a model file, drawn with their program states, lit by
/// the lights its light mask binds.
///
/// The colour and opacity of the node reach every mesh's shader as u_color (opacity 0 does not
/// hide the model: the shader decides what it means). A fresh sprite draws with the engine's
/// unlit mesh program; game code gives it its own program state.
///
/// draw() with a renderer queues one command per visible mesh; with no renderer it only
/// prepares the meshes (colour, texture and light uniforms) so that custom draws can bind their
/// passes later in the frame.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/AABB.h"
#include "engine/scene/Node.h"
#include "engine/three/Mesh.h"
#include "engine/three/MeshData.h"

namespace engine {

class Sprite3D : public Node {
 public:
  /// Binds the scene's main lights (ambient and directional number 1) for every kind.
  static constexpr uint32_t DEFAULT_LIGHT_MASK = 0x0000011Fu;

  /// The model file found on the asset search paths, in whatever format its content is; null
  /// when it is missing or not a model.
  static Sprite3D* create(const std::string& modelFile);
  /// No meshes until initWithFile.
  static Sprite3D* create();

  /// False (sprite unchanged) when the file is missing or not a model.
  bool initWithFile(const std::string& modelFile);

  size_t getMeshCount() const { return m_meshes.size(); }
  /// Null beyond the last mesh.
  Mesh* getMeshByIndex(size_t index) const {
    return index < m_meshes.size() ? m_meshes[index].get() : nullptr;
  }
  Mesh* getMeshByName(const std::string& name) const;
  const std::vector<RefPtr<Mesh>>& getMeshes() const { return m_meshes; }

  /// The first mesh gets the state itself, every later mesh a clone of it.
  void setProgramState(ProgramState* state);
  /// The first mesh's state; null without meshes.
  ProgramState* getProgramState() const;

  void setLightMask(uint32_t mask) { m_lightMask = mask; }
  uint32_t getLightMask() const { return m_lightMask; }
  /// Whether the meshes' shaders take light uniforms; without it no light is bound at all.
  void setShaderUsesLights(bool uses) { m_shaderUsesLights = uses; }
  bool getShaderUsesLights() const { return m_shaderUsesLights; }
  /// Meshes write depth even where their material blends.
  void setForceDepthWrite(bool force) { m_forceDepthWrite = force; }
  bool isForceDepthWrite() const { return m_forceDepthWrite; }
  /// An opaque model that most of the scene stands on (the ground) is drawn after the other
  /// opaque meshes, so that what covers it is not shaded twice.
  void setDrawnAfterOpaque(bool late) { m_drawnAfterOpaque = late; }
  bool isDrawnAfterOpaque() const { return m_drawnAfterOpaque; }

  /// The picture through the texture cache, on every mesh; false (meshes unchanged) when it
  /// cannot be loaded.
  bool setTexture(const std::string& file);
  void setTexture(Texture2D* texture);

  /// The union of this node's own meshes in world space; children are not included.
  AABB getAABB() const;
  /// The same for this node and every 3D sprite below it.
  AABB getAABBRecursively() const;

  /// The palette of the model file; this node's own copy, free to change.
  std::vector<Vec4>& getPalette() { return m_palette; }
  const std::vector<Vec4>& getPalette() const { return m_palette; }

  /// What draw() hands each mesh: the displayed colour and opacity, the light mask and flags.
  MeshLook getMeshLook() const;

  void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;

 public:
  Sprite3D() = default;

 protected:
  ~Sprite3D() override = default;

 private:
  void collectAABB(AABB& box) const;

  std::shared_ptr<const ModelData> m_model;
  std::vector<RefPtr<Mesh>> m_meshes;
  std::vector<Vec4> m_palette;
  uint32_t m_lightMask = DEFAULT_LIGHT_MASK;
  bool m_shaderUsesLights = false;
  bool m_forceDepthWrite = false;
  bool m_drawnAfterOpaque = false;
};

}  // namespace engine
