/// @file A program with its own uniform values.
#include "engine/render/ProgramState.h"

#include <new>

namespace engine {

// Refusing a null program here lets setVariant and apply use m_program without a check.
ProgramState* ProgramState::create(GLProgram* program) {
  if (!program) return nullptr;
  auto* state = new (std::nothrow) ProgramState();
  if (!state) return nullptr;
  state->m_program = program;
  state->autorelease();
  return state;
}

ProgramState* ProgramState::clone() const {
  ProgramState* copy = create(m_program.get());
  if (copy) {
    // The float values are duplicated, but textures are shared through their references. The
    // variant pointer stays valid because both states hold the program that owns it.
    copy->m_uniforms = m_uniforms;
    copy->m_variant = m_variant;
  }
  return copy;
}

void ProgramState::setVariant(const std::string& name) {
  GLProgram* variant = name.empty() ? nullptr : m_program->getVariant(name);
  // Null stands for drawing with the program itself. That covers an empty name, a name the sources
  // do not mention, and a variant that could not be allocated.
  m_variant = variant == m_program.get() ? nullptr : variant;
}

// New names go at the end and existing ones keep their place, which fixes the order in which apply
// hands out texture units. The reference holds only until another name is added, since the vector
// may then move.
ProgramState::Uniform& ProgramState::slot(const std::string& name) {
  for (Uniform& u : m_uniforms)
    if (u.name == name) return u;
  m_uniforms.emplace_back();
  m_uniforms.back().name = name;
  return m_uniforms.back();
}

void ProgramState::setFloats(const std::string& name, UniformType type, const float* values,
                             int count) {
  if (!values || count < 1) return;
  Uniform& u = slot(name);
  u.type = type;
  u.count = count;
  u.isTexture = false;
  // The name may have held a texture before, so its reference is let go.
  u.texture.reset();
  // Two Vec3 elements, for example, copy 2 * 3 = 6 floats, so values must point to that many.
  u.values.assign(values, values + static_cast<size_t>(uniformComponents(type)) * count);
}

void ProgramState::setUniform(const std::string& name, float value) {
  setFloats(name, UniformType::Float, &value, 1);
}

void ProgramState::setUniform(const std::string& name, const Vec2& v) {
  const float f[2] = {v.x, v.y};
  setFloats(name, UniformType::Vec2, f, 1);
}

void ProgramState::setUniform(const std::string& name, const Vec3& v) {
  const float f[3] = {v.x, v.y, v.z};
  setFloats(name, UniformType::Vec3, f, 1);
}

void ProgramState::setUniform(const std::string& name, const Vec4& v) {
  const float f[4] = {v.x, v.y, v.z, v.w};
  setFloats(name, UniformType::Vec4, f, 1);
}

void ProgramState::setUniform(const std::string& name, const Mat4& m) {
  setFloats(name, UniformType::Mat4, m.m, 1);
}

void ProgramState::setUniform(const std::string& name, const float* values, int count) {
  setFloats(name, UniformType::Float, values, count);
}

void ProgramState::setUniform(const std::string& name, const Vec3* values, int count) {
  // setFloats makes the same test, but the loop below would already have read the array by then.
  if (!values || count < 1) return;
  std::vector<float> f;
  f.reserve(static_cast<size_t>(count) * 3);
  // Flattened component by component into the tightly packed floats that setFloats expects.
  for (int i = 0; i < count; ++i) f.insert(f.end(), {values[i].x, values[i].y, values[i].z});
  setFloats(name, UniformType::Vec3, f.data(), count);
}

void ProgramState::setUniform(const std::string& name, const Vec4* values, int count) {
  if (!values || count < 1) return;
  std::vector<float> f;
  f.reserve(static_cast<size_t>(count) * 4);
  for (int i = 0; i < count; ++i)
    f.insert(f.end(), {values[i].x, values[i].y, values[i].z, values[i].w});
  setFloats(name, UniformType::Vec4, f.data(), count);
}

void ProgramState::setUniformTexture(const std::string& name, Texture2D* texture) {
  Uniform& u = slot(name);
  // Decides how apply sends the entry; type keeps its former value and means nothing while this is
  // set.
  u.isTexture = true;
  u.texture = texture;
  u.values.clear();
  u.count = 1;
}

const ProgramState::Uniform* ProgramState::getUniform(const std::string& name) const {
  for (const Uniform& u : m_uniforms)
    if (u.name == name) return &u;
  return nullptr;
}

// Can build a program: getId compiles a deferred one on its first use, so a device able to do so
// must be current by then.
void ProgramState::apply(int firstTextureUnit) const {
  GLDevice& device = GLDevice::current();
  // Comes before the values because the device sets uniforms on the program in use.
  device.useProgram(getDrawnProgram()->getId());
  int unit = firstTextureUnit;
  for (const Uniform& u : m_uniforms) {
    if (u.isTexture) {
      // Only textures advance the unit, and a null one still takes its place. Starting at 1, a
      // texture, a float and another texture use units 1 and 2.
      device.uniformTexture(u.name, unit++, u.texture.get());
    } else {
      device.uniform(u.name, u.type, u.values.data(), u.count);
    }
  }
}

}  // namespace engine
