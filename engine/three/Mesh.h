/// @file One mesh of a 3D sprite: geometry shared with every sprite of the same file, and a
/// material, program state and texture of its own.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/AABB.h"
#include "engine/base/Color.h"
#include "engine/base/Ref.h"
#include "engine/render/ProgramState.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/CommandPool.h"
#include "engine/three/LightBinding.h"
#include "engine/three/Material.h"
#include "engine/three/MeshCommand.h"
#include "engine/three/MeshData.h"

namespace engine {

class Renderer;
class Scene;

/// What a model passes to each of its meshes when it draws.
struct MeshLook {
  /// The node's displayed colour and opacity, 0..1.
  Color4F color;
  uint32_t lightMask = 0;
  bool shaderUsesLights = false;
  /// Whose lights light the mesh; none without a scene.
  const Scene* scene = nullptr;
  bool forceDepthWrite = false;
  /// Drawn with the meshes around the camera, after the other opaque ones.
  bool drawnAfterOpaque = false;
};

class Mesh : public Ref {
 public:
  /// Null when the model has no such mesh.
  static Mesh* create(std::shared_ptr<const ModelData> model, size_t index);

  const std::string& getName() const { return data().name; }
  const MeshData& getMeshData() const { return data(); }
  /// In the model's own space.
  const AABB& getAABB() const { return data().aabb; }
  uint32_t getPrimitiveType() const { return data().primitiveType; }
  uint32_t getIndexCount() const { return static_cast<uint32_t>(data().indexCount()); }
  uint32_t getIndexFormat() const { return data().indexFormat; }
  bool hasNormals() const { return data().hasNormals; }

  Material* getMaterial() const { return m_material.get(); }
  /// The program state of the material's first pass.
  ProgramState* getProgramState() const;
  void setProgramState(ProgramState* state);
  Texture2D* getTexture() const { return m_texture.get(); }
  void setTexture(Texture2D* texture) { m_texture = texture; }
  void setVisible(bool visible) { m_visible = visible; }
  bool isVisible() const { return m_visible; }

  /// Which lamp terms a lit draw computes per pixel: those of the bound lamps that light
  /// something within its bounds. The others would add nothing there.
  enum class LampTerms : uint8_t { None, PointOnly, SpotOnly, Both };
  /// Writes colour, texture and light uniforms into the program state of every pass. Given the
  /// world bounds of what will be drawn, a lit mesh draws with its program's variant for the
  /// lamps that reach them (kSunOnly when none does: beyond every lamp's range, or every lamp
  /// black); without bounds it draws with the program itself.
  void prepare(const MeshLook& look, const AABB* worldBounds = nullptr);
  /// The lamp terms the last prepare() chose (Both for a draw without light or bounds): draws
  /// of one program with the same terms and, unless None, the same light uniforms differ only
  /// in their colour, texture and transform.
  LampTerms getLampTerms() const { return m_lampTerms; }
  bool isSunOnly() const { return m_lampTerms == LampTerms::None; }
  /// The light uniforms the last prepare() wrote (none when the shader takes no light).
  const LightUniforms& getLightUniforms() const { return m_lights; }
  /// Program variants (see GLProgram::getVariant) of lit draws: no lamp reaches them; only the
  /// point lamp does; only the spot lamp does. And of draws without a texture.
  static constexpr const char* kSunOnly = "SUN_ONLY";
  static constexpr const char* kNoSpot = "NO_SPOT";
  static constexpr const char* kNoPoint = "NO_POINT";
  static constexpr const char* kNoTexture = "NO_TEXTURE";
  /// The variant a draw with those lamp terms and with or without a texture uses ("" for the
  /// program itself).
  static const std::string& variantFor(LampTerms terms, bool textured);
  /// prepare(), then, with a renderer, queues the mesh's command in the pass being gathered.
  void draw(Renderer* renderer, float globalZOrder, const Mat4& transform, uint32_t flags,
            const MeshLook& look);

 public:
  Mesh() = default;

 protected:
  ~Mesh() override = default;

 private:
  const MeshData& data() const { return m_model->meshes[m_index]; }

  std::shared_ptr<const ModelData> m_model;
  size_t m_index = 0;
  RefPtr<Material> m_material;
  RefPtr<Texture2D> m_texture;
  bool m_visible = true;
  LampTerms m_lampTerms = LampTerms::Both;
  LightUniforms m_lights;
  CommandPool<MeshCommand> m_commands;
};

}  // namespace engine
