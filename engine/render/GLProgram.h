/// @file A compiled shader program, and the names of the inputs the engine feeds every program.
///
/// Shader files written for the engine use these names; each is optional, a program simply
/// ignores what it does not declare.
///   attributes: a_position (vec3), a_normal (vec3), a_texCoord (vec2), a_color (vec4)
///   matrices:   u_MVPMatrix (model to clip), u_MMatrix (model to world), u_normalMatrix
///               (model to world for normals: multiply vec4(normal, 0.0))
///   look:       u_color (vec4: the node's displayed colour and opacity), u_texture (sampler2D),
///               u_hasTexture (float: 1 when u_texture holds a picture, else 0)
///   lights, all in world space, colours already scaled by intensity (see LightBinding.h):
///               u_ambientColor (vec3); u_dirLightColor, u_dirLightDir (vec3);
///               u_pointLightColor, u_pointLightPos (vec3), u_pointLightRangeInv (float);
///               u_spotLightColor, u_spotLightPos, u_spotLightDir (vec3),
///               u_spotLightInnerCos, u_spotLightOuterCos, u_spotLightRangeInv (float)
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

class GLProgram : public Ref {
 public:
  static constexpr const char* ATTRIBUTE_POSITION = "a_position";
  static constexpr const char* ATTRIBUTE_NORMAL = "a_normal";
  static constexpr const char* ATTRIBUTE_TEX_COORD = "a_texCoord";
  static constexpr const char* ATTRIBUTE_COLOR = "a_color";
  static constexpr const char* UNIFORM_MVP_MATRIX = "u_MVPMatrix";
  static constexpr const char* UNIFORM_M_MATRIX = "u_MMatrix";
  static constexpr const char* UNIFORM_NORMAL_MATRIX = "u_normalMatrix";
  static constexpr const char* UNIFORM_COLOR = "u_color";
  static constexpr const char* UNIFORM_TEXTURE = "u_texture";

  /// The two files are found on the asset search paths. Null, with the reason logged, when a
  /// file is missing or the program does not compile.
  static GLProgram* createWithFilenames(const std::string& vertexFile,
                                        const std::string& fragmentFile);
  static GLProgram* createWithSources(const std::string& vertexSource,
                                      const std::string& fragmentSource);
  /// The program is built the first time its id is asked for, so one that is never
  /// drawn with costs the driver nothing. A build that fails is logged then (once) and leaves
  /// the id 0.
  static GLProgram* createDeferred(const std::string& vertexSource,
                                   const std::string& fragmentSource);

  /// The device's handle; never 0 but for a deferred program that did not build.
  uint32_t getId() const;
  const std::string& getVertexSource() const { return m_vertexSource; }
  const std::string& getFragmentSource() const { return m_fragmentSource; }
  /// The program of the same sources with "#define <name>" put first (after a #version line),
  /// built the first time its id is asked for and kept with this one; this program itself when
  /// neither source mentions the name. A list of names separated by commas defines each name
  /// the sources mention. Null only when out of memory.
  GLProgram* getVariant(const std::string& name) const;

 public:
  GLProgram() = default;

 protected:
  ~GLProgram() override;

 private:
  /// Null (and the reason in why) when the device does not compile the sources.
  static GLProgram* build(const std::string& vs, const std::string& fs, std::string* why);

  mutable uint32_t m_id = 0;
  mutable bool m_deferred = false;
  std::string m_vertexSource;
  std::string m_fragmentSource;
  // Built variants by the names they define, and every name asked for with what it gave
  // (this program itself among them).
  mutable std::vector<std::pair<std::string, RefPtr<GLProgram>>> m_variants;
  mutable std::vector<std::pair<std::string, GLProgram*>> m_variantNames;
};

}  // namespace engine
