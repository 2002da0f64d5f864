/// @file The renderer backend that draws through OpenGL ES 2.
#include "engine/render/gles2/Gles2RenderBackend.h"

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <string>

#include "engine/base/Log.h"
#include "engine/render/CustomCommand.h"
#include "engine/render/GLProgram.h"
#include "engine/render/Program2D.h"
#include "engine/render/ProgramState.h"
#include "engine/render/Renderer.h"
#include "engine/render/ScissorState.h"
#include "engine/render/TransitionCommand.h"
#include "engine/render/gles2/TransitionComposer.h"

namespace engine {
namespace {

// SpriteVertex must stay free of padding, because drawBatch gives GL the whole array with sizeof
// as the stride: three position floats (12 bytes), four colour bytes (4) and two texture floats
// (8) make 24.
static_assert(sizeof(SpriteVertex) == 24, "sprite vertices are uploaded as they are");
static_assert(sizeof(ComposeVertex) == 24, "compose vertices are uploaded as they are");

// Works with already transformed vertices: drawTriangles moves them into world space, so
// u_MVPMatrix holds only the view and projection. Positions arrive as three floats and GL fills in
// w = 1. spriteVertexShader() also hands this source out, so renaming an attribute, uniform or
// varying affects any fragment shader paired with it.
const char* const kSpriteVertex = R"(
attribute vec4 a_position;
attribute vec4 a_color;
attribute vec2 a_texCoord;
uniform mat4 u_MVPMatrix;
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
void main() {
  v_color = a_color;
  v_texCoord = a_texCoord;
  gl_Position = u_MVPMatrix * a_position;
}
)";

const char* const kSpriteFragment = R"(
precision mediump float;
uniform sampler2D u_texture;
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
void main() {
  gl_FragColor = v_color * texture2D(u_texture, v_texCoord);
}
)";

// The weights add up to 1, so white stays white, while pure red (1, 0, 0) becomes 0.2126 in all
// three channels. Alpha passes through, which lets grey pictures blend as their coloured versions
// do.
const char* const kGrayFragment = R"(
precision mediump float;
uniform sampler2D u_texture;
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
void main() {
  vec4 c = v_color * texture2D(u_texture, v_texCoord);
  float luma = dot(c.rgb, vec3(0.2126, 0.7152, 0.0722));
  gl_FragColor = vec4(luma, luma, luma, c.a);
}
)";

// Takes no matrix: the composer's four-component positions are already in clip space.
const char* const kComposeVertex = R"(
attribute vec4 a_position;
attribute vec2 a_texCoord;
varying mediump vec2 v_texCoord;
void main() {
  v_texCoord = a_texCoord;
  gl_Position = a_position;
}
)";

// Shade darkens the colour alone and opacity then scales all four channels, as the premultiplied
// blend in composeTransition expects. White with a shade of 0.25 and an opacity of 0.5 comes out
// as rgb 0.375 and alpha 0.5.
const char* const kComposeFragment = R"(
precision mediump float;
uniform sampler2D u_texture;
uniform vec4 u_color;
uniform float u_solid;
uniform float u_opacity;
uniform float u_shade;
varying mediump vec2 v_texCoord;
void main() {
  vec4 c = u_solid > 0.5 ? u_color : texture2D(u_texture, v_texCoord);
  c.rgb *= 1.0 - u_shade;
  gl_FragColor = c * u_opacity;
}
)";

// Logs the build log under the given name and returns 0 when the program does not build, so
// callers can test the id.
uint32_t buildProgram(Gles2Device& device, const char* vs, const char* fs, const char* what) {
  std::string why;
  uint32_t program = device.createProgram(vs, fs, &why);
  if (!program)
    log(LogLevel::Error, "GLES2 backend: the %s program does not build: %s", what, why.c_str());
  return program;
}

// Looks for the name as a whole word in the space-separated extension list, since one extension's
// name may be the start of a longer one. A partial hit moves the search on by one character.
// Without a list, as when no context is current, the answer is no.
bool hasExtension(const char* name) {
  const char* all = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
  if (!all) return false;
  size_t n = std::strlen(name);
  for (const char* p = std::strstr(all, name); p; p = std::strstr(p + 1, name))
    if ((p == all || p[-1] == ' ') && (p[n] == ' ' || p[n] == '\0')) return true;
  return false;
}

