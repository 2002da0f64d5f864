precision mediump float;
// The depot's standing cars: painted like the station's trains, and lit by the lamps hung over
// them as well as by the hall's ambient and sun light.
uniform vec4 u_color;
uniform vec3 u_ambientColor;
uniform vec3 u_dirLightColor;
uniform vec3 u_dirLightDir;
uniform vec3 u_pointLightColor;
uniform vec3 u_pointLightPos;
uniform float u_pointLightRangeInv;
varying vec3 v_worldPos;
varying vec3 v_normal;
varying vec3 v_paint;
varying float v_glow;
void main() {
  vec3 n = normalize(v_normal);
  vec3 light = u_ambientColor;
  light += u_dirLightColor * max(dot(n, -normalize(u_dirLightDir + vec3(0.0, 1e-5, 0.0))), 0.0);
  vec3 toLamp = u_pointLightPos - v_worldPos;
  float d = length(toLamp);
  float reach = clamp(1.0 - d * u_pointLightRangeInv, 0.0, 1.0);
  float facing = 0.35 + 0.65 * max(dot(n, toLamp / max(d, 0.0001)), 0.0);
  light += u_pointLightColor * reach * reach * facing;
  vec3 c = v_paint * min(light, vec3(1.3));
  c = mix(c, max(c, u_color.rgb * 0.9), v_glow);
  gl_FragColor = vec4(c, 1.0);
}
