/// @file Base of everything a node queues to the renderer during a visit.
///
/// Commands are owned by whoever queues them (usually as members of a node) and must stay alive
/// until the frame has been drawn. The transform is copied when the command is initialised, so
/// later changes to the node do not move what was queued.
#pragma once

#include <cstdint>

#include "engine/base/Mat4.h"

namespace engine {

class RenderCommand {
 public:
  enum class Type { Custom, Triangles, Transition };

  RenderCommand(const RenderCommand&) = delete;
  RenderCommand& operator=(const RenderCommand&) = delete;
  virtual ~RenderCommand() = default;

  Type getType() const { return m_type; }
  /// Commands of one pass run sorted by this, lowest first; ties keep their queue order.
  float getGlobalZOrder() const { return m_globalZOrder; }
  const Mat4& getTransform() const { return m_transform; }
  uint32_t getFlags() const { return m_flags; }

  /// Where an opaque 3D command may go among the others: anywhere, when it tests and writes
  /// depth like every other opaque surface, so it runs nearest first and hides what lies behind
  /// it before that is shaded; after them all, when it surrounds the camera (the sky); or in
  /// queue order, for draws that set their own state.
  enum class OpaqueOrder : uint8_t { Queue, NearestFirst, Surrounding };

  /// At global z 0, 3D commands run before 2D ones: the opaque ones first (nearest first, then
  /// the queue-ordered ones, then what surrounds the camera), then the transparent ones farthest
  /// first, so the depth buffer is complete before anything blends.
  void set3D(bool value) { m_is3D = value; }
  bool is3D() const { return m_is3D; }
  void setTransparent(bool value) { m_transparent = value; }
  bool isTransparent() const { return m_transparent; }
  void setOpaqueOrder(OpaqueOrder order) { m_opaqueOrder = order; }
  OpaqueOrder getOpaqueOrder() const { return m_opaqueOrder; }
  /// Distance from the camera, for the order of 3D commands.
  void setDepth(float depth) { m_depth = depth; }
  float getDepth() const { return m_depth; }

 protected:
  explicit RenderCommand(Type type) : m_type(type) {}
  void initBase(float globalZOrder, const Mat4& transform, uint32_t flags) {
    m_globalZOrder = globalZOrder;
    m_transform = transform;
    m_flags = flags;
  }

 private:
  Type m_type;
  float m_globalZOrder = 0.0f;
  Mat4 m_transform;
  uint32_t m_flags = 0;
  bool m_is3D = false;
  bool m_transparent = false;
  OpaqueOrder m_opaqueOrder = OpaqueOrder::Queue;
  float m_depth = 0.0f;
};

}  // namespace engine