// Checks whichever framebuffer is bound, so the caller must have bound the one it names. A failure
// is logged; the callers here carry on with the target.
bool checkComplete(const char* what) {
  GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  if (status == GL_FRAMEBUFFER_COMPLETE) return true;
  log(LogLevel::Error, "GLES2 backend: %s is not complete (0x%x)", what, status);
  return false;
}

}  // namespace

const char* Gles2RenderBackend::spriteVertexShader() { return kSpriteVertex; }

// The context has to be current before the device exists, and the device has to exist before the
// programs and buffers made through it. Only the sprite program is built here; the grey-scale and
// transition ones just get their sources and wait for programOf.
Gles2RenderBackend::Gles2RenderBackend(std::shared_ptr<GLContext> context)
    : m_context(std::move(context)) {
  if (m_context) m_context->makeCurrent();
  m_device = std::make_unique<Gles2Device>();
  GLDevice::setCurrent(m_device.get());
  // A framebuffer around a render target's texture is useless once the device has freed the GL
  // copy, so it goes at the same moment. Ids without an entry are ordinary textures. The entry's
  // color is 0, because the device owns that texture, so freeTarget does not delete it a second
  // time.
  m_device->setTextureGoneListener([this](uint32_t id) {
    auto it = m_frameTargets.find(id);
    if (it == m_frameTargets.end()) return;
    freeTarget(it->second);
    m_frameTargets.erase(it);
  });
  // Must be known before the first makeDepthStencil, which chooses its storage by it.
  m_packedDepthStencil = hasExtension("GL_OES_packed_depth_stencil");
  m_spriteProgram = buildProgram(*m_device, kSpriteVertex, kSpriteFragment, "sprite");
  m_grayProgram = {kSpriteVertex, kGrayFragment, "grey-scale"};
  m_composeProgram = {kComposeVertex, kComposeFragment, "transition"};
  m_vertexBuffer = m_device->createBuffer();
  m_indexBuffer = m_device->createBuffer();
}

// Everything is freed while the device still exists, since freeTarget and the program and buffer
// deletions go through it.
Gles2RenderBackend::~Gles2RenderBackend() {
  if (m_context) m_context->makeCurrent();
  for (Target& t : m_layers) freeTarget(t);
  freeTarget(m_layerDepth);
  for (auto& entry : m_frameTargets) freeTarget(entry.second);
  freeTarget(m_scratch);
  // The entries of m_frameTargets are freed but still in the map, and the listener holds this, so
  // it is removed before the device itself is torn down.
  m_device->setTextureGoneListener(nullptr);
  for (uint32_t program : {m_spriteProgram, m_grayProgram.id, m_composeProgram.id})
    if (program) m_device->deleteProgram(program);
  m_device->deleteBuffer(m_vertexBuffer);
  m_device->deleteBuffer(m_indexBuffer);
  // Another device may have been made current since; only this backend's own registration is
  // withdrawn.
  if (&GLDevice::current() == m_device.get()) GLDevice::setCurrent(nullptr);
}

// --- frames and passes --------------------------------------------------------------------------

void Gles2RenderBackend::beginFrame(const Color4F& clearColor) {
  if (m_context) m_context->makeCurrent();
  // Kept for the rest of the frame: beginPass uses it as the background of layers that bring no
  // clear colour of their own.
  m_clearColor = clearColor;
  m_screen.framebuffer = 0;
  m_screen.width = m_context ? m_context->getWidth() : 1;
  m_screen.height = m_context ? m_context->getHeight() : 1;
  // The flags mean "cleared, and so drawn to, in this frame". beginPass sets them,
  // composeTransition ignores layers without one, and endFrame frees all layers when none is set.
  m_layerCleared.assign(m_layers.size(), false);
  m_layerDepthOwner = 0;
  m_pass = RenderPassInfo();
  ScissorState::instance().reset();
  bindTarget(m_screen);
  // glClear obeys the write masks and the scissor test, so the state is reset before clearing,
  // here and in beginPass.
  resetState();
  clear(true, clearColor, true);
}

