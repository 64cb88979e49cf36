#pragma once

#include <map>
#include <string>
#include <vector>

#include "core/utils/ObserverList.h"
#include "engine/input/Touch.h"
#include "engine/sprite/Sprite.h"

// Told after every frame in which the camera moved or zoomed.
class IMapParallaxObserver
{
public:
    virtual ~IMapParallaxObserver() = default;
    virtual void onEventMapTransformed() = 0;
};

// One background row of the camera, or the map itself, and the nodes that make it up side by side.
// anchorY lifts a background above the map's top edge (negative values lift it further).
struct ParallaxLayerConfig
{
    ParallaxLayerConfig(int z, float anchorY, const std::vector<std::string>& imageFiles);
    ParallaxLayerConfig(int z, float anchorY, const std::vector<engine::Node*>& nodes);

    int z = 0;
    float anchorY = 0;
    std::vector<engine::Ref<engine::Node>> nodes;
};

// The zoomable, scrollable camera of the island and the world map. It holds the map and the
// background rows that scroll at their own speed, turns drags into pans (with a dead zone,
// smoothing and inertia) and pinches into zoom, keeps the content covering the screen, scrolls to
// a point and zooms to a scale on request, and tells its observers after every change.
class CCMapParallax : public engine::Sprite
{
public:
    // A child that moves with the camera at its own rate: 1 moves with it, 0 stays on screen.
    class ParallaxLayer : public engine::Object
    {
    public:
        static ParallaxLayer* create(float ratio, const engine::Vec2& offset);
        bool init(float ratio, const engine::Vec2& offset);

        const engine::Vec2& getOffset() const { return offset_; }
        void setOffset(const engine::Vec2& offset) { offset_ = offset; }
        float getParallaxRatio() const { return ratio_; }
        engine::Node* getChild() const { return child_.get(); }
        void setChild(engine::Node* child) { child_ = child; }

    private:
        float ratio_ = 1;
        engine::Vec2 offset_;
        engine::Ref<engine::Node> child_;
    };

    static CCMapParallax* create();
    static CCMapParallax* create(const std::string& file);
    static CCMapParallax* createWithLayerConfigs(const std::vector<ParallaxLayerConfig>& configs);

    bool init() override;
    bool initWithFile(const std::string& file);
    virtual bool initWithLayerConfigs(const std::vector<ParallaxLayerConfig>& configs);

    virtual float getMinZoom() const { return minZoom_; }
    virtual void setMinZoom(float zoom) { minZoom_ = zoom; }
    virtual float getMaxZoom() const { return maxZoom_; }
    virtual void setMaxZoom(float zoom) { maxZoom_ = zoom; }
    virtual float getAnimationTime() const { return animationTime_; }
    virtual void setAnimationTime(float seconds) { animationTime_ = seconds; }
    virtual bool getIsMoving() const { return isMoving_; }
    virtual bool getIsZooming() const { return isZooming_; }
    virtual float getTargetScale() const { return targetScale_; }
    void setScrollLocked(bool locked) { scrollLocked_ = locked; }
    bool isScrollLocked() const { return scrollLocked_; }
    void setZoomLocked(bool locked) { zoomLocked_ = locked; }
    bool isZoomLocked() const { return zoomLocked_; }

    // Each answers whether the view should leave the touch alone (a pan, pinch or scroll).
    virtual bool handleTouchesBegan(const std::vector<engine::Touch*>& touches);
    virtual bool handleTouchesMoved(const std::vector<engine::Touch*>& touches);
    virtual bool handleTouchesEnded(const std::vector<engine::Touch*>& touches);

    // Adds a child that scrolls at the given rate.
    virtual void addChild(engine::Node* child, int z, float ratio, const engine::Vec2& offset);
    using engine::Node::addChild;
    void addChild(engine::Node* child, int localZOrder, int tag) override;
    void removeChild(engine::Node* child, bool cleanup = true) override;
    void removeAllChildrenWithCleanup(bool cleanup);
    const std::vector<engine::Ref<ParallaxLayer>>& getLayers() const { return layers_; }

    void setPosition(const engine::Vec2& position) override;
    using engine::Node::setPosition;
    void setScale(float scale) override;
    void setScaleX(float scale) override { setScale(scale); }
    void setScaleY(float scale) override { setScale(scale); }

    // Zooms to the scale over the given time (at once for 0 or less).
    void autozoom(float scale, float seconds);
    // Brings a world point to the centre of the visible area over the given time.
    void scrollToWorldPos(const engine::Vec2& worldPoint, float seconds);
    // Puts the camera at a position (in its parent) at once and keeps it there: a scroll or a
    // glide under way ends. A plain setPosition is only a step, from which the camera glides
    // back to where it was headed.
    void placeAt(const engine::Vec2& position);

    void addObserver(IMapParallaxObserver* observer) { observers_.add(observer); }
    void removeObserver(IMapParallaxObserver* observer) { observers_.remove(observer); }

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    void onApplicationBecameActive();

    const engine::Vec2& getPositionMin() const { return positionMin_; }
    const engine::Vec2& getPositionMax() const { return positionMax_; }

private:
    struct FollowedTouch
    {
        engine::Vec2 previous;
        engine::Vec2 current;
    };

    void calculateBorderRect();
    void moveBy(float seconds, float& remaining);
    float coverScale() const;
    engine::Vec2 viewSizeOrWindow() const;

    float minZoom_ = 0.7f;
    float maxZoom_ = 2.0f;
    float animationTime_ = 0.2f;
    bool isMoving_ = false;
    bool isZooming_ = false;
    float targetScale_ = 1.0f;
    std::vector<engine::Ref<ParallaxLayer>> layers_;
    ObserverList<IMapParallaxObserver> observers_;
    engine::Size viewSize_;
    engine::Vec2 positionMax_;
    engine::Vec2 positionMin_;
    bool scrollLocked_ = false;
    bool zoomLocked_ = false;

    float scrollTime_ = 0;
    float speed_ = 0;
    float deceleration_ = 0;
    float inertiaTime_ = 0;
    engine::Vec2 direction_;
    engine::Vec2 pendingDelta_;
    engine::Vec2 targetPosition_;
    float panDistance_ = 0;
    engine::Vec2 heldDelta_;
    float zoomDuration_ = 0;
    float zoomElapsed_ = 0;
    std::map<int, FollowedTouch> touches_;
    bool scaleChanged_ = false;
    bool positionChanged_ = false;
};
