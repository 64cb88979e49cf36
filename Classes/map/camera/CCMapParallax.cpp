/*
 * Moves and scales one sprite that carries the map and its background rows, and keeps its content
 * over the view. Touches and timed requests mostly record targets, speeds and timers; update()
 * turns these into setScale and setPosition calls once per frame, the scale first because zooming
 * shifts the position too. setPosition clamps the camera and works out anew where each layer's
 * child stands. Both setters raise flags that update() turns into one notification for the frame.
 * A scroll under way takes precedence over pans, pinches and glides.
 */
#include "map/camera/CCMapParallax.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "engine/base/Director.h"
#include "engine/base/NotificationCenter.h"

using engine::Node;
using engine::Size;
using engine::Vec2;

namespace {

// A pan moves the map only after the finger has travelled this far.
constexpr float kDeadZone = 32;
// How far a pinch may go while the fingers are down; on release the zoom springs back to 2.
constexpr float kPinchMin = 0.7f;
constexpr float kPinchMax = 3.0f;
constexpr float kSpringBackScale = 2.0f;
// Share of the remaining way covered in one frame, for pan and pinch alike: with the target 100
// away, 75 is left after one frame and 56.25 after two. It counts per frame, not per second, so a
// change of frame rate changes the feel.
constexpr float kSmoothing = 0.25f;

const char* const kBecameActive = "applicationBecomeActive";

Size windowSize()
{
    return engine::Director::shared().getWinSize();
}

} // namespace

// --- configs and layers

ParallaxLayerConfig::ParallaxLayerConfig(int z_, float anchorY_,
                                         const std::vector<std::string>& imageFiles)
    : z(z_),
      anchorY(anchorY_)
{
    // A file that yields no sprite is left out. If none is left, initWithLayerConfigs skips the
    // whole row.
    for (const std::string& file : imageFiles)
        if (engine::Sprite* sprite = engine::Sprite::create(file)) nodes.emplace_back(sprite);
}

ParallaxLayerConfig::ParallaxLayerConfig(int z_, float anchorY_,
                                         const std::vector<engine::Node*>& nodeList)
    : z(z_),
      anchorY(anchorY_)
{
    for (Node* node : nodeList)
        if (node) nodes.emplace_back(node);
}

CCMapParallax::ParallaxLayer* CCMapParallax::ParallaxLayer::create(float ratio, const Vec2& offset)
{
    return engine::createWith<ParallaxLayer>(ratio, offset);
}

bool CCMapParallax::ParallaxLayer::init(float ratio, const Vec2& offset)
{
    ratio_ = ratio;
    offset_ = offset;
    return true;
}

// --- creation

CCMapParallax* CCMapParallax::create()
{
    return engine::createWith<CCMapParallax>();
}

CCMapParallax* CCMapParallax::create(const std::string& file)
{
    return engine::createBy<CCMapParallax>(&CCMapParallax::initWithFile, file);
}

CCMapParallax*
CCMapParallax::createWithLayerConfigs(const std::vector<ParallaxLayerConfig>& configs)
{
    return engine::createBy<CCMapParallax>(&CCMapParallax::initWithLayerConfigs, configs);
}

bool CCMapParallax::init()
{
    if (!Sprite::init()) return false;
    viewSize_ = windowSize();
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setContentSize(viewSize_);
    return true;
}

bool CCMapParallax::initWithFile(const std::string& file)
{
    if (!Sprite::initWithFile(file)) return false;
    viewSize_ = windowSize();
    return true;
}