// Chooses the target in a fixed order: the pass's own frame buffer, then a layer, then the screen.
// Clears asked for by the pass are combined with those the target needs on its first use.
void Gles2RenderBackend::beginPass(const RenderPassInfo& pass) {
  // The waiting batch belongs to the previous pass; it must be drawn before m_pass changes, as
  // flush takes the view and projection from there, and before another target is bound.
  flush();
  m_pass = pass;
  ScissorState::instance().reset();
  bool clearColor = pass.clearColorBuffer;
  bool clearDepth = pass.clearDepth;
  Color4F color = pass.clearColor;
  if (pass.target) {
    auto* frameBuffer = const_cast<FrameBuffer*>(static_cast<const FrameBuffer*>(pass.target));
    bindTarget(frameBufferTarget(*frameBuffer));
    if (frameBuffer->isClearPending()) {
      // A colour the pass asks for wins over the frame buffer's own. Either way the pending clear
      // counts as done, so a later pass to the same frame buffer keeps what was drawn.
      if (!clearColor) color = frameBuffer->getClearColor();
      clearColor = true;
      frameBuffer->clearDone();
    }
  } else if (pass.layer > 0) {
    bindTarget(layerTarget(pass.layer));
    size_t index = static_cast<size_t>(pass.layer - 1);
    if (!m_layerCleared[index]) {
      // A layer holds a whole scene, so it starts from the screen's own background.
      m_layerCleared[index] = true;
      if (!clearColor) color = m_clearColor;
      clearColor = true;
    }
    // All layers share one depth and stencil buffer. If passes go to layer 1, layer 2 and layer 1
    // again, the third clears depth and stencil but keeps layer 1's colour, whose flag is already
    // set.
    if (m_layerDepthOwner != pass.layer) {
      // What the shared depth and stencil hold belongs to another layer's scene.
      m_layerDepthOwner = pass.layer;
      clearDepth = true;
    }
  } else {
    bindTarget(m_screen);
  }
  resetState();
  // Clearing the colour takes depth and stencil with it, as old depth values would hide parts of
  // the new picture.
  clear(clearColor, color, clearDepth || clearColor);
}

void Gles2RenderBackend::endPass(const RenderPassInfo&) { flush(); }

void Gles2RenderBackend::endFrame() {
  flush();
  // Runs after the flush, so the counts shown include the last batch.
  if (renderer() && renderer()->isDisplayStats()) drawStats();
  m_stats.frameDrawn(std::chrono::steady_clock::now());
  ScissorState::instance().reset();
  // Layers only live through transitions, and each frame draws them afresh: a frame that
  // used none gives their screen-sized colour and depth back until the next transition.
  if (!m_layers.empty() &&
      std::find(m_layerCleared.begin(), m_layerCleared.end(), true) == m_layerCleared.end()) {
    for (Target& t : m_layers) freeTarget(t);
    freeTarget(m_layerDepth);
    m_layers.clear();
    m_layerCleared.clear();
  }
}

// Returns the screen as tightly packed RGBA rows, top row first. On failure rgba is left as it
// was, though width and height are already set. Framebuffer 0 stays bound without m_target being
// told; the next bindTarget brings the two back in step.
bool Gles2RenderBackend::readScreen(std::vector<unsigned char>& rgba, int& width, int& height) {
  if (m_context) m_context->makeCurrent();
  width = m_screen.width;
  height = m_screen.height;
  if (width <= 0 || height <= 0) return false;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  while (glGetError() != GL_NO_ERROR) {
    // Errors left by earlier calls are not this read's.
  }
  // Four bytes a pixel make every row a multiple of 4, so GL's default pack alignment adds no
  // padding.
  const size_t row = static_cast<size_t>(width) * 4;
  std::vector<unsigned char> bottomUp(row * height);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
  if (glGetError() != GL_NO_ERROR) return false;
  rgba.resize(bottomUp.size());
  // GL delivers the bottom row first, so the rows are turned over: with a height of 480, row 0 is
  // copied from row 479.
  for (int y = 0; y < height; ++y)
    std::memcpy(&rgba[row * y], &bottomUp[row * (height - 1 - y)], row);
  return true;
}

// --- drawing ------------------------------------------------------------------------------------

