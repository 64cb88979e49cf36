/*
 * Draws nodes into a texture through a framebuffer and shows the result with a child sprite.
 * begin() pushes the framebuffer as the renderer's target and end() pops it; render() and clear()
 * wrap that pair. The read-back methods flush the active renderer first, then bind the framebuffer
 * only for the read. Sizes given to nodes are in points, while texture, viewport and read
 * coordinates are in pixels.
 */
#include "engine/render/RenderTexture.h"

#include "engine/base/Director.h"
#include "engine/base/Log.h"

#include <GLES2/gl2ext.h>
#include <cmath>
#include <cstring>

#include "engine/render/GLStateCache.h"
#include "engine/render/Renderer.h"
#include "engine/sprite/Sprite.h"

namespace engine {

namespace {

// Restores the framebuffer that was bound when it was made.
class FramebufferBinding
{
public:
    // The old binding is queried rather than assumed to be 0, since the default framebuffer has
    // another name on some platforms.
    explicit FramebufferBinding(GLuint framebuffer)
    {
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous_);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    }
    ~FramebufferBinding() { glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous_)); }
    // A copy would restore the binding a second time, at the wrong moment.
    FramebufferBinding(const FramebufferBinding&) = delete;
    FramebufferBinding& operator=(const FramebufferBinding&) = delete;

private:
    GLint previous_ = 0;
};

bool hasExtension(const char* name)
{
    const auto* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    return extensions && std::strstr(extensions, name);
}

} // namespace

RenderTexture* RenderTexture::create(float width, float height)
{
    using Init = bool (RenderTexture::*)(float, float);
    // The cast picks one of the two initWithSize overloads, which template deduction cannot do by
    // itself.
    return createBy<RenderTexture>(static_cast<Init>(&RenderTexture::initWithSize), width, height);
}

// Takes its pixel size from the viewport rather than the content scale, so the texture matches the
// pixels the screen really shows.
RenderTexture* RenderTexture::createForScreen()
{
    const Director& director = Director::shared();
    const Size points = director.getWinSize();
    const Size pixels = director.getViewPortInPixels().size;
    using Init = bool (RenderTexture::*)(float, float, int, int);
    return createBy<RenderTexture>(static_cast<Init>(&RenderTexture::initWithSize), points.width,
                                   points.height, static_cast<int>(std::lround(pixels.width)),
                                   static_cast<int>(std::lround(pixels.height)));
}

bool RenderTexture::initWithSize(float width, float height)
{
    const float scale = Texture2D::contentScale();
    // Rounds up so that a fractional size keeps its last partial pixel: 100.5 points at scale 1.5
    // is 150.75, so 151 pixels.
    if (!initWithSize(width, height, static_cast<int>(std::ceil(width * scale)),
                      static_cast<int>(std::ceil(height * scale))))
        return false;
    sprite_->setScale(1); // the pixels rounded up hold a little more than the points
    return true;
}

bool RenderTexture::initWithSize(float width, float height, int pixelsWide, int pixelsHigh)
{
    if (!Node::init() || width <= 0 || height <= 0 || pixelsWide <= 0 || pixelsHigh <= 0)
        return false;
    texture_ = Texture2D::createEmpty(pixelsWide, pixelsHigh);
    if (!texture_) return false;

    glGenFramebuffers(1, &framebuffer_);
    // Restores the previous framebuffer on every return below, failures included. The GL names are
    // already in members by then, so the destructor frees them.
    FramebufferBinding binding(framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_->getName(),
                           0);
    // A stencil, so that clipping nodes work inside the target.
    glGenRenderbuffers(1, &depthStencil_);
    glBindRenderbuffer(GL_RENDERBUFFER, depthStencil_);
    // With the extension one buffer serves as both depth and stencil; without it the target has a
    // stencil but no depth.
    if (hasExtension("GL_OES_packed_depth_stencil")) {
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8_OES, pixelsWide, pixelsHigh);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER,
                                  depthStencil_);
    } else {
        glRenderbufferStorage(GL_RENDERBUFFER, GL_STENCIL_INDEX8, pixelsWide, pixelsHigh);
    }
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                              depthStencil_);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        log("render target of %d x %d refused (0x%x)", pixelsWide, pixelsHigh, status);
        return false;
    }
    // Start transparent rather than with whatever the memory held.
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);

    setContentSize({width, height});
    sprite_ = Sprite::createWithTexture(texture_.get());
    if (!sprite_) return false;
    // GL stores the rendered image bottom row first, while pictures are uploaded top row first, so
    // the sprite has to turn it over.
    sprite_->setFlippedY(true);
    sprite_->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    const Size shown = sprite_->getContentSize();
    if (shown.width > 0 && shown.height > 0) {
        // Fits the sprite to the requested point size whatever the pixel size: 200 points over a
        // shown width of 400 gives a scale of 0.5.
        sprite_->setScaleX(width / shown.width);
        sprite_->setScaleY(height / shown.height);
    }
    addChild(sprite_.get());
    return true;
}

