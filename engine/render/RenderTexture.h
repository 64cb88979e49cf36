#pragma once

#include <GLES2/gl2.h>

#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Node.h"

namespace engine {

class Renderer;
class Sprite;

// An off-screen target of a size in points. Between begin and end everything handed to the
// renderer draws into its texture; the previous target, scissor and stencil come back at end, so
// targets may nest and may be used from inside another frame. The texture holds rows from the
// bottom, as GL does; its sprite (a child, flipped) shows it the right way up. Read-backs give
// RGBA with rows from the top.
class RenderTexture : public Node
{
public:
    // Null when GL refuses the framebuffer.
    static RenderTexture* create(float width, float height);
    // A target of the window's size whose pixels are those of the view-port, so that its sprite,
    // drawn over the window, puts each texel on the pixel it was drawn for.
    static RenderTexture* createForScreen();

    bool initWithSize(float width, float height);
    // A size in points held in the given pixels; the sprite is scaled to span the points.
    bool initWithSize(float width, float height, int pixelsWide, int pixelsHigh);

    void begin(Renderer& renderer);
    void beginWithClear(Renderer& renderer, const Color4F& color);
    void end();
    // Draws a node and its subtree into the texture, as the scene would show it.
    void render(Renderer& renderer, Node* node);
    void clear(Renderer& renderer, const Color4F& color);

    // One pixel at (x, y) in pixels from the bottom left, premultiplied as stored.
    Color4B readPixel(int x, int y) const;
    // The whole texture, rows from the top.
    Image newImage() const;
    bool saveToFile(const std::string& path) const;

    Texture2D* getTexture() const { return texture_.get(); }
    Sprite* getSprite() const { return sprite_.get(); }

protected:
    RenderTexture() = default;
    ~RenderTexture() override;

private:
    Ref<Texture2D> texture_;
    Ref<Sprite> sprite_;
    GLuint framebuffer_ = 0;
    GLuint depthStencil_ = 0;
    Renderer* active_ = nullptr; // between begin and end

    template <class T, class... Args>
    friend T* createWith(Args&&...);
    template <class T, class Init, class... Args>
    friend T* createBy(Init, Args&&...);
};

} // namespace engine
