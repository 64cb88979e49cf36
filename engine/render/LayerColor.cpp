#include "engine/render/LayerColor.h"

#include <cmath>

#include "engine/render/GLProgramCache.h"
#include "engine/render/Renderer.h"

namespace engine {

LayerColor* LayerColor::create()
{
    return createWith<LayerColor>();
}

LayerColor* LayerColor::create(const Color4B& color)
{
    LayerColor* layer = create();
    if (layer) layer->setColorAndOpacity(color);
    return layer;
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height)
{
    return createBy<LayerColor>(&LayerColor::initWithColor, color, width, height);
}

bool LayerColor::init()
{
    if (!Layer::init()) return false;
    setColorAndOpacity(Color4B(0, 0, 0, 0));
    return true;
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height)
{
    if (!Layer::init()) return false;
    setContentSize({width, height});
    setColorAndOpacity(color);
    return true;
}

void LayerColor::setColorAndOpacity(const Color4B& color)
{
    setColor({color.r, color.g, color.b});
    setOpacity(color.a);
    updateColor();
}

void LayerColor::setContentSize(const Size& size)
{
    quad_.bl.x = 0, quad_.bl.y = 0;
    quad_.br.x = size.width, quad_.br.y = 0;
    quad_.tl.x = 0, quad_.tl.y = size.height;
    quad_.tr.x = size.width, quad_.tr.y = size.height;
    Layer::setContentSize(size);
}

void LayerColor::updateColor()
{
    const Color4B color = premultiplied(Color4B(getDisplayedColor(), getDisplayedOpacity()));
    quad_.bl.color = quad_.br.color = quad_.tl.color = quad_.tr.color = color;
}

namespace {

// A premultiplied corner colour that is the clear colour at the corner's own opacity.
bool isClearColour(const Color4B& corner, const Color4F& clear)
{
    const auto near = [&corner](uint8_t channel, float cleared) {
        return std::abs(channel - cleared * static_cast<float>(corner.a)) <= 1;
    };
    return near(corner.r, clear.r) && near(corner.g, clear.g) && near(corner.b, clear.b);
}

} // namespace

void LayerColor::draw(Renderer& renderer, const glm::mat4& transform, uint32_t flags)
{
    (void)flags;
    // Wholly transparent premultiplied colour changes nothing on screen.
    const bool invisible = quad_.bl.color.a == 0 && quad_.br.color.a == 0 &&
                           quad_.tl.color.a == 0 && quad_.tr.color.a == 0;
    if (invisible && blend_ == BlendFunc::ALPHA_PREMULTIPLIED) return;
    // Nor does the colour the target was just cleared to, over nothing else: a screen's black
    // backdrop costs no full-screen fill, at whatever opacity it fades.
    if (blend_ == BlendFunc::ALPHA_PREMULTIPLIED && renderer.isUntouchedSinceClear() &&
        !getGLProgram()) {
        // Only over an opaque clear: over a transparent one the layer would still add its alpha.
        const Color4F& clear = renderer.getClearColour();
        if (clear.a >= 1 && isClearColour(quad_.bl.color, clear) &&
            isClearColour(quad_.br.color, clear) && isClearColour(quad_.tl.color, clear) &&
            isClearColour(quad_.tr.color, clear))
            return;
    }
    GLProgram* program = getGLProgram();
    if (!program) program = GLProgramCache::shared().get(GLProgramCache::kColor);
    renderer.drawQuad(quad_, transform, nullptr, program, blend_);
}

LayerGradient* LayerGradient::create(const Color4B& start, const Color4B& end)
{
    return create(start, end, {0, -1});
}

LayerGradient* LayerGradient::create(const Color4B& start, const Color4B& end,
                                     const Vec2& direction)
{
    return createBy<LayerGradient>(&LayerGradient::initWithColors, start, end, direction);
}

bool LayerGradient::initWithColors(const Color4B& start, const Color4B& end, const Vec2& direction)
{
    start_ = start;
    end_ = end;
    direction_ = direction;
    if (!LayerColor::init()) return false;
    // The layer's own colour and opacity tint and fade the gradient.
    setColor(Color3B::WHITE);
    setOpacity(255);
    updateColor();
    return true;
}

void LayerGradient::setStartColor(const Color4B& color)
{
    start_ = color;
    updateColor();
}

void LayerGradient::setEndColor(const Color4B& color)
{
    end_ = color;
    updateColor();
}

void LayerGradient::setVector(const Vec2& direction)
{
    direction_ = direction;
    updateColor();
}

void LayerGradient::setCompressedInterpolation(bool compressed)
{
    compressed_ = compressed;
    updateColor();
}

// Each corner takes the colour of its place along the direction: the corner the direction points
// to is the end colour, the opposite one the start colour.
void LayerGradient::updateColor()
{
    Vec2 u = direction_.normalized();
    if (u == Vec2::ZERO) u = {0, -1};
    const float reach = compressed_ ? std::abs(u.x) + std::abs(u.y) : std::sqrt(2.f);
    const Color3B tint = getDisplayedColor();
    const float opacity = getDisplayedOpacity() / 255.f;
    auto colourAt = [&](float cx, float cy) {
        const float t = std::clamp((Vec2{cx, cy}.dot(u) / reach + 1) / 2, 0.f, 1.f);
        auto mix = [t](uint8_t a, uint8_t b) { return a + (b - a) * t; };
        const float alpha = mix(start_.a, end_.a) * opacity;
        return premultiplied(Color4B(static_cast<uint8_t>(mix(start_.r, end_.r) * tint.r / 255),
                                     static_cast<uint8_t>(mix(start_.g, end_.g) * tint.g / 255),
                                     static_cast<uint8_t>(mix(start_.b, end_.b) * tint.b / 255),
                                     static_cast<uint8_t>(alpha + 0.5f)));
    };
    quad_.bl.color = colourAt(-1, -1);
    quad_.br.color = colourAt(1, -1);
    quad_.tl.color = colourAt(-1, 1);
    quad_.tr.color = colourAt(1, 1);
}

} // namespace engine
