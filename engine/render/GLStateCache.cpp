/*
 * Shadows the GL binds in one State record and skips a call whose value is already recorded. The
 * record is right only while changes come through these functions; after foreign GL calls,
 * invalidate() resets it to unknown values.
 */
#include "engine/render/GLStateCache.h"

namespace engine::GLStateCache {

namespace {

// Values no GL call can have set, so that the first call of each kind always goes through.
constexpr GLuint kUnknown = ~0u;

struct State
{
    GLuint program = kUnknown;
    // Needs one kUnknown per unit: a shorter list would fill up with 0, which reads as texture 0
    // already bound.
    GLuint textures[kMaxTextureUnits] = {kUnknown, kUnknown, kUnknown, kUnknown};
    unsigned activeUnit = kUnknown;
    GLenum blendSrc = kUnknown;
    GLenum blendDst = kUnknown;
    unsigned attribs = kUnknown;
    GLuint arrayBuffer = kUnknown;
    GLuint elementBuffer = kUnknown;
};

State& state()
{
    static State s;
    return s;
}

} // namespace

void useProgram(GLuint program)
{
    if (state().program == program) return;
    state().program = program;
    glUseProgram(program);
}

void bindTexture2D(GLuint texture, unsigned unit)
{
    State& s = state();
    if (unit >= kMaxTextureUnits || s.textures[unit] == texture) return;
    // A skipped bind returns before this, so callers cannot count on the given unit being active
    // afterwards.
    if (s.activeUnit != unit) {
        s.activeUnit = unit;
        glActiveTexture(GL_TEXTURE0 + unit);
    }
    s.textures[unit] = texture;
    glBindTexture(GL_TEXTURE_2D, texture);
}

void blendFunc(GLenum src, GLenum dst)
{
    State& s = state();
    if (s.blendSrc == src && s.blendDst == dst) return;
    s.blendSrc = src;
    s.blendDst = dst;
    glBlendFunc(src, dst);
}

void enableVertexAttribs(unsigned mask)
{
    State& s = state();
    if (s.attribs == mask) return;
    for (unsigned i = 0; i < 3; ++i) {
        const bool want = mask & (1u << i);
        // From mask 3 to mask 7 only attribute 2 is touched. In the unknown state all three are
        // set explicitly.
        if (s.attribs != kUnknown && want == bool(s.attribs & (1u << i))) continue;
        if (want)
            glEnableVertexAttribArray(i);
        else
            glDisableVertexAttribArray(i);
    }
    s.attribs = mask;
}

void bindArrayBuffer(GLuint buffer)
{
    if (state().arrayBuffer == buffer) return;
    state().arrayBuffer = buffer;
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
}

void bindElementArrayBuffer(GLuint buffer)
{
    if (state().elementBuffer == buffer) return;
    state().elementBuffer = buffer;
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffer);
}

void deleteTexture(GLuint texture)
{
    // The same texture may be bound on several units, so each slot is checked.
    for (GLuint& bound : state().textures)
        if (bound == texture) bound = kUnknown;
    glDeleteTextures(1, &texture);
}

void deleteProgram(GLuint program)
{
    if (state().program == program) state().program = kUnknown;
    glDeleteProgram(program);
}

void invalidate()
{
    state() = State{};
}

} // namespace engine::GLStateCache
