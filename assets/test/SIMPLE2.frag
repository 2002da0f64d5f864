// The post-effect sprite: the frame with its blur added over it as a glow.
precision mediump float;
uniform sampler2D u_texture;
uniform sampler2D u_Texture1;
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
void main() {
  vec4 frame = texture2D(u_texture, v_texCoord);
  vec4 glow = texture2D(u_Texture1, v_texCoord);
  gl_FragColor = v_color * vec4(min(frame.rgb + glow.rgb * 0.8, vec3(1.0)), max(frame.a, glow.a));
}
