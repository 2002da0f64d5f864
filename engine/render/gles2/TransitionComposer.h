/// @file Where each kind of scene transition puts the outgoing and the incoming scene on the
/// screen at a point of its progress: textured pieces in clip space, drawn in order over the
/// cleared screen.
///
/// Layout space has the screen's centre at the origin, x from -aspect to aspect and y from -1 to
/// 1, so that turns and circles keep their shape on any screen. A piece is part of one scene's
/// picture (or the transition's colour) moved, turned or seen in perspective; its texture
/// coordinates address the scene's layer with v running up, as off-screen targets hold rows.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/TransitionKind.h"

namespace engine {

struct ComposeVertex {
  float x, y, z, w;  // clip space
  float u, v;
};

struct ComposePiece {
  enum class Source : uint8_t { Out, In, Color };
  Source source = Source::Out;
  /// Multiplies the whole piece, alpha included.
  float opacity = 1.0f;
  /// How far the picture is darkened toward black (a page or a card turning away).
  float shade = 0.0f;
  std::vector<ComposeVertex> vertices;
  std::vector<uint16_t> indices;  // triangles
};

/// progress is clamped to 0..1; aspect is the screen's width over its height. At progress 0
/// the pieces show the outgoing scene as it is, at 1 the incoming one.
std::vector<ComposePiece> composeTransition(TransitionKind kind, float progress, float aspect);

}  // namespace engine
