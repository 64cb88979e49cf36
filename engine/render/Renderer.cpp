/*
 * Gathers transformed quads and triangles into one vertex and one index array and hands them to GL
 * in flush(). A push or pop of a target, scissor or stencil layer flushes first, so geometry is
 * drawn under the state it was handed over in, and only then changes the stacks and GL. The apply
 * functions derive GL state from those stacks and the current target, which lets a pop or a
 * stretch of custom GL rebuild it. A frame runs from beginFrame() to endFrame(), with pushes and
 * pops balanced in between.
 */
#include "engine/render/Renderer.h"

#include "engine/base/Log.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <utility>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/base/Counters.h"
#include "engine/render/GLProgram.h"
#include "engine/render/GLProgramCache.h"
#include "engine/render/GLStateCache.h"
#include "engine/render/Texture2D.h"

namespace engine {

namespace {

// Indices are 16 bits wide, so a batch holds at most this many vertices.
constexpr size_t kMaxBatchVertices = 65536;
constexpr unsigned kMaxStencilLayers = 8;

// Each projection gets a number of its own, so that a program sets its matrix only when the
// projection it holds is not the current one.
uint64_t nextProjectionGeneration()
{
    // Shared by all renderers, so two of them cannot give one number to different projections. It
    // counts up before returning: the first number is 1, and the 0 a new Renderer starts with is
    // never handed out.
    static std::atomic<uint64_t> generation{0};
    return ++generation;
}

// Rectangles that do not meet give a width or height of zero, never a negative one, which
// glScissor would reject. With x from 0 to 10 and from 20 to 30, x0 is 20 and x1 is 10, so the
// width is max(0, -10) = 0.
Rect intersection(const Rect& a, const Rect& b)
{
    const float x0 = std::max(a.getMinX(), b.getMinX());
    const float y0 = std::max(a.getMinY(), b.getMinY());
    const float x1 = std::min(a.getMaxX(), b.getMaxX());
    const float y1 = std::min(a.getMaxY(), b.getMaxY());
    return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

// Works out the position only, taking w as 1 and never dividing by it, so the matrix has to be
// affine. Colour and texture coordinates pass through unchanged. glm stores columns first, so m[3]
// is the translation.
V3F_C4B_T2F transformed(const V3F_C4B_T2F& v, const glm::mat4& m)
{
    V3F_C4B_T2F out = v;
    out.x = m[0][0] * v.x + m[1][0] * v.y + m[2][0] * v.z + m[3][0];
    out.y = m[0][1] * v.x + m[1][1] * v.y + m[2][1] * v.z + m[3][1];
    out.z = m[0][2] * v.x + m[1][2] * v.y + m[2][2] * v.z + m[3][2];
    return out;
}

} // namespace

Renderer::Renderer()
{
    // Room for 1024 quads, at four vertices and six indices each.
    vertices_.reserve(4096);
    indices_.reserve(6144);
}

Renderer::~Renderer()
{
    // The buffers are made by the first flush that draws, so a renderer that never drew has none
    // to delete.
    if (vertexBuffer_) glDeleteBuffers(1, &vertexBuffer_);
    if (indexBuffer_) glDeleteBuffers(1, &indexBuffer_);
    // GL may hand a deleted name out again, so bindings remembered for these buffers must be
    // forgotten.
    GLStateCache::invalidate();
}

void Renderer::beginFrame(const Size& designSize, const Rect& viewportInPixels)
{
    // The framebuffer bound on entry becomes the frame's base target; popTarget() and
    // afterCustomDraw() need its name to bind it again.
    GLint bound = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    GLStateCache::invalidate();
    // What a frame that was never ended left behind is dropped, not drawn.
    vertices_.clear();
    indices_.clear();
    targets_.clear();
    scissors_.clear();
    stencilLayers_.clear();
    maskOpen_ = false;
    clearPending_ = false;
    drawCalls_ = 0;
    submitSeconds_ = 0;
    untouched_ = false;
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_STENCIL_TEST);
    glEnable(GL_BLEND);
    setTarget(static_cast<GLuint>(bound), designSize, viewportInPixels);
}

void Renderer::endFrame()
{
    // Also carries out a whole clear that is still waiting, so a frame with no drawing after its
    // clear still shows the colour.
    flush();
    if (!targets_.empty() || !scissors_.empty() || !stencilLayers_.empty() || maskOpen_) {
        log("frame ended with %zu targets, %zu scissors and %zu "
            "stencil layers still pushed",
            targets_.size(), scissors_.size(), stencilLayers_.size());
        while (!targets_.empty()) popTarget();
        // Emptied only after the pops, because each pop brings back the stacks of the target below
        // it.
        scissors_.clear();
        stencilLayers_.clear();
        maskOpen_ = false;
        glDisable(GL_SCISSOR_TEST);
        glDisable(GL_STENCIL_TEST);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    }
    programOverride_ = nullptr;
}

// The flush comes first: it sends what was drawn before this clear, and it would otherwise reset
// untouched_ or use up the new pending clear. A second clear in a row therefore carries out the
// first one before it is recorded.
void Renderer::clear(const Color4F& colour, bool insideScissor)
{
    flush();
    untouched_ = true;
    clearColour_ = colour;
    clearPending_ = true;
    if (!insideScissor) return;
    // Inside the scissor it goes now, while that scissor holds.
    clearPending_ = false;
    clearColour(colour);
}

void Renderer::clearNow()
{
    // The exchange takes the flag down as it reads it, so one request clears once however many
    // flushes follow.
    if (!std::exchange(clearPending_, false)) return;
    // glClear obeys the scissor test, so the test goes off for a whole clear and applyScissor()
    // then puts back whatever the stack asks for.
    glDisable(GL_SCISSOR_TEST);
    clearColour(clearColour_);
    applyScissor();
}

// The stencil is left as it is: each clipping layer clears its own bit as it opens, and on a
// software rasterizer the stencil of a packed depth and stencil buffer doubles a frame's clear.
void Renderer::clearColour(const Color4F& colour)
{
    glClearColor(colour.r, colour.g, colour.b, colour.a);
    glClear(GL_COLOR_BUFFER_BIT);
}

// One quad over the whole target that writes its colour as it is, with nothing to limit where it
// draws: after it, no pixel shows what a clear before it would have left.
bool Renderer::batchReplacesTarget() const
{
    if (vertices_.size() != 4 || !(batch_.blend == BlendFunc::REPLACE) || !scissors_.empty() ||
        !stencilLayers_.empty() || maskOpen_ || programOverride_)
        return false;
    // Only the two built-in programs qualify, since another one could discard fragments or leave
    // part of the quad unwritten.
    GLProgramCache& programs = GLProgramCache::shared();
    if (batch_.program != programs.get(GLProgramCache::kTextureColor) &&
        batch_.program != programs.get(GLProgramCache::kColor))
        return false;
    // Tolerance in points for rounding in the transformed corners.
    constexpr float kSlack = 0.01f;
    int left = 0, right = 0, bottom = 0, top = 0;
    // Each edge of the target must be reached by exactly two corners. On a target of 480 x 320,
    // corners at (0, 0), (480, 0), (0, 320) and (480, 320) count two for each edge; a quad ending
    // at x = 400 leaves right at 0 and fails.
    for (const V3F_C4B_T2F& corner : vertices_) {
        left += corner.x <= kSlack;
        right += corner.x >= targetSize_.width - kSlack;
        bottom += corner.y <= kSlack;
        top += corner.y >= targetSize_.height - kSlack;
    }
    return left == 2 && right == 2 && bottom == 2 && top == 2;
}

void Renderer::setTarget(GLuint framebuffer, const Size& size, const Rect& viewport)
{
    framebuffer_ = framebuffer;
    targetSize_ = size;
    viewport_ = viewport;
    // Puts the origin at the bottom left with one unit per point: on a target 480 wide, x = 240
    // lands in the middle. Depths between -1024 and 1024 are kept, so nodes may be turned or moved
    // in z within that range.
    projection_ = glm::ortho(0.f, size.width, 0.f, size.height, -1024.f, 1024.f);
    // A new number on each change of target, even back to an earlier one, makes programs take the
    // matrix again.
    projectionGeneration_ = nextProjectionGeneration();
    glViewport(static_cast<GLint>(viewport.origin.x), static_cast<GLint>(viewport.origin.y),
               static_cast<GLsizei>(viewport.size.width),
               static_cast<GLsizei>(viewport.size.height));
}

void Renderer::pushTarget(GLuint framebuffer, const Size& sizeInPoints,
                          const Rect& viewportInPixels)
{
    // Has to run before the bind below, or the outer target's batch and waiting clear would land
    // in the new framebuffer.
    flush();
    targets_.push_back({framebuffer_, targetSize_, viewport_, std::move(scissors_),
                        std::move(stencilLayers_), maskOpen_});
    // A moved-from vector has no specified content, so both are emptied explicitly.
    scissors_.clear();
    stencilLayers_.clear();
    maskOpen_ = false;
    untouched_ = false;
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    setTarget(framebuffer, sizeInPoints, viewportInPixels);
    applyScissor();
    applyStencil();
}

void Renderer::popTarget()
{
    if (targets_.empty()) return;
    // Sends the inner target's last batch or waiting clear while its framebuffer is still bound.
    flush();
    Target previous = std::move(targets_.back());
    targets_.pop_back();
    untouched_ = false;
    glBindFramebuffer(GL_FRAMEBUFFER, previous.framebuffer);
    // Comes before applyScissor(), which converts points to pixels with the size and view-port set
    // here.
    setTarget(previous.framebuffer, previous.size, previous.viewport);
    scissors_ = std::move(previous.scissors);
    stencilLayers_ = std::move(previous.stencilLayers);
    maskOpen_ = previous.maskOpen;
    applyScissor();
    if (maskOpen_)
        applyMask();
    else
        applyStencil();
}

void Renderer::startBatch(const RenderState& state, size_t vertexCount)
{
    // Flushes before batch_ is overwritten, as flush() draws with the key held there. With 65532
    // vertices gathered a quad still fits, its last index being 65535; with 65533 it would not,
    // and the batch goes out first.
    if (!(state == batch_) || vertices_.size() + vertexCount > kMaxBatchVertices) flush();
    batch_ = state;
}

void Renderer::drawQuad(const Quad& quad, const glm::mat4& transform, Texture2D* texture,
                        GLProgram* program, const BlendFunc& blend)
{
    V3F_C4B_T2F corners[4] = {transformed(quad.bl, transform), transformed(quad.br, transform),
                              transformed(quad.tl, transform), transformed(quad.tr, transform)};
    // Quads wholly outside the target cost nothing further.
    float x0 = corners[0].x, x1 = corners[0].x, y0 = corners[0].y, y1 = corners[0].y;
    // The bounding box of the transformed corners is tested, so a rotated quad near a corner of
    // the target may be kept though none of it shows. The test precedes startBatch(), so a quad
    // left out does not break the batch.
    for (const V3F_C4B_T2F& c : corners) {
        x0 = std::min(x0, c.x);
        x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y);
        y1 = std::max(y1, c.y);
    }
    if (x1 < 0 || y1 < 0 || x0 > targetSize_.width || y0 > targetSize_.height) return;

