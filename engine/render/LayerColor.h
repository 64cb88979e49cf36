#pragma once

#include "engine/render/Vertex.h"
#include "engine/scene/Layer.h"

namespace engine {

// A layer filled with one colour over its content size. Its colour and opacity are the node's
// displayed ones, so cascading opacity from a parent fades it like any other node. draw,
// updateColor and setContentSize are the hooks subclasses override.
class LayerColor : public Layer
{
public:
    // Transparent black, window-sized like every layer.
    static LayerColor* create();
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);

    bool init() override;
    bool initWithColor(const Color4B& color, float width, float height);

    void setContentSize(const Size& size) override;
    void changeWidth(float width) { setContentSize({width, getContentSize().height}); }
    void changeHeight(float height) { setContentSize({getContentSize().width, height}); }

    void setColorAndOpacity(const Color4B& color);
    void setBlendFunc(const BlendFunc& blend) { blend_ = blend; }
    const BlendFunc& getBlendFunc() const { return blend_; }

    void draw(Renderer& renderer, const glm::mat4& transform, uint32_t flags) override;

protected:
    LayerColor() = default;

    void updateColor() override;
    // The quad's corners, bottom-left, bottom-right, top-left, top-right; subclasses colour them.
    Quad quad_;

private:
    BlendFunc blend_ = BlendFunc::ALPHA_PREMULTIPLIED;

    template <class T, class... Args>
    friend T* createWith(Args&&...);
    template <class T, class Init, class... Args>
    friend T* createBy(Init, Args&&...);
};

// A colour layer whose colour runs from a start colour to an end colour along a direction (down by
// default). With compressed interpolation a diagonal direction still reaches both colours.
class LayerGradient : public LayerColor
{
public:
    static LayerGradient* create(const Color4B& start, const Color4B& end);
    static LayerGradient* create(const Color4B& start, const Color4B& end, const Vec2& direction);

    bool initWithColors(const Color4B& start, const Color4B& end, const Vec2& direction);

    void setStartColor(const Color4B& color);
    void setEndColor(const Color4B& color);
    void setVector(const Vec2& direction);
    void setCompressedInterpolation(bool compressed);
    const Color4B& getStartColor() const { return start_; }
    const Color4B& getEndColor() const { return end_; }
    const Vec2& getVector() const { return direction_; }

protected:
    LayerGradient() = default;
    void updateColor() override;

private:
    Color4B start_;
    Color4B end_;
    Vec2 direction_{0, -1};
    bool compressed_ = true;

    template <class T, class... Args>
    friend T* createWith(Args&&...);
    template <class T, class Init, class... Args>
    friend T* createBy(Init, Args&&...);
};

} // namespace engine
