// Flat-shaded models: vertex colour, lit per pixel by the ambient, the sun and the nearest lamps.
attribute vec3 a_position;
attribute vec3 a_normal;
attribute vec4 a_color;
attribute vec2 a_texCoord;
uniform mat4 u_MVPMatrix;
uniform mat4 u_MMatrix;
uniform mat4 u_normalMatrix;
varying vec3 v_worldPos;
varying vec3 v_normal;
varying vec4 v_color;
varying vec2 v_texCoord;
void main() {
  v_worldPos = (u_MMatrix * vec4(a_position, 1.0)).xyz;
  v_normal = (u_normalMatrix * vec4(a_normal, 0.0)).xyz;
  v_color = a_color;
  v_texCoord = a_texCoord;
  gl_Position = u_MVPMatrix * vec4(a_position, 1.0);
}
