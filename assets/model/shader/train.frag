precision mediump float;
// How far past side-on the sun's light reaches, as a share of its full strength.
#define SUN_WRAP 0.5
// The node colour is the window glow: black by day, warm white at night.
uniform vec4 u_color;
uniform vec3 u_ambientColor;
uniform vec3 u_dirLightColor;
uniform vec3 u_dirLightDir;
varying vec3 v_worldPos;
varying vec3 v_normal;
varying vec3 v_paint;
varying float v_glow;
void main() {
  vec3 n = normalize(v_normal);
  vec3 light = u_ambientColor;
  // The sunlit sky fills what the sun itself misses: its light wraps past the faces side-on to
  // it, so a wall beside a sunlit platform reads as shade, not as a black hole.
  float sun = dot(n, -normalize(u_dirLightDir + vec3(0.0, 1e-5, 0.0)));
  light += u_dirLightColor * max((sun + SUN_WRAP) / (1.0 + SUN_WRAP), 0.0);
  vec3 c = v_paint * min(light, vec3(1.3));
  c = mix(c, max(c, u_color.rgb * 0.9), v_glow);
  gl_FragColor = vec4(c, 1.0);
}
