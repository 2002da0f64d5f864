// One vertical pass of the blur: the centre texel and nine on either side, weighted by
// u_weight (index 0 the centre); u_per is the size of one texel along the axis.
precision mediump float;
uniform sampler2D u_texture;
uniform float u_weight[10];
uniform float u_per;
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
void main() {
  vec2 step = vec2(0.0, u_per);
  vec4 sum = texture2D(u_texture, v_texCoord) * u_weight[0];
  for (int i = 1; i < 10; ++i) {
    float offset = float(i);
    sum += texture2D(u_texture, v_texCoord + step * offset) * u_weight[i];
    sum += texture2D(u_texture, v_texCoord - step * offset) * u_weight[i];
  }
  gl_FragColor = v_color * sum;
}
