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
  gl_Position = u_MVPMatrix * vec4(a_position, 1.0);
}
