/// @file The GL device of a real OpenGL ES 2 context.
#include "engine/render/gles2/Gles2Device.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <iterator>
#include <vector>

#include "engine/base/Log.h"
#include "engine/render/GLProgram.h"
#include "engine/render/Texture2D.h"

namespace engine {
namespace {

// Carries out drawing calls on the current OpenGL ES 2 context while remembering the state it has
// set, so that a call repeating that state does not reach the driver. Programs are compiled and
// linked here with their uniform and attribute locations read once, and each program remembers the
// uniform values last sent to it. Textures are uploaded when first asked for and again when their
// size or version changes, and their GL copies go when Texture2D reports their end. The remembered
// state holds only while GL is driven through this class; after other code has changed it,
// invalidateState() must run before the next call.
GLuint compile(GLenum kind, const std::string& source, std::string* log) {
  GLuint shader = glCreateShader(kind);
  const char* text = source.c_str();
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok) return shader;
  if (log) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // At least one zeroed byte, so that a driver reporting no log still leaves a valid empty
    // string to append.
    std::vector<char> message(static_cast<size_t>(length > 0 ? length : 1), '\0');
    glGetShaderInfoLog(shader, static_cast<GLsizei>(message.size()), nullptr, message.data());
    *log = std::string(kind == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") +
           message.data();
  }
  glDeleteShader(shader);
  return 0;
}

GLint glFilter(Texture2D::Filter f) {
  return f == Texture2D::Filter::Nearest ? GL_NEAREST : GL_LINEAR;
}
GLint glWrap(Texture2D::Wrap w) {
  return w == Texture2D::Wrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
}

// The device told of textures going: the newest. One replacing another is made before the old
// one goes, so the old one must not take the news away from it.
Gles2Device* g_listening = nullptr;

}  // namespace

Gles2Device::Gles2Device() {
  // Rows are packed without padding. With GL's default alignment of 4, a LuminanceAlpha row 3
  // pixels wide would be read as 8 bytes instead of its 6, and the picture would shear.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  // One white, opaque pixel that stands in wherever there is no texture, so a shader that
  // multiplies by its sample keeps the vertex colour unchanged.
  glGenTextures(1, &m_white);
  glBindTexture(GL_TEXTURE_2D, m_white);
  const unsigned char white[4] = {255, 255, 255, 255};
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  g_listening = this;
  // The listener captures no device and goes through g_listening, so it always reaches the newest
  // one.
  Texture2D::setDestroyListener([](uint32_t id) {
    if (g_listening) g_listening->textureDestroyed(id);
  });
}

Gles2Device::~Gles2Device() {
  if (g_listening == this) {
    g_listening = nullptr;
    Texture2D::setDestroyListener(nullptr);
  }
  // Deleting GL names needs the context to be current here, so the device must go before its
  // context does.
  for (auto& entry : m_textures) glDeleteTextures(1, &entry.second.name);
  glDeleteTextures(1, &m_white);
  // Programs and buffers belong to the objects that made them (program caches, meshes): they
  // give them back themselves, and the context takes what is left when it goes.
}

// --- fixed-function state -----------------------------------------------------------------------

namespace {

/// The shadow's slot of a capability, or -1 for one it does not keep.
int capabilitySlot(uint32_t capability) {
  // The numbers are indices into m_capabilities, so each needs a place of its own there.
  switch (capability) {
    case GL_BLEND:
      return 0;
    case GL_CULL_FACE:
      return 1;
    case GL_DEPTH_TEST:
      return 2;
    case GL_STENCIL_TEST:
      return 3;
    case GL_SCISSOR_TEST:
      return 4;
    default:
      return -1;
  }
}

}  // namespace

void Gles2Device::setCapability(uint32_t capability, bool on) {
  const int slot = capabilitySlot(capability);
  // A remembered value of -1 (unknown) equals neither 0 nor 1, so the first call after
  // invalidateState() gets through. A capability without a slot is sent to the driver each time.
  if (slot >= 0) {
    if (m_capabilities[slot] == (on ? 1 : 0)) return;
    m_capabilities[slot] = on ? 1 : 0;
  }
  stateCall();
  if (on) {
    glEnable(capability);
  } else {
    glDisable(capability);
  }
}