// The last config with nodes becomes the map itself, with ratio 1; the configs before it become
// backgrounds standing at its top edge. Empty configs don't count, so the map row is the first
// usable one met from the back.
bool CCMapParallax::initWithLayerConfigs(const std::vector<ParallaxLayerConfig>& configs)
{
    if (configs.empty() || !init()) return false;
    const float windowWidth = windowSize().width;
    Size running;
    Size base;
    float factor = 1;
    bool haveBase = false;
    for (auto config = configs.rbegin(); config != configs.rend(); ++config) {
        if (config->nodes.empty()) continue;
        Node* row = Node::create();
        // Scales the nodes and not the row, because setScale later writes the row's own scale and
        // would wipe out a fit stored there. The row is as high as its lowest node, so no gap
        // shows above a shorter one.
        auto layOut = [&](float scale) {
            float x = 0;
            float height = FLT_MAX;
            for (const auto& node : config->nodes) {
                node->setScale(scale);
                node->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
                node->setPosition(Vec2(x, 0));
                x += node->getContentSize().width * scale;
                height = std::min(height, node->getContentSize().height * scale);
            }
            row->setContentSize(Size(x, height));
        };
        layOut(1);
        // A row narrower than the window is laid out again, enlarged to fill it: 500 wide in a
        // window of 1000 gives scale 2. An empty width is left alone, since it would divide by
        // zero.
        if (row->getContentSize().width < windowWidth && row->getContentSize().width > 0)
            layOut(windowWidth / row->getContentSize().width);
        for (const auto& node : config->nodes) row->addChild(node.get());

        const Size size = row->getContentSize();
        const float g = windowWidth > 0 ? size.width / windowWidth : 1;
        if (!haveBase) {
            haveBase = true;
            base = size;
            running = size;
            row->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
            // Makes each background reach its end together with the map. In a window of 1000, a
            // map of 3000 has g = 3 and factor 0.5; a background of 2000 has g = 2 and gets ratio
            // 0.5, so it travels 1000 while the map travels 2000. With g = 1 the map has no
            // sideways travel, and 1 avoids the division by zero.
            factor = g != 1 ? 1 / (g - 1) : 1;
            addChild(row, config->z, 1, Vec2::ZERO);
        } else {
            row->setAnchorPoint(Vec2(0, config->anchorY));
            // Top edge of the highest background. A map 800 high with a row of 400 at anchorY 0.25
            // reaches 800 + 0.75 * 400 = 1100.
            running.height =
                std::max(running.height, base.height + (1 - config->anchorY) * size.height);
            addChild(row, config->z, (g - 1) * factor, Vec2(0, base.height));
        }
    }
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setContentSize(running);
    return true;
}

// --- children

void CCMapParallax::addChild(Node* child, int z, float ratio, const Vec2& offset)
{
    if (!child) return;
    layers_.emplace_back(ParallaxLayer::create(ratio, offset));
    layers_.back()->setChild(child);
    // A starting place only; the next setPosition that moves the camera computes it anew from the
    // layer's ratio and offset.
    child->setPosition(Vec2(ratio * getPositionX() + offset.x, getPositionY() + offset.y));
    Sprite::addChild(child, z, child->getTag());
}

// A child added this way gets no layer, so it simply moves and scales with the camera.
void CCMapParallax::addChild(Node* child, int localZOrder, int tag)
{
    Sprite::addChild(child, localZOrder, tag);
}

void CCMapParallax::removeChild(Node* child, bool cleanup)
{
    auto layer = std::find_if(layers_.begin(), layers_.end(),
                              [child](const auto& l) { return l->getChild() == child; });
    if (layer != layers_.end()) layers_.erase(layer);
    Sprite::removeChild(child, cleanup);
}

void CCMapParallax::removeAllChildrenWithCleanup(bool cleanup)
{
    // The layers must go too, because setPosition and setScale walk them and would keep moving
    // children that are no longer here.
    layers_.clear();
    removeAllChildren(cleanup);
}

// --- geometry

Vec2 CCMapParallax::viewSizeOrWindow() const
{
    const Size view = viewSize_.empty() ? windowSize() : viewSize_;
    return view.toVec2();
}

// The range in which the content still covers the view: at positionMax_ its left and bottom edges
// touch the view's, at positionMin_ its right and top edges do. Content 2000 wide at scale 1,
// anchor 0.5 and view 1000 gives 1000 and 0. The scale enters here, so the limits hold only for
// the current one.
void CCMapParallax::calculateBorderRect()
{
    const Size content = getContentSize();
    const Vec2 anchor = getAnchorPoint();
    const Vec2 view = viewSizeOrWindow();
    positionMax_ =
        Vec2(content.width * getScaleX() * anchor.x, content.height * getScaleY() * anchor.y);
    positionMin_ = Vec2(content.width * getScaleX() * (anchor.x - 1) + view.x,
                        content.height * getScaleY() * (anchor.y - 1) + view.y);
    if (isIgnoreAnchorPointForPosition()) {
        positionMax_ -= getAnchorPointInPoints();
        positionMin_ -= getAnchorPointInPoints();
    }
}