    RenderState state{texture ? texture->getName() : 0u, program, blend};
    // The default is filled in first and the override applied after it, so the override wins in
    // either case. With no program at all the quad is dropped.
    if (!state.program) state.program = GLProgramCache::shared().get(GLProgramCache::kTextureColor);
    if (programOverride_) state.program = programOverride_;
    if (!state.program) return;
    startBatch(state, 4);
    // Read after startBatch(), which may have emptied the array. The corners lie in the order bl,
    // br, tl, tr, so with base 8 the two triangles are 8, 9, 10 and 11, 10, 9, sharing the
    // diagonal from br to tl.
    const auto base = static_cast<uint16_t>(vertices_.size());
    vertices_.insert(vertices_.end(), corners, corners + 4);
    const uint16_t quadIndices[6] = {base,
                                     static_cast<uint16_t>(base + 1),
                                     static_cast<uint16_t>(base + 2),
                                     static_cast<uint16_t>(base + 3),
                                     static_cast<uint16_t>(base + 2),
                                     static_cast<uint16_t>(base + 1)};
    indices_.insert(indices_.end(), quadIndices, quadIndices + 6);
}

void Renderer::drawTriangles(const V3F_C4B_T2F* vertices, size_t vertexCount,
                             const uint16_t* indices, size_t indexCount, const glm::mat4& transform,
                             const RenderState& state)
{
    // A mesh too big for one batch is not split but left out whole.
    if (vertexCount == 0 || indexCount == 0 || vertexCount > kMaxBatchVertices) return;
    RenderState key = state;
    if (!key.program)
        key.program = GLProgramCache::shared().get(key.texture ? GLProgramCache::kTextureColor
                                                               : GLProgramCache::kColor);
    if (programOverride_) key.program = programOverride_;
    if (!key.program) return;
    startBatch(key, vertexCount);
    const size_t base = vertices_.size();
    for (size_t i = 0; i < vertexCount; ++i)
        vertices_.push_back(transformed(vertices[i], transform));
    // Indices count from the caller's first vertex and are shifted to where the mesh starts in the
    // batch: with base 4, indices 0, 1, 2 become 4, 5, 6. Each must be below vertexCount, which is
    // not checked here. Both arrays are copied, so the caller may free them on return.
    for (size_t i = 0; i < indexCount; ++i)
        indices_.push_back(static_cast<uint16_t>(base + indices[i]));
}