void Gles2Device::enable(uint32_t capability) { setCapability(capability, true); }
void Gles2Device::disable(uint32_t capability) { setCapability(capability, false); }

void Gles2Device::colorMask(bool r, bool g, bool b, bool a) {
  // Packs the four flags into one number to compare: red and alpha alone give 1 + 8 = 9. The
  // unknown value -1 matches none of the results 0 to 15.
  const int bits = (r ? 1 : 0) | (g ? 2 : 0) | (b ? 4 : 0) | (a ? 8 : 0);
  if (m_colorMask == bits) return;
  m_colorMask = bits;
  stateCall();
  glColorMask(r, g, b, a);
}

void Gles2Device::depthMask(bool write) {
  if (m_depthMask == (write ? 1 : 0)) return;
  m_depthMask = write ? 1 : 0;
  stateCall();
  glDepthMask(write ? GL_TRUE : GL_FALSE);
}

void Gles2Device::depthFunc(uint32_t func) {
  if (m_depthFunc == func) return;
  m_depthFunc = func;
  stateCall();
  glDepthFunc(func);
}

void Gles2Device::cullFace(uint32_t face) {
  if (m_cullFace == face) return;
  m_cullFace = face;
  stateCall();
  glCullFace(face);
}

void Gles2Device::blendFunc(uint32_t source, uint32_t destination) {
  if (m_blendSource == source && m_blendDestination == destination) return;
  m_blendSource = source;
  m_blendDestination = destination;
  stateCall();
  glBlendFunc(source, destination);
}

void Gles2Device::stencilFunc(uint32_t func, int reference, uint32_t mask) {
  // The reference is cast only for the comparison; the driver gets it with its sign. A separate
  // flag marks the state as unknown, since any of the three numbers could be a real argument.
  const uint32_t now[3] = {func, static_cast<uint32_t>(reference), mask};
  if (m_stencilFuncKnown && std::equal(now, now + 3, m_stencilFunc)) return;
  std::copy(now, now + 3, m_stencilFunc);
  m_stencilFuncKnown = true;
  stateCall();
  glStencilFunc(func, reference, mask);
}

void Gles2Device::stencilOp(uint32_t stencilFail, uint32_t depthFail, uint32_t pass) {
  const uint32_t now[3] = {stencilFail, depthFail, pass};
  if (m_stencilOpKnown && std::equal(now, now + 3, m_stencilOp)) return;
  std::copy(now, now + 3, m_stencilOp);
  m_stencilOpKnown = true;
  stateCall();
  glStencilOp(stencilFail, depthFail, pass);
}

void Gles2Device::stencilMask(uint32_t mask) {
  if (m_stencilMask == mask) return;
  m_stencilMask = mask;
  stateCall();
  glStencilMask(mask);
}

void Gles2Device::scissor(int x, int y, int width, int height) {
  // GL refuses a negative size and would keep the previous box. Clamped to 0, a width of -5 gives
  // an empty box that lets nothing through, and the clamped numbers are the ones remembered.
  const int now[4] = {x, y, width < 0 ? 0 : width, height < 0 ? 0 : height};
  if (m_scissorKnown && std::equal(now, now + 4, m_scissor)) return;
  std::copy(now, now + 4, m_scissor);
  m_scissorKnown = true;
  stateCall();
  glScissor(now[0], now[1], now[2], now[3]);
}

