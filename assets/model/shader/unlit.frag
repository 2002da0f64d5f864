precision mediump float;
uniform vec4 u_color;
uniform sampler2D u_texture;
uniform float u_hasTexture;
varying vec4 v_color;
varying vec2 v_texCoord;
void main() {
  vec4 c = v_color * u_color;
#ifndef NO_TEXTURE
  if (u_hasTexture > 0.5) c *= texture2D(u_texture, v_texCoord);
#endif
  gl_FragColor = c;
}
