/// @file A render command drawing textured, coloured triangles: sprites, labels, widgets.
#pragma once

#include <cstdint>

#include "engine/base/Color.h"
#include "engine/base/Vec.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/RenderCommand.h"

namespace engine {

class ProgramState;

struct SpriteVertex {
  Vec3 position;  // in the queuing node's space; the command's transform maps it to world
  Color4B color;
  Vec2 texCoord;
};

class TrianglesCommand : public RenderCommand {
 public:
  /// The vertex and index arrays are not copied: they must stay put until the frame is drawn.
  struct Triangles {
    const SpriteVertex* vertices = nullptr;
    uint32_t vertexCount = 0;
    const uint16_t* indices = nullptr;
    uint32_t indexCount = 0;
  };

  TrianglesCommand() : RenderCommand(Type::Triangles) {}

  /// textureId and programId are the backend's handles; 0 means none and the default program.
  void init(float globalZOrder, uint32_t textureId, uint32_t programId, const BlendFunc& blend,
            const Triangles& triangles, const Mat4& transform, uint32_t flags = 0) {
    initBase(globalZOrder, transform, flags);
    m_textureId = textureId;
    m_programId = programId;
    m_blend = blend;
    m_triangles = triangles;
    m_programState = nullptr;
  }
  /// Draws through the state's program with its uniforms and textures instead of programId
  /// alone; null (what init() leaves) for none. Not retained: like the arrays, it must stay
  /// alive until the frame is drawn.
  void setProgramState(const ProgramState* state) { m_programState = state; }

  uint32_t getTextureId() const { return m_textureId; }
  uint32_t getProgramId() const { return m_programId; }
  const BlendFunc& getBlendFunc() const { return m_blend; }
  const Triangles& getTriangles() const { return m_triangles; }
  const ProgramState* getProgramState() const { return m_programState; }

 private:
  uint32_t m_textureId = 0;
  uint32_t m_programId = 0;
  BlendFunc m_blend;
  Triangles m_triangles;
  const ProgramState* m_programState = nullptr;
};

}  // namespace engine