// Forgets what the driver was last told without changing anything in GL, so the next call of each
// setter goes through even with the same arguments.
void Gles2Device::invalidateState() {
  std::fill(std::begin(m_capabilities), std::end(m_capabilities), static_cast<int8_t>(-1));
  m_colorMask = -1;
  m_depthMask = -1;
  m_depthFunc = m_cullFace = m_blendSource = m_blendDestination = m_stencilMask = -1;
  // m_program keeps its number, so uniform lookups still use it; only the shortcut in useProgram()
  // is switched off.
  m_stencilFuncKnown = m_stencilOpKnown = m_scissorKnown = m_programKnown = false;
  // With the unit unknown, bindTextureName() cannot record what it binds, until activeTexture()
  // names a unit again.
  m_activeUnit = -1;
  std::fill(std::begin(m_boundTextures), std::end(m_boundTextures), -1);
  m_arrayBuffer = m_elementBuffer = -1;
  // Drops the remembered uniform values but keeps the locations, which stay valid for as long as
  // the program is linked.
  for (auto& program : m_programs) program.second.values.clear();
}

// --- programs -----------------------------------------------------------------------------------

uint32_t Gles2Device::createProgram(const std::string& vertexSource,
                                    const std::string& fragmentSource, std::string* log) {
  GLuint vs = compile(GL_VERTEX_SHADER, vertexSource, log);
  if (!vs) return 0;
  GLuint fs = compile(GL_FRAGMENT_SHADER, fragmentSource, log);
  if (!fs) {
    // The failed shader was already deleted by compile(), so only the vertex shader is left to
    // give back.
    glDeleteShader(vs);
    return 0;
  }
  GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  // These bindings take effect at linking, so they must come before glLinkProgram(). Fixed
  // locations let vertexAttributeAt() serve different programs without a lookup by name.
  glBindAttribLocation(program, kPositionLocation, GLProgram::ATTRIBUTE_POSITION);
  glBindAttribLocation(program, kColorLocation, GLProgram::ATTRIBUTE_COLOR);
  glBindAttribLocation(program, kTexCoordLocation, GLProgram::ATTRIBUTE_TEX_COORD);
  glBindAttribLocation(program, kNormalLocation, GLProgram::ATTRIBUTE_NORMAL);
  glLinkProgram(program);
  // The linked program no longer needs its shaders. A shader deleted while still attached would
  // live on until the program goes, so they are detached first.
  glDetachShader(program, vs);
  glDetachShader(program, fs);
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    if (log) {
      GLint length = 0;
      glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
      std::vector<char> text(static_cast<size_t>(length > 0 ? length : 1), '\0');
      glGetProgramInfoLog(program, static_cast<GLsizei>(text.size()), nullptr, text.data());
      *log = std::string("link: ") + text.data();
    }
    glDeleteProgram(program);
    return 0;
  }
  // Every location is read now, once: a name the program lacks is then known to be -1 without
  // asking the driver at each draw.
  ProgramEntry entry;
  GLint count = 0, longest = 0;
  glGetProgramiv(program, GL_ACTIVE_UNIFORMS, &count);
  glGetProgramiv(program, GL_ACTIVE_UNIFORM_MAX_LENGTH, &longest);
  // GL counts the closing zero in the longest length; the lower bound of 1 covers a program with
  // no active uniforms.
  std::vector<char> name(static_cast<size_t>(std::max(longest, 1)) + 1, '\0');
  for (GLint i = 0; i < count; ++i) {
    GLint size = 0;
    GLenum type = 0;
    glGetActiveUniform(program, static_cast<GLuint>(i), static_cast<GLsizei>(name.size()), nullptr,
                       &size, &type, name.data());
    std::string text = name.data();
    // An array is set through its bare name or its first element's.
    const size_t bracket = text.find('[');
    // GL reports an array as "name[0]". Cut to "name", it is stored under both spellings with one
    // location.
    if (bracket != std::string::npos) text.resize(bracket);
    const GLint location = glGetUniformLocation(program, text.c_str());
    entry.uniforms.emplace(text, location);
    entry.uniforms.emplace(text + "[0]", location);
  }
  glGetProgramiv(program, GL_ACTIVE_ATTRIBUTES, &count);
  glGetProgramiv(program, GL_ACTIVE_ATTRIBUTE_MAX_LENGTH, &longest);
  name.assign(static_cast<size_t>(std::max(longest, 1)) + 1, '\0');
  for (GLint i = 0; i < count; ++i) {
    GLint size = 0;
    GLenum type = 0;
    glGetActiveAttrib(program, static_cast<GLuint>(i), static_cast<GLsizei>(name.size()), nullptr,
                      &size, &type, name.data());
    entry.attributes.emplace(name.data(), glGetAttribLocation(program, name.data()));
  }
  m_programs[program] = std::move(entry);
  return program;
}

