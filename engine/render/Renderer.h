#pragma once

#include <GLES2/gl2.h>

#include <cstdint>
#include <functional>
#include <vector>

#include <glm/mat4x4.hpp>

#include "engine/math/Geometry.h"
#include "engine/render/Vertex.h"

namespace engine {

class GLProgram;
class Texture2D;

// What a batch is keyed by: drawing that shares all three goes out in one draw call.
struct RenderState
{
    GLuint texture = 0; // 0 for untextured programs
    GLProgram* program = nullptr;
    BlendFunc blend;

    bool operator==(const RenderState&) const = default;
};

// Turns the visit of a scene into few draw calls. Nodes hand their quads and triangles over in
// drawing order; the renderer transforms them on the CPU into the world and appends them to the
// current batch, which goes to GL as one draw call when the key (texture, program, blend) changes,
// when a node needs GL of its own (drawCustom, clipping, render targets) and at the end of the
// frame. Its buffers keep their capacity, so a steady frame allocates nothing.
//
// All coordinates are in points of the current target: the design size for the screen, the
// texture size for a render texture. Frame thread only.
class Renderer
{
public:
    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Starts drawing a frame onto the bound framebuffer: the design size in points is shown in the
    // given view-port in pixels.
    void beginFrame(const Size& designSize, const Rect& viewportInPixels);
    // Sends what is left and checks that every push was popped.
    void endFrame();
    // Clears the whole target to a colour, or only inside the scissor pushed. A whole clear waits
    // for what is drawn next, and is left out when that is one quad that replaces every pixel.
    void clear(const Color4F& colour, bool insideScissor = false);
    // Whether the target is as the last clear left it: nothing drawn into it since.
    bool isUntouchedSinceClear() const { return untouched_ && indices_.empty(); }
    const Color4F& getClearColour() const { return clearColour_; }

    // Draws onto another framebuffer (a render texture) until popTarget(); scissor and stencil
    // state start afresh there and come back on pop.
    void pushTarget(GLuint framebuffer, const Size& sizeInPoints, const Rect& viewportInPixels);
    void popTarget();

    const glm::mat4& getProjection() const { return projection_; }
    const Size& getTargetSize() const { return targetSize_; }

    // A quad in the node's space; null program means the default textured program.
    void drawQuad(const Quad& quad, const glm::mat4& transform, Texture2D* texture,
                  GLProgram* program, const BlendFunc& blend);
    // Triangles in the node's space, indices into the given vertices.
    void drawTriangles(const V3F_C4B_T2F* vertices, size_t vertexCount, const uint16_t* indices,
                       size_t indexCount, const glm::mat4& transform, const RenderState& state);

    // Runs GL of the caller's own between batches: what was batched goes first. The callable gets
    // the projection of the target and may change any GL state; afterwards the renderer forgets
    // its cached state and sets again the framebuffer, view-port, scissor, stencil, blending and
    // vertex arrays it draws with.
    template <class Draw>
    void drawCustom(Draw&& draw)
    {
        flush();
        draw(projection_);
        afterCustomDraw();
    }

    // Clips what follows to a rectangle in world points, within any rectangle already pushed.
    void pushScissor(const Rect& worldRect);
    void popScissor();
    bool isScissorActive() const { return !scissors_.empty(); }

    // Stencil layers for clipping nodes, one bit each, nested up to eight deep. pushStencilLayer
    // starts a mask (what is drawn next marks the layer, showing nothing) and gives the layer's
    // index, or -1 when no layer is free; beginStencilContent() then limits drawing to where the
    // mask drew (or, inverted, to where it did not) inside every outer layer.
    int pushStencilLayer();
    void beginStencilContent(bool inverted);
    void popStencilLayer();

    // While set, every batch uses this program instead of its own (drawing a stencil mask).
    void setProgramOverride(GLProgram* program);

    // Sends the current batch.
    void flush();

    // Draw calls issued since beginFrame().
    uint32_t getDrawCallsThisFrame() const { return drawCalls_; }
    // Seconds spent since beginFrame() handing batches to GL (buffers, state, draw calls).
    double getSubmitSecondsThisFrame() const { return submitSeconds_; }

    // Sees every batch just before it goes to GL, its vertices already in target points; for
    // replaying a frame elsewhere. An empty function stops it.
    using BatchObserver = std::function<void(const RenderState&, const V3F_C4B_T2F*, size_t,
                                             const uint16_t*, size_t)>;
    void setBatchObserver(BatchObserver observer) { batchObserver_ = std::move(observer); }

private:
    struct Target
    {
        GLuint framebuffer;
        Size size;
        Rect viewport;
        std::vector<Rect> scissors;
        std::vector<uint8_t> stencilLayers;
        bool maskOpen;
    };

    void setTarget(GLuint framebuffer, const Size& size, const Rect& viewport);
    void applyScissor();
    void applyStencil();
    void applyMask();
    void afterCustomDraw();
    void clearNow();
    static void clearColour(const Color4F& colour);
    bool batchReplacesTarget() const;
    // Flushes unless the next vertices join the current batch.
    void startBatch(const RenderState& state, size_t vertexCount);

    std::vector<V3F_C4B_T2F> vertices_;
    std::vector<uint16_t> indices_;
    RenderState batch_;
    GLProgram* programOverride_ = nullptr;
    GLuint vertexBuffer_ = 0;
    GLuint indexBuffer_ = 0;

    GLuint framebuffer_ = 0;
    Size targetSize_;
    Rect viewport_;
    glm::mat4 projection_{1.0f};
    uint64_t projectionGeneration_ = 0;
    std::vector<Rect> scissors_;
    std::vector<uint8_t> stencilLayers_; // per layer: inverted
    bool maskOpen_ = false;
    bool stencilMissingLogged_ = false;
    std::vector<Target> targets_;
    uint32_t drawCalls_ = 0;
    double submitSeconds_ = 0;
    bool untouched_ = false;
    bool clearPending_ = false;
    Color4F clearColour_;
    BatchObserver batchObserver_;
};

} // namespace engine