void CCMapParallax::setPosition(const Vec2& position)
{
    if (position == getPosition()) return;
    calculateBorderRect();
    Vec2 p = position;
    // The minimum is applied last, so it wins when the content is smaller than the view and the
    // two limits cross.
    p.x = std::max(std::min(p.x, positionMax_.x), positionMin_.x);
    p.y = std::max(std::min(p.y, positionMax_.y), positionMin_.y);
    Sprite::setPosition(p);

    // From here origin becomes the content's lower left corner, found by adding up the parents'
    // positions; their scales are not taken into account.
    Vec2 origin = getPosition();
    for (const Node* up = getParent(); up; up = up->getParent()) origin += up->getPosition();
    const Size content = getContentSize();
    origin -= Vec2(content.width * getAnchorPoint().x * getScaleX(),
                   content.height * getAnchorPoint().y * getScaleY());
    const float s = getScale();
    for (const auto& layer : layers_) {
        Node* child = layer->getChild();
        if (!child || s == 0) continue;
        const float r = layer->getParallaxRatio();
        const float c = child->getScale();
        const Vec2 o = layer->getOffset();
        // Dividing by s cancels the camera's own scale, so that on screen the child stands at r *
        // c * origin.x plus its offset. With both scales 1, ratio 0.5, no offset and origin.x at
        // -200, the child is put at 100 and appears at -100, half the way. Vertically it keeps its
        // offset and follows the camera fully.
        child->setPosition(Vec2((r * c * origin.x - origin.x) / s + c * o.x, o.y));
    }
    positionChanged_ = true;
}

// The smallest scale at which the content fills the view both ways: 2000 x 1000 in a view of 1000
// x 800 needs max(0.5, 0.8) = 0.8. Empty content gives 0, which sets no lower limit in setScale.
float CCMapParallax::coverScale() const
{
    const Size content = getContentSize();
    const Vec2 view = viewSizeOrWindow();
    if (content.width <= 0 || content.height <= 0) return 0;
    return std::max(view.x / content.width, view.y / content.height);
}

void CCMapParallax::setScale(float scale)
{
    if (scale == getScale()) return;
    const float s = std::max(scale, coverScale());
    const float old = getScale();
    // Keep the point under the centre of the view where it is.
    Vec2 centre = viewSizeOrWindow() / 2;
    if (const Node* parent = getParent()) centre = parent->convertToNodeSpace(centre);
    // With the centre at 500, the position at 300 and the scale going from 1 to 2, the shift is
    // 200 * (1 - 2) = -200. The point that was 200 from the anchor is then 400 from 100, again at
    // 500.
    const Vec2 shift = old != 0 ? (centre - getPosition()) * (1 - s / old) : Vec2::ZERO;
    Sprite::setScale(s);
    // The target moves along with the camera, or update() would pull it back to where it was
    // headed before the zoom. The new scale is already set, so setPosition clamps with the limits
    // that belong to it.
    targetPosition_ += shift;
    setPosition(getPosition() + shift);

    for (const auto& layer : layers_) {
        const float r = layer->getParallaxRatio();
        if (r == 1 || !layer->getChild()) continue;
        // Backgrounds shrink less than the map when zooming out: at s = 0.5 and ratio 0.5 the
        // child gets 1.5, which shows as 0.75 on screen. From scale 1 upwards they grow with the
        // camera.
        layer->getChild()->setScale(s < 1 ? (1 - (1 - s) * r) / s : 1);
    }
    scaleChanged_ = true;
}

// --- requests

void CCMapParallax::autozoom(float scale, float seconds)
{
    zoomElapsed_ = 0;
    if (seconds <= 0) {
        zoomDuration_ = 0;
        setScale(scale);
        // Reads the scale back because setScale may have raised it to coverScale().
        targetScale_ = getScale();
    } else {
        zoomDuration_ = seconds;
        targetScale_ = scale;
    }
}

// Plans from the state the camera is heading for: it puts the sprite at targetPosition_ and
// targetScale_ for a moment to see where the point would appear, then restores both. The calls to
// Sprite go round the clamping and the layers. An autozoom that belongs to the scroll must
// therefore be requested first.
void CCMapParallax::scrollToWorldPos(const Vec2& worldPoint, float seconds)
{
    const Vec2 centre = engine::Director::shared().getVisibleSize().toVec2() / 2;
    const Vec2 position = getPosition();
    const float scale = getScale();
    Sprite::setPosition(targetPosition_);
    const Vec2 local = convertToNodeSpace(worldPoint);
    Sprite::setScale(targetScale_);
    const Vec2 world = convertToWorldSpace(local);
    Sprite::setScale(scale);
    const Vec2 delta = centre - world;
    if (seconds <= 0) {
        Sprite::setPosition(position);
        setPosition(targetPosition_ + delta);
        targetPosition_ = getPosition();
        return;
    }
    Sprite::setPosition(position);
    // Starts at twice the average speed and slows evenly to 0, which covers exactly the distance:
    // 300 in 1.5 seconds starts at 400 and loses 400 over that time, and 400 * 1.5 / 2 = 300.
    speed_ = 2 * delta.length() / seconds;
    direction_ = delta.normalized();
    deceleration_ = -speed_ / seconds;
    scrollTime_ = seconds;
}

