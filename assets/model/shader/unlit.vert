// Unlit models: the sky, shadows and decals, coloured by the node and their vertices.
attribute vec3 a_position;
attribute vec4 a_color;
attribute vec2 a_texCoord;
uniform mat4 u_MVPMatrix;
varying vec4 v_color;
varying vec2 v_texCoord;
void main() {
  v_color = a_color;
  v_texCoord = a_texCoord;
  gl_Position = u_MVPMatrix * vec4(a_position, 1.0);
}
