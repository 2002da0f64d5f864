precision mediump float;
// The node colour is the window glow: black by day, warm white at night.
uniform vec4 u_color;
// The ambient and the sun, lit at the vertices.
varying vec3 v_light;
varying vec3 v_paint;
varying float v_glow;
void main() {
  vec3 c = v_paint * min(v_light, vec3(1.3));
  c = mix(c, max(c, u_color.rgb * 0.9), v_glow);
  gl_FragColor = vec4(c, 1.0);
}