void Gles2RenderBackend::drawTriangles(const TrianglesCommand& command) {
  const TrianglesCommand::Triangles& t = command.getTriangles();
  if (!t.vertices || !t.indices || t.vertexCount == 0 || t.indexCount == 0 || t.vertexCount > 65536)
    return;
  // Checked before anything is appended, so a bad command is dropped whole. Once the base is
  // added, such an index would point at the vertices of another command.
  for (uint32_t i = 0; i < t.indexCount; ++i)
    if (t.indices[i] >= t.vertexCount) {
      log(LogLevel::Warning, "GLES2 backend: triangles with an index past their vertices");
      return;
    }
  BatchKey key{command.getTextureId(), command.getProgramId(), command.getBlendFunc(),
               command.is3D(), command.getProgramState()};
  if (leavesScreenAsItIs(key, t)) return;
  // The state's values may change between two draws through it, so it never joins a batch.
  if (!(key == m_batchKey) || key.state || m_vertices.size() + t.vertexCount > 65536) flush();
  // Set only after the flush above, which still needs the old key. With 65000 vertices waiting, a
  // command of 600 would make 65600, so it flushes first and its base starts again at 0.
  m_batchKey = key;
  const auto base = static_cast<uint32_t>(m_vertices.size());
  // Transforming here rather than in the shader lets commands with different transforms share one
  // draw call.
  const Mat4& m = command.getTransform();
  const bool identity = m == Mat4::IDENTITY;
  for (uint32_t i = 0; i < t.vertexCount; ++i) {
    SpriteVertex v = t.vertices[i];
    if (!identity) v.position = m.transformPoint(v.position);
    m_vertices.push_back(v);
  }
  for (uint32_t i = 0; i < t.indexCount; ++i)
    m_indices.push_back(static_cast<uint16_t>(base + t.indices[i]));
  // Drawn at once, while the state still holds the values meant for this command.
  if (key.state) flush();
}

// Tells whether drawing would change no pixel, judging by the vertex colours alone. With GL_ONE
// and GL_ONE_MINUS_SRC_ALPHA, vertices of (0, 0, 0, 0) are skipped, but (255, 255, 255, 0) is
// drawn because its colour would still be added. Skipping loses nothing else: drawBatch writes
// neither depth nor stencil.
bool Gles2RenderBackend::leavesScreenAsItIs(const BatchKey& key,
                                            const TrianglesCommand::Triangles& t) {
  // Only the backend's own programs are known to multiply the texture by the vertex colour.
  if (key.state || (key.program != 0 && key.program != kGrayScaleProgramId)) return false;
  // With a source alpha of 0, these keep what is on the screen whole...
  if (key.blend.dst != GL_ONE_MINUS_SRC_ALPHA && key.blend.dst != GL_ONE) return false;
  bool black = true;
  for (uint32_t i = 0; i < t.vertexCount; ++i) {
    const Color4B& c = t.vertices[i].color;
    if (c.a != 0) return false;
    black = black && c.r == 0 && c.g == 0 && c.b == 0;
  }
  // ...and these add nothing to it: a fully faded picture is not drawn at all.
  return key.blend.src == GL_SRC_ALPHA || key.blend.src == GL_ZERO ||
         (key.blend.src == GL_ONE && black);
}

// Draws what drawTriangles gathered and counts it for the statistics. Whatever changes the target,
// the view or the order of drawing has to call it first, or the waiting triangles land in the
// wrong place. Vertices and indices are filled together, so having no indices means there is no
// batch.
void Gles2RenderBackend::flush() {
  if (m_indices.empty()) return;
  drawBatch(m_batchKey, m_pass.viewProjection, m_vertices.data(), m_vertices.size(),
            m_indices.data(), m_indices.size());
  if (renderer()) {
    renderer()->addDrawnBatches(1);
    renderer()->addDrawnVertices(static_cast<unsigned>(m_vertices.size()));
  }
  m_vertices.clear();
  m_indices.clear();
}

uint32_t Gles2RenderBackend::programOf(LazyProgram& program) {
  if (!program.tried) {
    // Marked before building, so a program that fails keeps the id 0 and is not compiled and
    // logged again on every use.
    program.tried = true;
    program.id = buildProgram(*m_device, program.vertex, program.fragment, program.what);
  }
  return program.id;
}

// Maps 0 and the grey-scale id to the backend's own programs; any other id is taken as the
// device's name of a program and passed on unchanged.
uint32_t Gles2RenderBackend::programFor(uint32_t programId) {
  if (programId == 0) return m_spriteProgram;
  if (programId == kGrayScaleProgramId) return programOf(m_grayProgram);
  return programId;
}