void Renderer::flush()
{
    if (indices_.empty()) {
        clearNow();
        vertices_.clear();
        return;
    }
    // The observer gets pointers into the live arrays, good only during the call. It runs before
    // the clock starts, so its time is not counted as submit time.
    if (batchObserver_)
        batchObserver_(batch_, vertices_.data(), vertices_.size(), indices_.data(),
                       indices_.size());
    const auto began = std::chrono::steady_clock::now();
    if (!vertexBuffer_) {
        glGenBuffers(1, &vertexBuffer_);
        glGenBuffers(1, &indexBuffer_);
    }
    if (batchReplacesTarget())
        clearPending_ = false;
    else
        clearNow();
    GLProgram* program = batch_.program;
    program->use();
    program->setProjection(projection_, projectionGeneration_);
    GLStateCache::bindTexture2D(batch_.texture, 0);
    GLStateCache::blendFunc(batch_.blend.src, batch_.blend.dst);

    GLStateCache::bindArrayBuffer(vertexBuffer_);
    // Gives the buffer new storage for each batch, so the driver need not wait for an earlier draw
    // still reading the old data.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(V3F_C4B_T2F)),
                 vertices_.data(), GL_STREAM_DRAW);
    GLStateCache::bindElementArrayBuffer(indexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices_.size() * 2),
                 indices_.data(), GL_STREAM_DRAW);
    GLStateCache::enableVertexAttribs(0b111);
    constexpr GLsizei stride = sizeof(V3F_C4B_T2F);
    // With an array buffer bound, the pointer arguments are byte offsets into it, so the vertex
    // buffer must be bound before these calls. The colour's GL_TRUE maps bytes 0 to 255 onto 0 to
    // 1.
    glVertexAttribPointer(GLProgram::kAttributePosition, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(V3F_C4B_T2F, x)));
    glVertexAttribPointer(GLProgram::kAttributeColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offsetof(V3F_C4B_T2F, color)));
    glVertexAttribPointer(GLProgram::kAttributeTexCoord, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(V3F_C4B_T2F, u)));
    const bool replaces = batch_.blend == BlendFunc::REPLACE;
    // Replacing needs no read of the target, so blending is off for this draw; it goes on again
    // because other batches expect it enabled.
    if (replaces) glDisable(GL_BLEND);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices_.size()), GL_UNSIGNED_SHORT, nullptr);
    if (replaces) glEnable(GL_BLEND);
    untouched_ = false;
    ++drawCalls_;
    ++Counters::shared().drawCalls;
    submitSeconds_ +=
        std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    vertices_.clear();
    indices_.clear();
}

