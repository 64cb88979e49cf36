// Paints the picture's shape as a soft, warm shadow: only the coverage of the texture counts.
#ifdef GL_ES
precision mediump float;
#endif
varying vec2 v_texCoord;
uniform sampler2D u_texture;

void main()
{
    float coverage = texture2D(u_texture, v_texCoord).a;
    gl_FragColor = vec4(0.16, 0.10, 0.05, 1.0) * (coverage * 0.35);
}