// Sets all the state it relies on, because meshes and custom commands may have drawn in between.
// It does not touch the batch vectors, which lets drawStats use it with vertices and a matrix of
// its own.
void Gles2RenderBackend::drawBatch(const BatchKey& key, const Mat4& viewProjection,
                                   const SpriteVertex* vertices, size_t vertexCount,
                                   const uint16_t* indices, size_t indexCount) {
  // The program is made current before any uniform is sent, since the device sends uniforms to the
  // current program. A state without a program falls back to the key's program, and its values are
  // then not applied.
  if (key.state && key.state->getProgram()) {
    m_device->useProgram(key.state->getProgram()->getId());
    m_device->uniformTexture(GLProgram::UNIFORM_TEXTURE, 0, Texture2D::findById(key.texture));
    key.state->apply(1);  // after, so that a u_texture of the state's own wins
  } else {
    m_device->useProgram(programFor(key.program));
    // No sampler uniform is set here: samplers start at 0 in a newly linked program, and
    // bindTexture binds to unit 0.
    m_device->bindTexture(m_device->textureNameForId(key.texture));
  }
  // Sent after the state's values, so the pass's matrix replaces any that the state set under this
  // name.
  m_device->uniform(GLProgram::UNIFORM_MVP_MATRIX, UniformType::Mat4, viewProjection.m, 1);
  m_device->disable(GL_CULL_FACE);
  m_device->disable(GL_STENCIL_TEST);
  if (key.depthTest) {
    // Pictures in 3D space blend over what is behind them and hide nothing themselves.
    m_device->enable(GL_DEPTH_TEST);
    m_device->depthFunc(GL_LEQUAL);
    m_device->depthMask(false);
  } else {
    m_device->disable(GL_DEPTH_TEST);
  }
  m_device->enable(GL_BLEND);
  m_device->blendFunc(key.blend.src, key.blend.dst);
  applyScissor();
  m_device->bindBuffer(GL_ARRAY_BUFFER, m_vertexBuffer);
  m_device->bufferData(GL_ARRAY_BUFFER, vertexCount * sizeof(SpriteVertex), vertices,
                       GL_STREAM_DRAW);
  m_device->bindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_indexBuffer);
  m_device->bufferData(GL_ELEMENT_ARRAY_BUFFER, indexCount * sizeof(uint16_t), indices,
                       GL_STREAM_DRAW);
  m_device->disableVertexAttributes();
  const int stride = sizeof(SpriteVertex);
  m_device->vertexAttributeAt(Gles2Device::kPositionLocation, 3, GL_FLOAT, false, stride,
                              offsetof(SpriteVertex, position));
  // Normalized, so the colour bytes 0 to 255 reach the shader as 0.0 to 1.0.
  m_device->vertexAttributeAt(Gles2Device::kColorLocation, 4, GL_UNSIGNED_BYTE, true, stride,
                              offsetof(SpriteVertex, color));
  m_device->vertexAttributeAt(Gles2Device::kTexCoordLocation, 2, GL_FLOAT, false, stride,
                              offsetof(SpriteVertex, texCoord));
  m_device->drawElements(GL_TRIANGLES, static_cast<int>(indexCount), GL_UNSIGNED_SHORT, 0);
  // Left enabled, these would point meshes drawn next at this buffer.
  m_device->disableVertexAttributes();
  m_device->bindBuffer(GL_ARRAY_BUFFER, 0);
  m_device->bindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
}

// The waiting triangles were issued earlier and must lie under what the command draws. The command
// starts with the scissor already in place.
void Gles2RenderBackend::executeCustom(const CustomCommand& command) {
  flush();
  applyScissor();
  command.execute();
}