// Custom GL may have changed anything; what the batches rely on is set again.
void Renderer::afterCustomDraw()
{
    untouched_ = false;
    GLStateCache::invalidate();
    // No geometry is lost, since drawCustom() flushed before the callable ran.
    batch_ = RenderState{};
    // flush() supplies attributes 0 to 2 only; a higher one left enabled would make the next draw
    // read from the caller's pointer.
    for (GLuint attribute = 3; attribute < 8; ++attribute) glDisableVertexAttribArray(attribute);
    glEnable(GL_BLEND);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(static_cast<GLint>(viewport_.origin.x), static_cast<GLint>(viewport_.origin.y),
               static_cast<GLsizei>(viewport_.size.width),
               static_cast<GLsizei>(viewport_.size.height));
    applyScissor();
    if (maskOpen_) {
        applyMask();
    } else {
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        applyStencil();
    }
}

void Renderer::setProgramOverride(GLProgram* program)
{
    if (program == programOverride_) return;
    // The batch already gathered belongs to the old setting and goes out under it.
    flush();
    programOverride_ = program;
}

void Renderer::pushScissor(const Rect& worldRect)
{
    flush();
    // Each entry is already cut to the one below it, so the top alone describes the whole clip.
    scissors_.push_back(scissors_.empty() ? worldRect : intersection(worldRect, scissors_.back()));
    applyScissor();
}

