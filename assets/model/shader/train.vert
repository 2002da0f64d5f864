// Painted cars: each vertex names its palette slot in the texture coordinate's x (slot + 0.5)
// and whether it glows at night in its y. Slots 0 to 7 hold the player's train colours, the
// later ones the model's own fixed colours.
attribute vec3 a_position;
attribute vec3 a_normal;
attribute vec2 a_texCoord;
uniform mat4 u_MVPMatrix;
uniform mat4 u_MMatrix;
uniform mat4 u_normalMatrix;
uniform vec4 v_verColor[11];
// How far past side-on the sun's light reaches, as a share of its full strength.
#define SUN_WRAP 0.5
// mediump as the depot's fragment shader declares them too.
uniform mediump vec3 u_ambientColor;
uniform mediump vec3 u_dirLightColor;
uniform mediump vec3 u_dirLightDir;
// The station's trains take the ambient and the sun lit at the vertices (a flat face has one
// normal, so their light is the same all over it); the depot's cars light each pixel.
varying vec3 v_light;
varying vec3 v_worldPos;
varying vec3 v_normal;
varying vec3 v_paint;
varying float v_glow;
void main() {
  int slot = int(clamp(a_texCoord.x, 0.0, 10.5));
  v_paint = v_verColor[slot].rgb;
  v_glow = a_texCoord.y;
  v_worldPos = (u_MMatrix * vec4(a_position, 1.0)).xyz;
  v_normal = (u_normalMatrix * vec4(a_normal, 0.0)).xyz;
  // The sunlit sky fills what the sun itself misses: its light wraps past the faces side-on to
  // it, so a wall beside a sunlit platform reads as shade, not as a black hole.
  float sun = dot(normalize(v_normal), -normalize(u_dirLightDir + vec3(0.0, 1e-5, 0.0)));
  v_light = u_ambientColor + u_dirLightColor * max((sun + SUN_WRAP) / (1.0 + SUN_WRAP), 0.0);
  gl_Position = u_MVPMatrix * vec4(a_position, 1.0);
}
