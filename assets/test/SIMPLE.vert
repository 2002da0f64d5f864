// The sprite vertex stage of the post-effect test: position, colour and texture coordinate as
// the engine's sprites give them.
attribute vec4 a_position;
attribute vec4 a_color;
attribute vec2 a_texCoord;
uniform mat4 u_MVPMatrix;
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
void main() {
  v_color = a_color;
  v_texCoord = a_texCoord;
  gl_Position = u_MVPMatrix * a_position;
}
