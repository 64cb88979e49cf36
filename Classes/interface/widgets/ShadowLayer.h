#pragma once

#include <array>

#include "core/utils/Singleton.h"
#include "engine/render/LayerColor.h"

// A full-screen darkening with a soft round hole over the one thing the player is to touch. The
// hole's centre and radius jump or glide; while the shadow shows it takes every touch and lets the
// hint controller decide which reach their target.
class CShadowLayer : public engine::LayerColor
{
public:
    static CShadowLayer* create();
    bool init() override;

    void show();
    void hide();
    bool isShown() const { return shown_; }

    void setFocusPos(const engine::Vec2& position);
    void setFocusRadius(float radius);
    void moveFocus(const engine::Vec2& position, float duration);
    void scaleFocus(float radius, float duration);
    // Changes where the glide is heading; it goes on from where it is.
    void setTargetFocusPos(const engine::Vec2& position) { targetPosition_ = position; }
    void setTargetFocusRadius(float radius) { targetRadius_ = radius; }
    const engine::Vec2& getTargetFocusPos() const { return targetPosition_; }
    float getTargetFocusRadius() const { return targetRadius_; }
    const engine::Vec2& getCurrentFocusPos() const { return currentPosition_; }
    float getCurrentFocusRadius() const { return currentRadius_; }
    // A radius of nothing cuts no pixel out of the shadow.
    bool hasHole() const { return currentRadius_ > 0; }
    uint8_t getMaxShadowOpacity() const { return maxOpacity_; }
    void setMaxShadowOpacity(uint8_t opacity) { maxOpacity_ = opacity; }

    void update(float dt) override;
    void draw(engine::Renderer& renderer, const glm::mat4& transform, uint32_t flags) override;
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;

    // The radius in the framebuffer's pixels: points at the content scale, grown with wide screens.
    static float radiusInPixels(float radius, float contentScale, float frameWidth);

private:
    void commitFocusPosToShader();
    void commitFocusRadiusToShader();
    void drawAroundHole(engine::Renderer& renderer, const glm::mat4& transform);
    engine::Rect holeSquare() const;

    uint8_t maxOpacity_ = 128;
    float targetRadius_ = 0;
    engine::Vec2 targetPosition_;
    bool shown_ = false;
    bool positionDirty_ = true;
    bool radiusDirty_ = true;
    engine::Vec2 startPosition_, currentPosition_;
    float startRadius_ = 0, currentRadius_ = 0;
    float moveElapsed_ = 0, moveDuration_ = 0;
    float scaleElapsed_ = 0, scaleDuration_ = 0;
};

// Which of the four focus shadows: over the HUD, over the island (its hole follows the zoom),
// over the world map, over the windows; or none.
enum kFocusMode : int {
    kFocusModeHud = 0,
    kFocusModeMap = 1,
    kFocusModeWorldMap = 2,
    kFocusModeWindows = 3,
    kFocusModeNone = 4,
};

// Owns one focus shadow for each depth of the scene and shows at most one at a time.
class CFocusController
{
public:
    static CFocusController& sharedController() { return processWide<CFocusController>(); }

    kFocusMode getActiveFocusMode() const { return active_; }
    CShadowLayer* getShadowLayer(kFocusMode mode) const;
    CShadowLayer* getActiveShadowLayer() const { return getShadowLayer(active_); }

    void showFocus(kFocusMode mode);
    void hideFocus();
    void setFocusPos(const engine::Vec2& position);
    void setFocusRadius(float radius);
    void moveFocus(const engine::Vec2& position, float duration);
    void scaleFocus(float radius, float duration);
    void setTargetFocusPos(const engine::Vec2& position);
    void setTargetFocusRadius(float radius);

private:
    CFocusController();
    friend CFocusController& processWide<CFocusController>();

    kFocusMode active_ = kFocusModeNone;
    std::array<engine::Ref<CShadowLayer>, 4> layers_;
};
