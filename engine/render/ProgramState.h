/// @file A program with its own uniform values: what a mesh pass or a node draws with.
///
/// Values are kept, not sent: apply() makes the program current and sends every value, so a
/// value set after a draw was queued still reaches that draw when the queue runs later in the
/// frame. Setting a name again replaces its value (and its type and count).
#pragma once

#include <string>
#include <vector>

#include "engine/base/Mat4.h"
#include "engine/base/Ref.h"
#include "engine/base/Vec.h"
#include "engine/render/GLDevice.h"
#include "engine/render/GLProgram.h"
#include "engine/render/Texture2D.h"

namespace engine {

class ProgramState : public Ref {
 public:
  struct Uniform {
    std::string name;
    UniformType type = UniformType::Float;
    int count = 1;
    std::vector<float> values;
    bool isTexture = false;
    RefPtr<Texture2D> texture;
  };

  /// Null for a null program.
  static ProgramState* create(GLProgram* program);
  /// A new state (autoreleased) on the same program with copies of every value.
  ProgramState* clone() const;

  GLProgram* getProgram() const { return m_program.get(); }
  /// Draws with the program's variant of that name (see GLProgram::getVariant) until set
  /// again; an empty name draws with the program itself.
  void setVariant(const std::string& name);
  /// The program apply() makes current.
  GLProgram* getDrawnProgram() const { return m_variant ? m_variant : m_program.get(); }

  void setUniform(const std::string& name, float value);
  void setUniform(const std::string& name, const Vec2& value);
  void setUniform(const std::string& name, const Vec3& value);
  void setUniform(const std::string& name, const Vec4& value);
  void setUniform(const std::string& name, const Mat4& value);
  /// Arrays; nothing is set for a null pointer or a count below 1.
  void setUniform(const std::string& name, const float* values, int count);
  void setUniform(const std::string& name, const Vec3* values, int count);
  void setUniform(const std::string& name, const Vec4* values, int count);
  /// Retained until replaced; null leaves the sampler without a texture.
  void setUniformTexture(const std::string& name, Texture2D* texture);

  /// Null when never set.
  const Uniform* getUniform(const std::string& name) const;
  const std::vector<Uniform>& getUniforms() const { return m_uniforms; }

  /// Makes the program current and sends every value; textures take units firstTextureUnit,
  /// the next one, ... in the order their names were first set (a 2D draw keeps unit 0 for its
  /// own texture).
  void apply(int firstTextureUnit = 0) const;

 public:
  ProgramState() = default;

 protected:
  ~ProgramState() override = default;

 private:
  Uniform& slot(const std::string& name);
  void setFloats(const std::string& name, UniformType type, const float* values, int count);

  RefPtr<GLProgram> m_program;
  GLProgram* m_variant = nullptr;  // kept alive by m_program
  std::vector<Uniform> m_uniforms;
};

}  // namespace engine