// Draws the pieces the composer returns, in its order, over the current target, sampling the
// layers that earlier passes of this frame filled. If the transition program does not build,
// nothing is drawn.
void Gles2RenderBackend::composeTransition(const TransitionCommand& command) {
  flush();
  const uint32_t composeProgram = programOf(m_composeProgram);
  if (!composeProgram) return;
  const float aspect =
      m_target.height > 0 ? static_cast<float>(m_target.width) / m_target.height : 1.0f;
  // Gives 0 for layers that were never made or not drawn this frame; their colour would be an old
  // picture.
  auto layerTexture = [this](int layer) -> uint32_t {
    if (layer <= 0 || static_cast<size_t>(layer) > m_layers.size()) return 0;
    if (!m_layerCleared[static_cast<size_t>(layer - 1)]) return 0;  // nothing drawn this frame
    return m_layers[static_cast<size_t>(layer - 1)].color;
  };
  const uint32_t outTexture = layerTexture(command.getOutLayer());
  const uint32_t inTexture = layerTexture(command.getInLayer());
  const Color3B& c = command.getColor();
  const float color[4] = {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, 1.0f};

  m_device->disable(GL_CULL_FACE);
  m_device->disable(GL_STENCIL_TEST);
  m_device->disable(GL_DEPTH_TEST);
  m_device->disable(GL_SCISSOR_TEST);
  m_device->enable(GL_BLEND);
  // The shader's output is already multiplied by its opacity, so the source is added whole.
  m_device->blendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  m_device->useProgram(composeProgram);
  m_device->uniform("u_color", UniformType::Vec4, color, 1);
  for (const ComposePiece& piece :
       engine::composeTransition(command.getKind(), command.getProgress(), aspect)) {
    uint32_t texture = 0;
    if (piece.source != ComposePiece::Source::Color) {
      texture = piece.source == ComposePiece::Source::Out ? outTexture : inTexture;
      if (!texture) continue;  // no scene there: the cleared screen shows
    }
    if (piece.indices.empty()) continue;
    // The texture name is 0 only for plain colour pieces by now, as scene pieces without a texture
    // were skipped above. Those pieces get the white texture bound, and u_solid makes the shader
    // use u_color instead.
    const float solid = texture ? 0.0f : 1.0f;
    m_device->uniform("u_solid", UniformType::Float, &solid, 1);
    m_device->uniform("u_opacity", UniformType::Float, &piece.opacity, 1);
    m_device->uniform("u_shade", UniformType::Float, &piece.shade, 1);
    m_device->bindTexture(texture ? texture : m_device->whiteTexture());
    m_device->bindBuffer(GL_ARRAY_BUFFER, m_vertexBuffer);
    m_device->bufferData(GL_ARRAY_BUFFER, piece.vertices.size() * sizeof(ComposeVertex),
                         piece.vertices.data(), GL_STREAM_DRAW);
    m_device->bindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_indexBuffer);
    m_device->bufferData(GL_ELEMENT_ARRAY_BUFFER, piece.indices.size() * sizeof(uint16_t),
                         piece.indices.data(), GL_STREAM_DRAW);
    m_device->disableVertexAttributes();
    m_device->vertexAttributeAt(Gles2Device::kPositionLocation, 4, GL_FLOAT, false,
                                sizeof(ComposeVertex), offsetof(ComposeVertex, x));
    m_device->vertexAttributeAt(Gles2Device::kTexCoordLocation, 2, GL_FLOAT, false,
                                sizeof(ComposeVertex), offsetof(ComposeVertex, u));
    m_device->drawElements(GL_TRIANGLES, static_cast<int>(piece.indices.size()), GL_UNSIGNED_SHORT,
                           0);
    if (renderer()) {
      renderer()->addDrawnBatches(1);
      renderer()->addDrawnVertices(static_cast<unsigned>(piece.vertices.size()));
    }
  }
  m_device->disableVertexAttributes();
  m_device->bindBuffer(GL_ARRAY_BUFFER, 0);
  m_device->bindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
}

void Gles2RenderBackend::drawStats() {
  bindTarget(m_screen);
  resetState();
  std::vector<SpriteVertex> vertices;
  std::vector<uint16_t> indices;
  unsigned draws = renderer() ? renderer()->getDrawnBatches() : 0;
  unsigned count = renderer() ? renderer()->getDrawnVertices() : 0;
  m_stats.layout(m_stats.text(draws, count), m_screen.height, vertices, indices);
  if (!m_stats.getTexture() || indices.empty()) return;
  // One unit is one pixel of the screen, whatever view the last pass had.
  Mat4 pixels = Mat4::orthographic(0.0f, static_cast<float>(m_screen.width), 0.0f,
                                   static_cast<float>(m_screen.height), -1.0f, 1.0f);
  BatchKey key{m_stats.getTexture()->getId(), 0, BlendFunc::ALPHA_PREMULTIPLIED, false};
  // Goes straight to drawBatch instead of through flush, so the display does not count itself.
  drawBatch(key, pixels, vertices.data(), vertices.size(), indices.data(), indices.size());
}

// --- state and targets --------------------------------------------------------------------------

