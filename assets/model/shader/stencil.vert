// Closed volumes of the stencil effects: only their position counts.
attribute vec3 a_position;
uniform mat4 u_MVPMatrix;
void main() {
  gl_Position = u_MVPMatrix * vec4(a_position, 1.0);
}
