// Flat-shaded models: vertex colour, lit by the ambient, the sun and the nearest lamps. With
// SUN_ONLY (a draw no lamp reaches) there are no lamps to light each pixel.
attribute vec3 a_position;
attribute vec3 a_normal;
attribute vec4 a_color;
attribute vec2 a_texCoord;
uniform mat4 u_MVPMatrix;
uniform mat4 u_MMatrix;
uniform mat4 u_normalMatrix;
varying vec4 v_color;
varying vec2 v_texCoord;
// How far past side-on the sun's light reaches, as a share of its full strength.
#define SUN_WRAP 0.5
uniform vec3 u_ambientColor;
uniform vec3 u_dirLightColor;
uniform vec3 u_dirLightDir;
// The ambient and the sun light each vertex: a flat face has one normal, so their light is the
// same all over it. Only the lamps, which fall off with distance, light each pixel.
varying vec3 v_light;
#ifndef SUN_ONLY
varying vec3 v_worldPos;
varying vec3 v_normal;
#endif
void main() {
  vec3 n = normalize((u_normalMatrix * vec4(a_normal, 0.0)).xyz);
  // The sunlit sky fills what the sun itself misses: its light wraps past the faces side-on to
  // it, so a wall beside a sunlit platform reads as shade, not as a black hole.
  float sun = dot(n, -normalize(u_dirLightDir + vec3(0.0, 1e-5, 0.0)));
  v_light = u_ambientColor + u_dirLightColor * max((sun + SUN_WRAP) / (1.0 + SUN_WRAP), 0.0);
#ifndef SUN_ONLY
  v_worldPos = (u_MMatrix * vec4(a_position, 1.0)).xyz;
  v_normal = (u_normalMatrix * vec4(a_normal, 0.0)).xyz;
#endif
  v_color = a_color;
  v_texCoord = a_texCoord;
  gl_Position = u_MVPMatrix * vec4(a_position, 1.0);
}