void Renderer::popScissor()
{
    if (scissors_.empty()) return;
    flush();
    scissors_.pop_back();
    applyScissor();
}

void Renderer::applyScissor()
{
    if (scissors_.empty()) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    const Rect& r = scissors_.back();
    const float sx = targetSize_.width > 0 ? viewport_.size.width / targetSize_.width : 1;
    const float sy = targetSize_.height > 0 ? viewport_.size.height / targetSize_.height : 1;
    // Edges are rounded, not sizes, so rectangles that touch in points touch in pixels. At two
    // pixels per point, one ending at x = 10.25 and one starting there both round 20.5 to 21,
    // leaving neither gap nor overlap.
    const long x0 = std::lround(viewport_.origin.x + r.getMinX() * sx);
    const long y0 = std::lround(viewport_.origin.y + r.getMinY() * sy);
    const long x1 = std::lround(viewport_.origin.x + r.getMaxX() * sx);
    const long y1 = std::lround(viewport_.origin.y + r.getMaxY() * sy);
    glEnable(GL_SCISSOR_TEST);
    glScissor(static_cast<GLint>(x0), static_cast<GLint>(y0), static_cast<GLsizei>(x1 - x0),
              static_cast<GLsizei>(y1 - y0));
}

// After -1 nothing has been opened, so the caller must skip both beginStencilContent() and
// popStencilLayer(); those would act on an outer mask or layer instead.
int Renderer::pushStencilLayer()
{
    flush();
    if (maskOpen_ || stencilLayers_.size() >= kMaxStencilLayers) {
        log("clipping nested too deep; drawing unclipped");
        return -1;
    }
    GLint stencilBits = 0;
    // Asked of the framebuffer now bound, as a render texture may have fewer stencil bits than the
    // screen.
    glGetIntegerv(GL_STENCIL_BITS, &stencilBits);
    if (static_cast<size_t>(stencilBits) <= stencilLayers_.size()) {
        if (!stencilMissingLogged_) log("no stencil bit left in this target; drawing unclipped");
        stencilMissingLogged_ = true;
        return -1;
    }
    maskOpen_ = true;
    glEnable(GL_STENCIL_TEST);
    // Clear this layer's bit (within any scissor), then mark where the mask draws.
    glStencilMask(1u << stencilLayers_.size());
    // The stencil mask limits this clear to the new bit, so the outer layers' marks survive. With
    // two layers open the new bit is 1 << 2 = 4.
    glClearStencil(0);
    glClear(GL_STENCIL_BUFFER_BIT);
    applyMask();
    return static_cast<int>(stencilLayers_.size());
}

// While a mask draws, it sets the bit of the layer it opened and shows nothing.
void Renderer::applyMask()
{
    const GLuint bit = 1u << stencilLayers_.size();
    glEnable(GL_STENCIL_TEST);
    glStencilMask(bit);
    glStencilFunc(GL_ALWAYS, static_cast<GLint>(bit), bit);
    glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
}

void Renderer::beginStencilContent(bool inverted)
{
    if (!maskOpen_) return;
    // Runs while the mask state still holds, so the last mask shapes go to the stencil and not to
    // the screen.
    flush();
    maskOpen_ = false;
    stencilLayers_.push_back(inverted);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    applyStencil();
}

void Renderer::popStencilLayer()
{
    flush();
    // A mask whose content never began was not pushed, so closing it leaves the stack alone.
    if (maskOpen_) {
        maskOpen_ = false;
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    } else if (!stencilLayers_.empty()) {
        stencilLayers_.pop_back();
    }
    applyStencil();
}

void Renderer::applyStencil()
{
    if (stencilLayers_.empty()) {
        glDisable(GL_STENCIL_TEST);
        return;
    }
    // Content draws where every layer's bit says "inside" (set, or clear for an inverted layer).
    GLuint mask = 0;
    GLuint reference = 0;
    // Builds one comparison for all layers at once. With a normal layer 0 and an inverted layer 1,
    // mask is 0b11 and reference is 0b01: a pixel passes where bit 0 is set and bit 1 is clear.
    for (size_t i = 0; i < stencilLayers_.size(); ++i) {
        mask |= 1u << i;
        if (!stencilLayers_[i]) reference |= 1u << i;
    }
    glEnable(GL_STENCIL_TEST);
    // Content must not alter the bits it is tested against.
    glStencilMask(0);
    glStencilFunc(GL_EQUAL, static_cast<GLint>(reference), mask);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
}

} // namespace engine