RenderTexture::~RenderTexture()
{
    // Both names are still 0 when init stopped before creating them.
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (depthStencil_) glDeleteRenderbuffers(1, &depthStencil_);
}

void RenderTexture::begin(Renderer& renderer)
{
    // A second begin() before end() is ignored, so one pushTarget is matched by one popTarget.
    if (active_) return;
    active_ = &renderer;
    renderer.pushTarget(framebuffer_, getContentSize(),
                        Rect{0, 0, static_cast<float>(texture_->getPixelsWide()),
                             static_cast<float>(texture_->getPixelsHigh())});
}

// Must begin first, so that the clear lands in this target. The colour is given unpremultiplied
// and multiplied here: red 1 at alpha 0.5 clears to (0.5, 0, 0, 0.5).
void RenderTexture::beginWithClear(Renderer& renderer, const Color4F& color)
{
    begin(renderer);
    GLfloat previous[4] = {};
    glGetFloatv(GL_COLOR_CLEAR_VALUE, previous);
    glClearColor(color.r * color.a, color.g * color.a, color.b * color.a, color.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    // The clear colour is global GL state, so the earlier value is put back for whoever clears
    // next.
    glClearColor(previous[0], previous[1], previous[2], previous[3]);
}

void RenderTexture::end()
{
    if (!active_) return;
    active_->popTarget();
    active_ = nullptr;
}

void RenderTexture::render(Renderer& renderer, Node* node)
{
    if (!node) return;
    begin(renderer);
    // The identity matrix stands in for the parents' transform, so the node is placed relative to
    // the target's own origin. Both dirty flags are passed because values kept from a normal visit
    // may not fit here.
    node->visit(renderer, glm::mat4(1.0f), kTransformDirty | kColorDirty);
    end();
}

void RenderTexture::clear(Renderer& renderer, const Color4F& color)
{
    beginWithClear(renderer, color);
    end();
}

// Coordinates are pixels with y counted from the bottom, as GL reads them; a point outside gives
// transparent black.
Color4B RenderTexture::readPixel(int x, int y) const
{
    // Batched quads may not have reached GL yet, and the read would miss them.
    if (active_) active_->flush();
    Color4B pixel(0, 0, 0, 0);
    if (x < 0 || y < 0 || x >= texture_->getPixelsWide() || y >= texture_->getPixelsHigh())
        return pixel;
    FramebufferBinding binding(framebuffer_);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // Writes four bytes straight into the struct, so Color4B has to stay four bytes in r, g, b, a
    // order.
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, &pixel);
    return pixel;
}

Image RenderTexture::newImage() const
{
    if (active_) active_->flush();
    const int width = texture_->getPixelsWide();
    const int height = texture_->getPixelsHigh();
    std::vector<uint8_t> bottomUp(static_cast<size_t>(width) * height * 4);
    {
        FramebufferBinding binding(framebuffer_);
        // Keeps GL from padding rows: with an alignment of 8, a row 3 pixels wide would take 16
        // bytes instead of 12 and overrun the buffer.
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    }
    std::vector<uint8_t> topDown(bottomUp.size());
    const size_t row = static_cast<size_t>(width) * 4;
    // Turns the rows over for Image, which starts at the top: with height 3, row 0 comes from row
    // 2.
    for (int y = 0; y < height; ++y)
        std::memcpy(topDown.data() + y * row, bottomUp.data() + (height - 1 - y) * row, row);
    Image image;
    // The pixels are marked premultiplied, so saving them as PNG divides the alpha out again.
    image.initWithRawData(topDown.data(), width, height, true);
    return image;
}

bool RenderTexture::saveToFile(const std::string& path) const
{
    // newImage() has already put the top row first, so no flip is asked for.
    return newImage().saveToFile(path);
}

} // namespace engine