void Gles2Device::deleteProgram(uint32_t program) {
  // Zero, and a program that this device did not create or has already deleted, stop here.
  if (!m_programs.erase(program)) return;
  // GL keeps a deleted program alive while it is in use, so it is taken out of use first. Zeroing
  // m_program also makes the location lookups answer -1.
  if (m_program == program) {
    stateCall();
    glUseProgram(0);
    m_program = 0;
  }
  glDeleteProgram(program);
}

void Gles2Device::useProgram(uint32_t program) {
  if (m_programKnown && m_program == program) return;
  stateCall();
  glUseProgram(program);
  m_program = program;
  m_programKnown = true;
}

// Answers for the program in use, so useProgram() must come first. With no program, or a name it
// lacks, the answer is -1.
int Gles2Device::uniformLocation(const std::string& name) {
  if (!m_program) return -1;
  auto entry = m_programs.find(m_program);
  if (entry == m_programs.end()) return -1;
  auto it = entry->second.uniforms.find(name);
  return it == entry->second.uniforms.end() ? -1 : it->second;
}

int Gles2Device::attributeLocation(const std::string& name) {
  if (!m_program) return -1;
  auto entry = m_programs.find(m_program);
  if (entry == m_programs.end()) return -1;
  auto it = entry->second.attributes.find(name);
  return it == entry->second.attributes.end() ? -1 : it->second;
}

// Uniform values belong to the program and survive a switch to another, so the last ones are kept
// per program and location. A location seen for the first time has an empty vector, whose size
// differs, so its values are sent. For a program without an entry nothing can be compared, and the
// caller is told to send.
bool Gles2Device::uniformChanged(int location, const float* values, size_t floats) {
  auto entry = m_programs.find(m_program);
  if (entry == m_programs.end()) return true;
  std::vector<float>& last = entry->second.values[location];
  if (last.size() == floats && std::equal(values, values + floats, last.begin())) return false;
  last.assign(values, values + floats);
  ++m_counts.uniforms;
  return true;
}

void Gles2Device::uniform(const std::string& name, UniformType type, const float* values,
                          int count) {
  int location = uniformLocation(name);
  if (location < 0 || !values || count < 1) return;
  // The caller's array must hold components times count floats: two Vec4 make 8. Sending one
  // afterwards differs in size and so counts as a change.
  if (!uniformChanged(location, values, static_cast<size_t>(uniformComponents(type)) * count))
    return;
  switch (type) {
    case UniformType::Float:
      glUniform1fv(location, count, values);
      break;
    case UniformType::Vec2:
      glUniform2fv(location, count, values);
      break;
    case UniformType::Vec3:
      glUniform3fv(location, count, values);
      break;
    case UniformType::Vec4:
      glUniform4fv(location, count, values);
      break;
    case UniformType::Mat4:
      // ES 2 accepts only GL_FALSE for the transpose argument, so the matrices must come in column
      // by column.
      glUniformMatrix4fv(location, count, GL_FALSE, values);
      break;
  }
}

void Gles2Device::uniformTexture(const std::string& name, int unit, const Texture2D* texture) {
  if (unit < 0) return;
  // textureName binds on the active unit: make it this one, so other units keep their textures.
  activeTexture(unit);
  // textureName() may upload the pixels on the way, which also happens on the unit chosen above.
  GLuint gl = texture ? textureName(*texture) : m_white;
  bindTextureName(gl);
  int location = uniformLocation(name);
  // The unit goes through the same float cache as other uniforms; a small whole number is exact as
  // a float. The driver itself must get it through glUniform1i(), as samplers take no float.
  const float asFloat = static_cast<float>(unit);
  if (location >= 0 && uniformChanged(location, &asFloat, 1)) glUniform1i(location, unit);
}

