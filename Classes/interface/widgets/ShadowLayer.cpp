#include "interface/widgets/ShadowLayer.h"

#include <algorithm>

#include "core/common/GameFunctions.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Director.h"
#include "engine/platform/GLView.h"
#include "engine/render/GLProgram.h"
#include "engine/render/GLProgramCache.h"
#include "engine/render/Renderer.h"
#include "interface/common/UIStyle.h"
#include "interface/widgets/Shaders.h"
#include "voyages/hints/CHintController.h"

namespace {

constexpr float kFadeTime = 0.5f;

// Transparent inside 95 % of the radius, fading to the shadow at the rim.
constexpr const char* kCircleHoleFragment = R"(
precision highp float;
varying vec4 v_color;
uniform vec2 circle_pos;
uniform float circle_radius;
void main()
{
    float dist = distance(circle_pos, gl_FragCoord.xy);
    float factor = 1.0;
    if (dist < circle_radius) {
        factor = dist < 0.95 * circle_radius ? 0.0
                                             : smoothstep(0.95 * circle_radius, circle_radius, dist);
    }
    gl_FragColor = clamp(v_color * factor, 0.0, 1.0); // premultiplied
}
)";

// One step of a glide; true once it has arrived.
template <class T>
bool glide(T& current, T& start, const T& target, float& elapsed, float duration, float dt)
{
    if (current == target) return false;
    if (duration > 0) {
        elapsed = std::clamp(elapsed + dt, 0.0f, duration);
        const float t = elapsed / duration;
        current = start + (target - start) * t;
    } else {
        current = target;
    }
    if (current == target) start = current;
    return true;
}

} // namespace

CShadowLayer* CShadowLayer::create()
{
    return engine::createWith<CShadowLayer>();
}

bool CShadowLayer::init()
{
    const engine::Size screen = engine::Director::shared().getWinSize();
    if (!initWithColor({0, 0, 0, maxOpacity_}, screen.width, screen.height)) return false;
    engine::GLProgram* program =
        engine::GLProgram::createWithSources(shaders::kPositionColorVertex, kCircleHoleFragment);
    if (!program) return false;
    setGLProgram(program);
    scheduleUpdate();
    return true;
}

void CShadowLayer::show()
{
    if (shown_) return;
    shown_ = true;
    stopAllActions();
    setVisible(true);
    runAction(engine::FadeTo::create(kFadeTime, maxOpacity_));
}

void CShadowLayer::hide()
{
    if (!shown_) return;
    shown_ = false;
    stopAllActions();
    runAction(
        engine::Sequence::create({engine::FadeTo::create(kFadeTime, 0), engine::Hide::create()}));
}

void CShadowLayer::setFocusPos(const engine::Vec2& position)
{
    if (position != currentPosition_) positionDirty_ = true;
    targetPosition_ = startPosition_ = currentPosition_ = position;
}

void CShadowLayer::setFocusRadius(float radius)
{
    if (radius != currentRadius_) radiusDirty_ = true;
    targetRadius_ = startRadius_ = currentRadius_ = radius;
}

void CShadowLayer::moveFocus(const engine::Vec2& position, float duration)
{
    startPosition_ = currentPosition_;
    targetPosition_ = position;
    moveElapsed_ = 0;
    moveDuration_ = duration;
}

void CShadowLayer::scaleFocus(float radius, float duration)
{
    startRadius_ = currentRadius_;
    targetRadius_ = radius;
    scaleElapsed_ = 0;
    scaleDuration_ = duration;
}

void CShadowLayer::update(float dt)
{
    if (!shown_) return;
    if (glide(currentRadius_, startRadius_, targetRadius_, scaleElapsed_, scaleDuration_, dt))
        radiusDirty_ = true;
    if (glide(currentPosition_, startPosition_, targetPosition_, moveElapsed_, moveDuration_, dt))
        positionDirty_ = true;
}

float CShadowLayer::radiusInPixels(float radius, float contentScale, float frameWidth)
{
    return radius * contentScale * std::clamp(frameWidth / 1280.0f, 1.0f, 1.5f);
}

void CShadowLayer::commitFocusPosToShader()
{
    const engine::Vec2 pixels = convertToScreenSpace(currentPosition_);
    getGLProgram()->setUniform("circle_pos", pixels.x, pixels.y);
    positionDirty_ = false;
}

void CShadowLayer::commitFocusRadiusToShader()
{
    const auto& director = engine::Director::shared();
    const engine::GLView* view = director.getOpenGLView();
    const float frameWidth = view ? view->getFrameSize().width : 0;
    getGLProgram()->setUniform(
        "circle_radius",
        radiusInPixels(currentRadius_, director.getContentScaleFactor(), frameWidth));
    radiusDirty_ = false;
}

// Without a hole every pixel takes the vertex colour, which the plain colour program gives as well:
// the shadow behind a window then costs no distance test on each of the screen's pixels, and it
// batches with the other coloured quads.
void CShadowLayer::draw(engine::Renderer& renderer, const glm::mat4& transform, uint32_t flags)
{
    if (!hasHole()) {
        engine::Ref<engine::GLProgram> hole(getGLProgram());
        setGLProgram(nullptr);
        LayerColor::draw(renderer, transform, flags);
        setGLProgram(hole.get());
        return;
    }
    if (positionDirty_) commitFocusPosToShader();
    if (radiusDirty_) commitFocusRadiusToShader();
    drawAroundHole(renderer, transform);
}

