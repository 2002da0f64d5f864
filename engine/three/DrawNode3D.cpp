/// @file A node of 3D lines.
#include "engine/three/DrawNode3D.h"

#include <algorithm>
#include <cmath>

#include "engine/render/GL.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/three/BuiltinPrograms.h"

namespace engine {
namespace {

// Collects coloured line segments and draws them in one call. Adding or clearing lines changes
// only the vertex list and marks it dirty; draw() queues a command, and the GL work happens when
// the renderer runs it. onDraw() then sets the program, binds the buffer, uploads if dirty and
// points the attributes into it, in that order.
uint8_t toByte(float v) {
  // Clamping comes first so that out-of-range colours cannot wrap around in the byte; 0.5 becomes
  // 128.
  return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

Color4B toBytes(const Color4F& c) {
  return Color4B(toByte(c.r), toByte(c.g), toByte(c.b), toByte(c.a));
}

}  // namespace

DrawNode3D* DrawNode3D::create() { return makeAutoreleased<DrawNode3D>(); }

bool DrawNode3D::init() {
  m_state = ProgramState::create(getBuiltinProgram(BuiltinProgram::Line));
  return static_cast<bool>(m_state);
}

DrawNode3D::~DrawNode3D() {
  if (m_buffer) gl::device().deleteBuffer(m_buffer);
}

void DrawNode3D::drawLine(const Vec3& from, const Vec3& to, const Color4F& color) {
  Color4B c = toBytes(color);
  m_vertices.push_back({from, c});
  m_vertices.push_back({to, c});
  m_dirty = true;
}

void DrawNode3D::drawCube(const Vec3 corners[8], const Color4F& color) {
  // Four edges of one face, four of the other, then the four joining them: 24 vertices per box.
  static const int kEdges[12][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {4, 5}, {5, 6},
                                    {6, 7}, {7, 4}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};
  for (const auto& e : kEdges) drawLine(corners[e[0]], corners[e[1]], color);
}

void DrawNode3D::clear() {
  m_vertices.clear();
  m_dirty = true;
}

void DrawNode3D::draw(Renderer* renderer, const Mat4& transform, uint32_t flags) {
  if (!renderer) return;
  CustomCommand& command = m_commands.next();
  command.init(getGlobalZOrder(), transform, flags);
  command.set3D(true);
  // The command is captured by reference, so it and the node must still exist when the renderer
  // runs it. Vertices are read at that moment, not copied here, so lines added in between are
  // drawn too.
  command.func = [this, &command] { onDraw(command.getTransform(), command.getFlags()); };
  renderer->addCommand(&command);
}

void DrawNode3D::useProgram(const Mat4& transform) {
  if (m_state) {
    m_state->apply();
  } else {
    gl::device().useProgram(0);
  }
  const RenderPassInfo* pass = Director::instance().getRenderer().getCurrentPass();
  // Outside a render pass there is no view-projection, and the node's transform is used alone.
  Mat4 mvp = (pass ? pass->viewProjection : Mat4::IDENTITY) * transform;
  gl::device().uniform(GLProgram::UNIFORM_MVP_MATRIX, UniformType::Mat4, mvp.m, 1);
  gl::enable(gl::BLEND);
  gl::blendFunc(m_blend.src, m_blend.dst);
}

uint32_t DrawNode3D::bindVertexBuffer() {
  if (!m_buffer) m_buffer = gl::device().createBuffer();
  gl::bindBuffer(gl::ARRAY_BUFFER, m_buffer);
  return m_buffer;
}

void DrawNode3D::bindVertexAttributes() {
  gl::vertexAttribute(GLProgram::ATTRIBUTE_POSITION, 3, gl::FLOAT, false, sizeof(Vertex), 0);
  // The colour starts after the 12 bytes of position; normalising turns byte 255 into 1.0 in the
  // shader.
  gl::vertexAttribute(GLProgram::ATTRIBUTE_COLOR, 4, gl::UNSIGNED_BYTE, true, sizeof(Vertex),
                      sizeof(Vec3));
}

void DrawNode3D::onDraw(const Mat4& transform, uint32_t /*flags*/) {
  // Returning here leaves the dirty flag set, so lines added after a clear() are still uploaded.
  if (m_vertices.empty()) return;
  useProgram(transform);
  gl::enable(gl::DEPTH_TEST);
  bindVertexBuffer();
  // A further draw of unchanged lines, for instance by a second camera, reuses the uploaded data.
  if (m_dirty) {
    gl::bufferData(gl::ARRAY_BUFFER, m_vertices.size() * sizeof(Vertex), m_vertices.data(),
                   gl::STREAM_DRAW);
    m_dirty = false;
  }
  bindVertexAttributes();
  gl::drawArrays(gl::LINES, 0, static_cast<int>(m_vertices.size()));
  // Attributes and buffer are released so that later drawing does not inherit them.
  gl::device().disableVertexAttributes();
  gl::bindBuffer(gl::ARRAY_BUFFER, 0);
  Renderer& renderer = Director::instance().getRenderer();
  renderer.addDrawnBatches(1);
  renderer.addDrawnVertices(static_cast<unsigned>(m_vertices.size()));
}

}  // namespace engine