void Gles2Device::activeTexture(int unit) {
  if (m_activeUnit == unit) return;
  m_activeUnit = unit;
  stateCall();
  glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
}

void Gles2Device::bindTextureName(uint32_t name) {
  // Only units 0 to kUnits - 1 are remembered; on a higher or unknown one each bind goes to the
  // driver.
  if (m_activeUnit >= 0 && m_activeUnit < kUnits) {
    if (m_boundTextures[m_activeUnit] == name) return;
    m_boundTextures[m_activeUnit] = name;
  }
  stateCall();
  glBindTexture(GL_TEXTURE_2D, name);
}

// --- buffers and drawing ------------------------------------------------------------------------

uint32_t Gles2Device::createBuffer() {
  GLuint buffer = 0;
  glGenBuffers(1, &buffer);
  return buffer;
}

void Gles2Device::deleteBuffer(uint32_t buffer) {
  GLuint b = buffer;
  if (!b) return;
  // A buffer that goes is unbound by the driver.
  if (m_arrayBuffer == b) m_arrayBuffer = 0;
  // GL may hand the same number out again for a new buffer. Were it still remembered as bound,
  // bindBuffer() would skip the bind the new one needs.
  if (m_elementBuffer == b) m_elementBuffer = 0;
  glDeleteBuffers(1, &b);
}

void Gles2Device::bindBuffer(uint32_t target, uint32_t buffer) {
  int64_t* bound = target == GL_ARRAY_BUFFER           ? &m_arrayBuffer
                   : target == GL_ELEMENT_ARRAY_BUFFER ? &m_elementBuffer
                                                       : nullptr;
  if (bound) {
    if (*bound == buffer) return;
    *bound = buffer;
  }
  stateCall();
  glBindBuffer(target, buffer);
}

void Gles2Device::bufferData(uint32_t target, size_t size, const void* data, uint32_t usage) {
  // Fills whichever buffer is bound to the target, so bindBuffer() must come first. Null data
  // reserves the size and leaves the contents undefined.
  glBufferData(target, static_cast<GLsizeiptr>(size), data, usage);
}

void Gles2Device::vertexAttribute(const std::string& name, int size, uint32_t type, bool normalized,
                                  int stride, size_t offset) {
  int location = attributeLocation(name);
  if (location < 0) return;
  vertexAttributeAt(static_cast<uint32_t>(location), size, type, normalized, stride, offset);
}

void Gles2Device::vertexAttributeAt(uint32_t location, int size, uint32_t type, bool normalized,
                                    int stride, size_t offset) {
  // m_enabledAttributes has one bit for each location, and shifting by 32 or more would be
  // undefined.
  if (location >= 32) return;
  glEnableVertexAttribArray(location);
  // With an array buffer bound, GL reads this pointer argument as a byte offset into that buffer,
  // and it remembers the buffer for the attribute. The buffer must therefore be bound before this
  // call.
  glVertexAttribPointer(location, size, type, normalized ? GL_TRUE : GL_FALSE, stride,
                        reinterpret_cast<const void*>(offset));
  m_enabledAttributes |= 1u << location;
}

void Gles2Device::disableVertexAttributes() {
  // Ends as soon as the mask is empty: with bits 0 and 2 set it visits locations 0, 1 and 2, and
  // turns off 0 and 2.
  for (uint32_t location = 0; m_enabledAttributes; ++location) {
    if (m_enabledAttributes & (1u << location)) {
      glDisableVertexAttribArray(location);
      m_enabledAttributes &= ~(1u << location);
    }
  }
}

void Gles2Device::drawElements(uint32_t mode, int count, uint32_t type, size_t offset) {
  // An empty draw is neither sent nor counted.
  if (count <= 0) return;
  ++m_counts.draws;
  glDrawElements(mode, count, type, reinterpret_cast<const void*>(offset));
}

void Gles2Device::drawArrays(uint32_t mode, int first, int count) {
  if (count <= 0) return;
  ++m_counts.draws;
  glDrawArrays(mode, first, count);
}

// --- textures -----------------------------------------------------------------------------------