// Outside the hole's rim the hole program gives the plain colour, so only a square around the hole
// is drawn with it; the rest of the layer goes in four bands of the plain colour program around
// that square. The bands and the square share their edges exactly, so every pixel is drawn once,
// as it would be by one quad: on a software rasterizer the distance test over the whole screen
// cost as much again as the darkening itself.
void CShadowLayer::drawAroundHole(engine::Renderer& renderer, const glm::mat4& transform)
{
    const engine::Color4B colour = quad_.bl.color;
    if (colour.a == 0 && getBlendFunc() == engine::BlendFunc::ALPHA_PREMULTIPLIED) return;
    const engine::Size size = getContentSize();
    const engine::Rect square = holeSquare();
    const float x0 = std::clamp(square.getMinX(), 0.f, size.width);
    const float x1 = std::clamp(square.getMaxX(), 0.f, size.width);
    const float y0 = std::clamp(square.getMinY(), 0.f, size.height);
    const float y1 = std::clamp(square.getMaxY(), 0.f, size.height);
    const auto fill = [&](float left, float bottom, float right, float top,
                          engine::GLProgram* program) {
        if (right <= left || top <= bottom) return;
        engine::Quad quad;
        quad.bl.x = quad.tl.x = left;
        quad.br.x = quad.tr.x = right;
        quad.bl.y = quad.br.y = bottom;
        quad.tl.y = quad.tr.y = top;
        quad.bl.color = quad.br.color = quad.tl.color = quad.tr.color = colour;
        renderer.drawQuad(quad, transform, nullptr, program, getBlendFunc());
    };
    engine::GLProgram* plain = engine::GLProgramCache::shared().get(engine::GLProgramCache::kColor);
    fill(0, 0, size.width, y0, plain);
    fill(0, y1, size.width, size.height, plain);
    fill(0, y0, x0, y1, plain);
    fill(x1, y0, size.width, y1, plain);
    fill(x0, y0, x1, y1, getGLProgram());
}

// The hole's bounding square in the layer's points, two pixels wider on each side than its rim.
engine::Rect CShadowLayer::holeSquare() const
{
    const auto& director = engine::Director::shared();
    const engine::GLView* view = director.getOpenGLView();
    const float frameWidth = view ? view->getFrameSize().width : 0;
    const float pixels =
        radiusInPixels(currentRadius_, director.getContentScaleFactor(), frameWidth) + 2;
    const float scaleX = view && view->getScaleX() > 0 ? view->getScaleX() : 1;
    const float scaleY = view && view->getScaleY() > 0 ? view->getScaleY() : 1;
    const float rx = pixels / scaleX, ry = pixels / scaleY;
    return {currentPosition_.x - rx, currentPosition_.y - ry, 2 * rx, 2 * ry};
}

// The shadow claims every touch while it shows and lets the hint controller pass on those that
// fall on a target of the hint; the rest are swallowed. A shadow fading out has let its targets
// go already: it takes no touch, or the player's next taps would vanish into it.
bool CShadowLayer::onTouchBegan(engine::Touch* touch)
{
    if (!shown_ || !isVisible()) return false;
    CHintController::sharedController().processTouchBegan(touch);
    return true;
}

void CShadowLayer::onTouchMoved(engine::Touch* touch)
{
    CHintController::sharedController().processTouchMoved(touch);
}

void CShadowLayer::onTouchEnded(engine::Touch* touch)
{
    CHintController::sharedController().processTouchEnded(touch);
}

CFocusController::CFocusController()
{
    for (int mode = kFocusModeHud; mode <= kFocusModeWindows; ++mode) {
        CShadowLayer* layer = CShadowLayer::create();
        if (!layer) continue;
        layer->setOpacity(0);
        layer->setVisible(false);
        layer->setPosition(0, 0);
        layer->setTouchMode(engine::TouchMode::kOneByOne);
        layer->setTouchPriority(mode == kFocusModeWindows ? kTouchPriorityFocusTop
                                                          : kTouchPriorityFocus);
        layer->setTouchEnabled(true);
        layers_[static_cast<size_t>(mode)] = layer;
    }
}

CShadowLayer* CFocusController::getShadowLayer(kFocusMode mode) const
{
    if (mode < kFocusModeHud || mode > kFocusModeWindows) return nullptr;
    return layers_[static_cast<size_t>(mode)].get();
}

void CFocusController::showFocus(kFocusMode mode)
{
    if (mode == active_) return;
    hideFocus();
    if (CShadowLayer* layer = getShadowLayer(mode)) {
        layer->show();
        active_ = mode;
    }
}

void CFocusController::hideFocus()
{
    if (CShadowLayer* layer = getActiveShadowLayer()) layer->hide();
    active_ = kFocusModeNone;
}

void CFocusController::setFocusPos(const engine::Vec2& position)
{
    if (CShadowLayer* layer = getActiveShadowLayer()) layer->setFocusPos(position);
}

void CFocusController::setFocusRadius(float radius)
{
    if (CShadowLayer* layer = getActiveShadowLayer()) layer->setFocusRadius(radius);
}

void CFocusController::moveFocus(const engine::Vec2& position, float duration)
{
    if (CShadowLayer* layer = getActiveShadowLayer()) layer->moveFocus(position, duration);
}

void CFocusController::scaleFocus(float radius, float duration)
{
    if (CShadowLayer* layer = getActiveShadowLayer()) layer->scaleFocus(radius, duration);
}

void CFocusController::setTargetFocusPos(const engine::Vec2& position)
{
    if (CShadowLayer* layer = getActiveShadowLayer()) layer->setTargetFocusPos(position);
}

void CFocusController::setTargetFocusRadius(float radius)
{
    if (CShadowLayer* layer = getActiveShadowLayer()) layer->setTargetFocusRadius(radius);
}
