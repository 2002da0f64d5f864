/// @file The engine's own shader programs.
#include "engine/three/BuiltinPrograms.h"

#include "engine/render/ProgramCache.h"

namespace engine {
namespace {

// Holds the shader sources for meshes and lines and hands out one shared program for each. The
// first request creates the program and stores it in the cache by name; later requests find it
// there.
const char* const kMeshVertex = R"(
attribute vec3 a_position;
attribute vec2 a_texCoord;
uniform mat4 u_MVPMatrix;
varying vec2 v_texCoord;
void main() {
  v_texCoord = a_texCoord;
  gl_Position = u_MVPMatrix * vec4(a_position, 1.0);
}
)";

// The texture flag is a float, hence the comparison with 0.5. Defining NO_TEXTURE removes the
// sampling altogether, leaving plain u_color.
const char* const kMeshFragment = R"(
precision mediump float;
uniform vec4 u_color;
uniform sampler2D u_texture;
uniform float u_hasTexture;
varying vec2 v_texCoord;
void main() {
  vec4 c = u_color;
#ifndef NO_TEXTURE
  if (u_hasTexture > 0.5) c *= texture2D(u_texture, v_texCoord);
#endif
  gl_FragColor = c;
}
)";

const char* const kLineVertex = R"(
attribute vec3 a_position;
attribute vec4 a_color;
uniform mat4 u_MVPMatrix;
varying vec4 v_color;
void main() {
  v_color = a_color;
  gl_Position = u_MVPMatrix * vec4(a_position, 1.0);
}
)";

const char* const kLineFragment = R"(
precision mediump float;
varying vec4 v_color;
void main() {
  gl_FragColor = v_color;
}
)";

}  // namespace

GLProgram* getBuiltinProgram(BuiltinProgram which) {
  const char* name = which == BuiltinProgram::Mesh ? "engine/mesh" : "engine/line";
  ProgramCache& cache = ProgramCache::instance();
  // The cache is asked first, so a program already stored under this name is the one returned and
  // nothing is created.
  if (GLProgram* program = cache.getProgram(name)) return program;
  GLProgram* program = which == BuiltinProgram::Mesh
                           ? GLProgram::createDeferred(kMeshVertex, kMeshFragment)
                           : GLProgram::createDeferred(kLineVertex, kLineFragment);
  // A failed creation is not cached, so the next call tries again.
  if (program) cache.addProgram(program, name);
  return program;
}

}  // namespace engine
