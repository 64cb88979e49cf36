// A building's shadow: its own picture, flattened and cast down-right from a light in the upper
// left. The game positions the sprite; this stage only passes the corners through.
attribute vec4 a_position;
attribute vec2 a_texCoord;
uniform mat4 u_mvpMatrix;
varying vec2 v_texCoord;

void main()
{
    gl_Position = u_mvpMatrix * a_position;
    v_texCoord = a_texCoord;
}
