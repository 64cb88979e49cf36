#pragma once

#include <GLES2/gl2.h>

namespace engine {

// The GL state that every batch sets, remembered so that an unchanged bind costs no GL call. All
// engine drawing goes through here; code that issues its own GL calls (custom render commands)
// must call invalidate() afterwards, which the renderer does for it.
//
// Frame thread only: GL contexts belong to one thread.
namespace GLStateCache {

void useProgram(GLuint program);
// Binds a 2D texture on a texture unit (0 .. kMaxTextureUnits - 1).
void bindTexture2D(GLuint texture, unsigned unit = 0);
void blendFunc(GLenum src, GLenum dst);
// Enables exactly the vertex attribute arrays in the bit mask (bit n: attribute n).
void enableVertexAttribs(unsigned mask);
void bindArrayBuffer(GLuint buffer);
void bindElementArrayBuffer(GLuint buffer);

// Forget a deleted object so that a new one reusing its name is bound again.
void deleteTexture(GLuint texture);
void deleteProgram(GLuint program);

// Forget everything: the next call of each kind goes to GL.
void invalidate();

inline constexpr unsigned kMaxTextureUnits = 4;

} // namespace GLStateCache

} // namespace engine