void Gles2RenderBackend::applyScissor() {
  const ScissorState& scissor = ScissorState::instance();
  if (!scissor.isEnabled()) {
    m_device->disable(GL_SCISSOR_TEST);
    return;
  }
  // The rectangle is in world units: map its corners as the pass sees them.
  const Rect& r = scissor.getRect();
  // Starts as an inside-out box. If every corner is skipped below, it stays that way and becomes 0
  // x 0, which cuts off all drawing rather than none.
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  for (int i = 0; i < 4; ++i) {
    Vec4 p = m_pass.viewProjection.transform(
        Vec4((i & 1) ? r.getMaxX() : r.getMinX(), (i & 2) ? r.getMaxY() : r.getMinY(), 0, 1));
    if (std::fabs(p.w) < 1e-6f) continue;
    // Maps -1..1 to pixels: on a target 800 wide, x / w = -0.5 gives (-0.5 + 1) * 0.5 * 800 = 200.
    float sx = (p.x / p.w + 1.0f) * 0.5f * m_target.width;
    float sy = (p.y / p.w + 1.0f) * 0.5f * m_target.height;
    x0 = std::min(x0, sx), x1 = std::max(x1, sx);
    y0 = std::min(y0, sy), y1 = std::max(y1, sy);
  }
  int ix0 = x1 < x0 ? 0 : static_cast<int>(std::lround(x0));
  int iy0 = y1 < y0 ? 0 : static_cast<int>(std::lround(y0));
  int ix1 = x1 < x0 ? 0 : static_cast<int>(std::lround(x1));
  int iy1 = y1 < y0 ? 0 : static_cast<int>(std::lround(y1));
  m_device->enable(GL_SCISSOR_TEST);
  m_device->scissor(ix0, iy0, std::max(0, ix1 - ix0), std::max(0, iy1 - iy0));
}

// Copies only the framebuffer name and the size, so m_target owns no GL object. applyScissor and
// composeTransition read their sizes from it, so drawing targets should be bound through here.
void Gles2RenderBackend::bindTarget(const Target& target) {
  glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
  glViewport(0, 0, target.width, target.height);
  m_target.framebuffer = target.framebuffer;
  m_target.width = target.width;
  m_target.height = target.height;
}

void Gles2RenderBackend::resetState() {
  m_device->colorMask(true, true, true, true);
  m_device->depthMask(true);
  m_device->stencilMask(0xFF);
  m_device->disable(GL_STENCIL_TEST);
  m_device->disable(GL_CULL_FACE);
  m_device->disable(GL_SCISSOR_TEST);
  m_device->disable(GL_DEPTH_TEST);
  m_device->depthFunc(GL_LEQUAL);
  // Called on GL directly, as the device has no call for the winding order.
  glFrontFace(GL_CCW);
  m_device->cullFace(GL_BACK);
  m_device->enable(GL_BLEND);
  m_device->blendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

void Gles2RenderBackend::clear(bool color, const Color4F& value, bool depthAndStencil) {
  GLbitfield bits = 0;
  if (color) {
    glClearColor(value.r, value.g, value.b, value.a);
    bits |= GL_COLOR_BUFFER_BIT;
  }
  if (depthAndStencil) {
    glClearDepthf(1.0f);
    glClearStencil(0);
    bits |= GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT;
  }
  if (bits) glClear(bits);
}

// Makes the buffers and attaches them to the framebuffer that is bound, which must therefore be
// the one they are for. With packed storage t.stencil stays 0, which tells attachDepthStencil to
// use the one buffer for both.
void Gles2RenderBackend::makeDepthStencil(Target& t, int width, int height) {
  glGenRenderbuffers(1, &t.depthStencil);
  glBindRenderbuffer(GL_RENDERBUFFER, t.depthStencil);
  if (m_packedDepthStencil) {
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8_OES, width, height);
  } else {
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT16, width, height);
    glGenRenderbuffers(1, &t.stencil);
    glBindRenderbuffer(GL_RENDERBUFFER, t.stencil);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_STENCIL_INDEX8, width, height);
  }
  glBindRenderbuffer(GL_RENDERBUFFER, 0);
  attachDepthStencil(t);
}

void Gles2RenderBackend::attachDepthStencil(const Target& t) {
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depthStencil);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                            t.stencil ? t.stencil : t.depthStencil);
}

// Deletes whatever the target holds and resets it, so a second call does nothing. The colour goes
// through the device, whose record of bound textures would otherwise keep a deleted name.
void Gles2RenderBackend::freeTarget(Target& t) {
  if (t.framebuffer) glDeleteFramebuffers(1, &t.framebuffer);
  if (t.color) m_device->deleteTextureName(t.color);
  if (t.depthStencil) glDeleteRenderbuffers(1, &t.depthStencil);
  if (t.stencil) glDeleteRenderbuffers(1, &t.stencil);
  t = Target();
}

