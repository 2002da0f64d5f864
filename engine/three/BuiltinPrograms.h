/// @file The engine's own shader programs: what meshes and 3D lines draw with until the game
/// gives them programs of its own.
///
///   Mesh: u_color times the texture (when u_hasTexture is 1), unlit.
///   Line: the vertex colours.
/// Kept in the program cache under "engine/mesh" and "engine/line"; each is built the first
/// time something draws with it (a model gets the mesh program until the game gives it its own).
#pragma once

#include "engine/render/GLProgram.h"

namespace engine {

enum class BuiltinProgram { Mesh, Line };

/// Null only when out of memory; a program the device cannot compile is logged at its first
/// draw, and draws with it show nothing.
GLProgram* getBuiltinProgram(BuiltinProgram which);

}  // namespace engine