void CCMapParallax::placeAt(const Vec2& position)
{
    scrollTime_ = 0;
    inertiaTime_ = 0;
    speed_ = 0;
    deceleration_ = 0;
    direction_ = Vec2::ZERO;
    pendingDelta_ = Vec2::ZERO;
    setPosition(position);
    targetPosition_ = getPosition();
}

// --- touches

bool CCMapParallax::handleTouchesBegan(const std::vector<engine::Touch*>& touches)
{
    isMoving_ = false;
    isZooming_ = false;
    inertiaTime_ = 0;
    // Only the first finger of a gesture resets the dead zone; a finger added later keeps the
    // distance already travelled.
    if (touches_.empty()) {
        panDistance_ = 0;
        heldDelta_ = Vec2::ZERO;
    }
    for (const engine::Touch* touch : touches)
        touches_[touch->getID()] = {touch->getLocation(), touch->getLocation()};
    return touches_.size() > 1;
}

bool CCMapParallax::handleTouchesMoved(const std::vector<engine::Touch*>& touches)
{
    for (const engine::Touch* touch : touches) {
        FollowedTouch& followed = touches_[touch->getID()];
        // A finger not followed so far, such as one still down after onApplicationBecameActive
        // cleared the list, arrives here with both points zero. Starting at its present place
        // keeps it from counting as one long jump.
        if (followed.previous == Vec2::ZERO && followed.current == Vec2::ZERO)
            followed.previous = touch->getLocation();
        else
            followed.previous = followed.current;
        followed.current = touch->getLocation();
    }
    if (scrollTime_ > 0) return true;

    if (touches_.size() == 1 && !scrollLocked_) {
        FollowedTouch& only = touches_.begin()->second;
        if (!isMoving_) {
            speed_ = 0;
            pendingDelta_ = Vec2::ZERO;
            direction_ = Vec2::ZERO;
            targetPosition_ = getPosition();
            isMoving_ = true;
            isZooming_ = false;
        }
        const Vec2 delta = only.current - only.previous;
        direction_ = delta.normalized();
        // The distance adds up along the path, so going back and forth counts as well. With moves
        // of 20, 20 and 10, the first two are held; the third adds all 50 to the speed measurement
        // but moves the target by 10 only, so the map doesn't jump on leaving the dead zone.
        if (std::fabs(panDistance_) < kDeadZone) {
            heldDelta_ += delta;
            panDistance_ += delta.length();
        } else {
            pendingDelta_ += heldDelta_ + delta;
            heldDelta_ = Vec2::ZERO;
            targetPosition_ += delta;
        }
    } else if (touches_.size() == 2 && !zoomLocked_) {
        auto first = touches_.begin();
        auto second = std::next(first);
        if (!isZooming_) {
            // Forgets movement from before the pinch, so the first step starts from a change of 0.
            // After that, spreading the fingers by a tenth of the view's diagonal adds 0.2 to the
            // scale.
            first->second.previous = first->second.current;
            second->second.previous = second->second.current;
            isZooming_ = true;
            isMoving_ = false;
            targetScale_ = getScale();
        }
        const float now = first->second.current.distance(second->second.current);
        const float before = first->second.previous.distance(second->second.previous);
        const float diagonal = viewSizeOrWindow().length();
        if (diagonal > 0)
            targetScale_ =
                std::clamp(targetScale_ + 2 * (now - before) / diagonal, kPinchMin, kPinchMax);
    }
    return isZooming_ || (isMoving_ && std::fabs(panDistance_) >= kDeadZone);
}

bool CCMapParallax::handleTouchesEnded(const std::vector<engine::Touch*>& touches)
{
    for (const engine::Touch* touch : touches) touches_.erase(touch->getID());
    // Must be worked out before the flags are cleared below, since it depends on them.
    const bool consumed =
        scrollTime_ > 0 || isZooming_ || (isMoving_ && std::fabs(panDistance_) > kDeadZone);
    isMoving_ = false;
    isZooming_ = false;
    if (getScale() > kSpringBackScale) {
        targetScale_ = kSpringBackScale;
        // Counts as zooming although the fingers may be gone: update() then eases with kSmoothing
        // instead of the clock of an earlier autozoom, which has run out and would jump to the
        // target at once.
        isZooming_ = true;
    }
    return touches_.empty() ? consumed : true;
}

