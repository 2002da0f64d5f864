/// @file A node of 3D lines: debug boxes, path networks, rain streaks.
///
/// Lines stay until clear(). The node queues one 3D command; when its turn comes onDraw()
/// uploads the vertices (16 bytes each: position, then RGBA bytes) when they changed and draws
/// them as GL_LINES. Subclasses may override onDraw() to fill and draw the buffer their own
/// way, with the helpers below.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Vec.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/CustomCommand.h"
#include "engine/render/ProgramState.h"
#include "engine/scene/CommandPool.h"
#include "engine/scene/Node.h"

namespace engine {

class DrawNode3D : public Node {
 public:
  struct Vertex {
    Vec3 position;
    Color4B color;
  };
  static_assert(sizeof(Vertex) == 16, "the vertex layout is uploaded as it is");

  static DrawNode3D* create();
  bool init() override;

  void drawLine(const Vec3& from, const Vec3& to, const Color4F& color);
  /// The twelve edges of a box whose corners come in the order of AABB::getCorners: four
  /// around the near face, then the same four around the far face.
  void drawCube(const Vec3 corners[8], const Color4F& color);
  void clear();
  size_t getLineCount() const { return m_vertices.size() / 2; }

  void setBlendFunc(const BlendFunc& blend) { m_blend = blend; }
  const BlendFunc& getBlendFunc() const { return m_blend; }

  void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;

 public:
  DrawNode3D() = default;

 protected:
  ~DrawNode3D() override;

  /// Runs when the queued command's turn comes in the pass.
  virtual void onDraw(const Mat4& transform, uint32_t flags);

  /// Makes the line program current with the matrices for transform, and the blend function.
  void useProgram(const Mat4& transform);
  ProgramState* getProgramState() const { return m_state.get(); }
  /// The node's vertex buffer on the current GL device, made on first use, bound.
  uint32_t bindVertexBuffer();
  /// Points the program's position and colour inputs into the bound buffer.
  void bindVertexAttributes();
  std::vector<Vertex>& vertices() { return m_vertices; }
  bool isDirty() const { return m_dirty; }
  void setDirty(bool dirty) { m_dirty = dirty; }

 private:
  std::vector<Vertex> m_vertices;
  bool m_dirty = false;
  uint32_t m_buffer = 0;
  BlendFunc m_blend = BlendFunc::ALPHA_NON_PREMULTIPLIED;
  RefPtr<ProgramState> m_state;
  CommandPool<CustomCommand> m_commands;
};

}  // namespace engine
