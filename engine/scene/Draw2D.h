/// @file What every 2D node kind does to queue its quads: vertex colours and the queueing rule.
#pragma once

#include <cstdint>

#include "engine/base/Color.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/TrianglesCommand.h"

namespace engine {

class Renderer;

/// Vertex colour of a displayed colour and opacity; premultiplied when the texture is.
Color4B vertexColor(const Color3B& color, uint8_t opacity, bool premultiplied);

/// Appends a quad (bottom left, bottom right, top left, top right) as two front-facing
/// triangles.
void appendQuadIndices(uint16_t firstVertex, uint16_t* out6);

/// Inits the command and queues it in the pass being gathered. Drawn by a non-default camera, the
/// command is a transparent 3D one ordered by its distance from that camera.
void queueTriangles(Renderer* renderer, TrianglesCommand& command, float globalZ,
                    uint32_t textureId, uint32_t programId, const BlendFunc& blend,
                    const TrianglesCommand::Triangles& triangles, const Mat4& transform,
                    uint32_t flags);

}  // namespace engine