// --- frames

void CCMapParallax::onEnter()
{
    Sprite::onEnter();
    scheduleUpdate();
    targetPosition_ = getPosition();
    engine::NotificationCenter::shared().addObserver(
        this, kBecameActive, [this](engine::Object*) { onApplicationBecameActive(); });
}

void CCMapParallax::onExit()
{
    engine::NotificationCenter::shared().removeAllObservers(this);
    unscheduleUpdate();
    Sprite::onExit();
}

void CCMapParallax::onApplicationBecameActive()
{
    // Fingers seen before the pause are forgotten. A scroll under way is not cleared here, but
    // with its speed at 0 update() ends it on the next frame.
    touches_.clear();
    speed_ = 0;
    pendingDelta_ = Vec2::ZERO;
    direction_ = Vec2::ZERO;
    targetPosition_ = getPosition();
    isMoving_ = false;
    isZooming_ = false;
}

void CCMapParallax::moveBy(float seconds, float& remaining)
{
    // The step is cut to the time left, so a long frame can't run past the stop and backwards.
    // Callers must pass a remaining time above 0. The speed drops only after the distance is
    // taken, which needs the speed at the start of the step.
    const float c = std::clamp(seconds, 0.0f, remaining);
    Vec2 position = getPosition() + direction_ * (c * speed_ + deceleration_ * c * c / 2);
    speed_ += c * deceleration_;
    remaining -= c;
    setPosition(position);
}

void CCMapParallax::update(float dt)
{
    if (getScale() != targetScale_) {
        float t = kSmoothing;
        if (!isZooming_ && zoomDuration_ > 0) {
            zoomElapsed_ += std::clamp(dt, 0.0f, zoomDuration_ - zoomElapsed_);
            // The growing share applies to what is left, not to the whole way, so the zoom starts
            // gently; at the end of the time t is 1 and the target is met.
            t = zoomElapsed_ / zoomDuration_;
        }
        const float change = (targetScale_ - getScale()) * t;
        setScale(std::fabs(change) < FLT_EPSILON ? targetScale_ : getScale() + change);
    }

    if (scrollTime_ > 0) {
        if (speed_ <= 0) {
            speed_ = 0;
            scrollTime_ = 0;
        } else {
            moveBy(dt, scrollTime_);
            if (scrollTime_ <= 0) {
                // Clears everything a glide would start from, so the camera rests once the scroll
                // is over.
                speed_ = 0;
                deceleration_ = 0;
                direction_ = Vec2::ZERO;
                pendingDelta_ = Vec2::ZERO;
                inertiaTime_ = 0;
            }
        }
        // Keeps the target on the camera, or the easing below would drag it back to where it stood
        // before the scroll.
        targetPosition_ = getPosition();
    } else if (!isMoving_ && !isZooming_ && inertiaTime_ > 0) {
        if (speed_ <= 0) {
            speed_ = 0;
            inertiaTime_ = 0;
        } else {
            moveBy(dt, inertiaTime_);
        }
    } else {
        if (pendingDelta_ != Vec2::ZERO && dt > 0) {
            speed_ = pendingDelta_.length() / dt;
            pendingDelta_ = Vec2::ZERO;
            // Distance of a glide that stops just as animationTime_ ends; the next line then comes
            // to -speed_ / animationTime_. Speed 600 and 0.2 seconds give 60 and -3000.
            // animationTime_ must be above 0, as it divides here.
            const float s = speed_ * animationTime_ / 2;
            deceleration_ = (s - animationTime_ * speed_) * 2 / (animationTime_ * animationTime_);
        }
        setPosition(getPosition().lerp(targetPosition_, kSmoothing));
        // Kept full while a finger drags, so that the glide has its whole time when the finger
        // lifts.
        inertiaTime_ = animationTime_;
    }

    if (scaleChanged_ || positionChanged_) {
        // Lowered before the observers run, so a move made by one of them is reported in the next
        // frame.
        scaleChanged_ = false;
        positionChanged_ = false;
        observers_.notify([](IMapParallaxObserver* o) { o->onEventMapTransformed(); });
    }
}
