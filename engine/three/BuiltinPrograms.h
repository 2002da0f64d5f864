/// @file The engine's own shader programs: what meshes and 3D lines draw with until the game
/// gives them programs of its own.
///
///   Mesh: u_color times the texture (when u_hasTexture is 1), unlit.
///   Line: the vertex colours.
/// Built on first use and kept in the program cache under "engine/mesh" and "engine/line".
#pragma once

#include "engine/render/GLProgram.h"

namespace engine {

enum class BuiltinProgram { Mesh, Line };

/// Null only when the device cannot compile them.
GLProgram* getBuiltinProgram(BuiltinProgram which);

}  // namespace engine
