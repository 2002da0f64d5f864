precision mediump float;
// The effect's colour and opacity, painted where the volume meets the scene.
uniform vec4 u_color;
void main() {
  gl_FragColor = u_color;
}
