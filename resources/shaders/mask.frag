// Draws the texture through a mask: the mask's alpha cuts the shape (round avatars, portraits).
#ifdef GL_ES
precision mediump float;
#endif
varying vec4 v_color;
varying vec2 v_texCoord;
uniform sampler2D u_texture;
uniform sampler2D u_mask;

void main()
{
    vec4 color = texture2D(u_texture, v_texCoord) * v_color;
    gl_FragColor = color * texture2D(u_mask, v_texCoord).a;
}
