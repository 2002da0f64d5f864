precision mediump float;
uniform vec4 u_color;
uniform sampler2D u_texture;
uniform float u_hasTexture;
varying vec4 v_color;
varying vec2 v_texCoord;
#ifdef SUN_ONLY
// A draw no lamp reaches: the vertices carry the ambient and the sun.
varying vec3 v_light;
void main() {
  vec4 c = v_color * u_color;
#ifndef NO_TEXTURE
  if (u_hasTexture > 0.5) c *= texture2D(u_texture, v_texCoord);
#endif
  gl_FragColor = vec4(c.rgb * min(v_light, vec3(1.3)), c.a);
}
#else
// How far from its light a lamp's shade reaches, in world units.
#define BULB_RADIUS 0.35
// The ambient and the sun, lit at the vertices.
varying vec3 v_light;
// NO_POINT and NO_SPOT leave out a lamp that lights nothing of the draw.
#ifndef NO_POINT
uniform vec3 u_pointLightColor;
uniform vec3 u_pointLightPos;
uniform float u_pointLightRangeInv;
#endif
#ifndef NO_SPOT
uniform vec3 u_spotLightColor;
uniform vec3 u_spotLightPos;
uniform vec3 u_spotLightDir;
uniform float u_spotLightInnerCos;
uniform float u_spotLightOuterCos;
uniform float u_spotLightRangeInv;
#endif
varying vec3 v_worldPos;
varying vec3 v_normal;

// Lamps light the faces turned toward them, but soften the fall-off so a pool of light reads
// on the ground around a post. The shade around a lamp's own bulb is lit from inside: close to
// the light every face counts as turned toward it, so a lit lamp glows rather than looks dull.
vec3 lamp(vec3 color, vec3 toLight, float rangeInv, vec3 n) {
  float d = length(toLight);
  float reach = clamp(1.0 - d * rangeInv, 0.0, 1.0);
  float facing = 0.35 + 0.65 * max(dot(n, toLight / max(d, 0.0001)), 0.0);
  facing = mix(1.0, facing, smoothstep(BULB_RADIUS, 2.0 * BULB_RADIUS, d));
  return color * reach * reach * facing;
}

void main() {
  vec3 n = normalize(v_normal);
  vec3 light = v_light;
#ifndef NO_POINT
  light += lamp(u_pointLightColor, u_pointLightPos - v_worldPos, u_pointLightRangeInv, n);
#endif
#ifndef NO_SPOT
  vec3 toSpot = u_spotLightPos - v_worldPos;
  float cone = smoothstep(u_spotLightOuterCos, u_spotLightInnerCos,
                          dot(normalize(-toSpot + vec3(0.0, 1e-5, 0.0)), normalize(u_spotLightDir + vec3(0.0, 1e-5, 0.0))));
  light += cone * lamp(u_spotLightColor, toSpot, u_spotLightRangeInv, n);
#endif
  vec4 c = v_color * u_color;
#ifndef NO_TEXTURE
  if (u_hasTexture > 0.5) c *= texture2D(u_texture, v_texCoord);
#endif
  gl_FragColor = vec4(c.rgb * min(light, vec3(1.3)), c.a);
}
#endif