// Layers count from 1, so layer 1 is index 0. Asking for a higher layer first leaves empty entries
// below it, which get their GL objects when they are used. The reference lasts only until the list
// next grows or is cleared.
Gles2RenderBackend::Target& Gles2RenderBackend::layerTarget(int layer) {
  size_t index = static_cast<size_t>(layer - 1);
  if (m_layers.size() <= index) {
    m_layers.resize(index + 1);
    m_layerCleared.resize(index + 1, false);
  }
  Target& t = m_layers[index];
  // A layer made for another screen size is rebuilt, as it has to cover the whole screen.
  if (t.framebuffer && t.width == m_screen.width && t.height == m_screen.height) return t;
  freeTarget(t);
  t.width = m_screen.width;
  t.height = m_screen.height;
  glGenTextures(1, &t.color);
  // Bound through the device so that its shadow stays true; the calls below then act on this
  // texture.
  m_device->bindTexture(t.color);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, t.width, t.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  // ES 2 samples textures whose sides are not powers of two only with clamped edges and no
  // mipmaps, and a screen's size rarely is one.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glGenFramebuffers(1, &t.framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, t.framebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color, 0);
  // After a change of screen size, the first layer used replaces the shared buffer and the others,
  // rebuilt in turn, find it fitting and just attach it.
  if (!m_layerDepth.depthStencil || m_layerDepth.width != t.width ||
      m_layerDepth.height != t.height) {
    freeTarget(m_layerDepth);
    m_layerDepth.width = t.width;
    m_layerDepth.height = t.height;
    makeDepthStencil(m_layerDepth, t.width, t.height);
  } else {
    attachDepthStencil(m_layerDepth);
  }
  checkComplete("a transition layer");
  return t;
}

// Finds or makes the GL framebuffer for the colour texture, keyed by the texture's engine id, so
// frame buffers sharing a colour texture share one entry. Its depth and stencil follow whichever
// frame buffer asked last.
Gles2RenderBackend::Target& Gles2RenderBackend::frameBufferTarget(const FrameBuffer& frameBuffer) {
  RenderTarget* color = frameBuffer.getRenderTarget();
  if (!color || !color->getTexture()) {
    // Nothing would show what is drawn: draw it somewhere harmless.
    if (!m_scratch.framebuffer) {
      m_scratch.width = m_scratch.height = 1;
      glGenTextures(1, &m_scratch.color);
      m_device->bindTexture(m_scratch.color);
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
      glGenFramebuffers(1, &m_scratch.framebuffer);
      glBindFramebuffer(GL_FRAMEBUFFER, m_scratch.framebuffer);
      glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_scratch.color,
                             0);
      makeDepthStencil(m_scratch, 1, 1);
    }
    return m_scratch;
  }
  Texture2D* texture = color->getTexture();
  Target& t = m_frameTargets[texture->getId()];
  bool changed = false;
  if (!t.framebuffer) {
    glGenFramebuffers(1, &t.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, t.framebuffer);
    // Creates the texture's storage if it has none yet, so there is something to attach.
    uint32_t name = m_device->textureName(*texture);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, name, 0);
    t.width = texture->getPixelsWide();
    t.height = texture->getPixelsHigh();
    changed = true;
  }
  RenderTargetDepthStencil* depth = frameBuffer.getDepthStencilTarget();
  if (depth != t.depthTarget.get()) {
    glBindFramebuffer(GL_FRAMEBUFFER, t.framebuffer);
    if (t.depthStencil) glDeleteRenderbuffers(1, &t.depthStencil);
    if (t.stencil) glDeleteRenderbuffers(1, &t.stencil);
    // Both names are cleared because packed storage sets only one of them; a stale stencil name
    // would be attached again.
    t.depthStencil = t.stencil = 0;
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, 0);
    // Sized by the colour texture, since ES 2 requires all attachments of a framebuffer to have
    // the same size.
    if (depth) makeDepthStencil(t, t.width, t.height);
    t.depthTarget = depth;
    changed = true;
  }
  if (changed) {
    glBindFramebuffer(GL_FRAMEBUFFER, t.framebuffer);
    checkComplete("a frame buffer");
  }
  return t;
}

}  // namespace engine