uint32_t Gles2Device::textureName(const Texture2D& texture) {
  // Creates the entry on first sight; its name is then 0, which marks it as fresh. The texture is
  // left bound on the active unit, so a caller that cares about the unit must choose it
  // beforehand.
  TextureEntry& entry = m_textures[texture.getId()];
  const int w = texture.getPixelsWide(), h = texture.getPixelsHigh();
  bool fresh = entry.name == 0;
  if (fresh) glGenTextures(1, &entry.name);
  bindTextureName(entry.name);
  bool sized = entry.width == w && entry.height == h;
  if (!texture.isRenderTarget()) {
    // Three reasons to upload: no GL copy yet, another size, or an edit. After updateRegion()
    // raises the version from 1 to 2, the next call sends the whole picture again, not just the
    // block.
    if (fresh || !sized || entry.version != texture.getVersion()) {
      // Decoded again here when a picture gave its pixels back after another upload.
      const auto& pixels = texture.getPixels();
      const GLenum format =
          texture.getFormat() == Texture2D::Format::LuminanceAlpha ? GL_LUMINANCE_ALPHA : GL_RGBA;
      // With the size unchanged the existing storage is overwritten; otherwise glTexImage2D()
      // allocates it anew.
      if (sized && !fresh) {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, w, h, format, GL_UNSIGNED_BYTE, pixels.data());
      } else {
        glTexImage2D(GL_TEXTURE_2D, 0, format, w, h, 0, format, GL_UNSIGNED_BYTE, pixels.data());
      }
      // Must follow the upload, which reads from these very pixels. A texture without a decoder
      // keeps them.
      texture.releasePixels();
    }
  } else if (fresh || !sized) {
    // A render target no pass has drawn into yet shows nothing rather than old memory.
    std::vector<unsigned char> clear(static_cast<size_t>(w) * h * 4, 0);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, clear.data());
  }
  entry.width = w;
  entry.height = h;
  entry.version = texture.getVersion();
  GLint minF = glFilter(texture.getMinFilter()), magF = glFilter(texture.getMagFilter());
  GLint ws = glWrap(texture.getWrapS()), wt = glWrap(texture.getWrapT());
  // In ES 2 filters and wraps belong to the texture, not to the unit, so the last ones sent are
  // kept in its entry and only a difference is sent.
  if (entry.minFilter != minF) glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minF);
  if (entry.magFilter != magF) glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magF);
  if (entry.wrapS != ws) glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, ws);
  if (entry.wrapT != wt) glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wt);
  entry.minFilter = minF;
  entry.magFilter = magF;
  entry.wrapS = ws;
  entry.wrapT = wt;
  return entry.name;
}

// A command may outlive its texture: an id that no longer resolves draws with the white pixel,
// just as id 0 does.
uint32_t Gles2Device::textureNameForId(uint32_t id) {
  if (id == 0) return m_white;
  const Texture2D* texture = Texture2D::findById(id);
  return texture ? textureName(*texture) : m_white;
}

void Gles2Device::bindTexture(uint32_t name) {
  activeTexture(0);
  bindTextureName(name);
}

void Gles2Device::deleteTextureName(uint32_t name) {
  // Takes a GL name, not a Texture2D id. The driver unbinds it from each unit, and GL may reuse
  // the number, so a stale record would make a later bind be skipped.
  for (int64_t& bound : m_boundTextures)
    if (bound == name) bound = 0;
  GLuint gl = name;
  glDeleteTextures(1, &gl);
}

void Gles2Device::textureDestroyed(uint32_t id) {
  auto it = m_textures.find(id);
  // A texture that was never uploaded has no entry, and m_textureGone is not called for it.
  if (it == m_textures.end()) return;
  // The driver unbinds a texture that goes from every unit.
  for (int64_t& bound : m_boundTextures)
    if (bound == it->second.name) bound = 0;
  glDeleteTextures(1, &it->second.name);
  m_textures.erase(it);
  // Called last, when the GL copy and the entry are gone and Texture2D::findById() no longer finds
  // the id.
  if (m_textureGone) m_textureGone(id);
}

}  // namespace engine
