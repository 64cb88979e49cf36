#pragma once

#include "core/utils/Singleton.h"
#include "engine/base/Object.h"
#include "engine/math/Geometry.h"
#include "map/state/MapStateController.h"

// The shared motion of every floating icon on the island: they bob up and down in step and pop in
// and out together, so one clock drives them all. Icons hide while an edit mode is on and keep
// their size on screen as the map zooms (the view sets the scale factor).
class FloatingIconsController : public engine::Object, public IMapStateObserver
{
public:
    enum kVisibility {
        kVisibilityHiding = 1,
        kVisibilityHidden = 2,
        kVisibilityShowing = 3,
        kVisibilityShown = 4,
    };

    static FloatingIconsController& sharedController();

    virtual void update(float dt);
    virtual float getFloatingTime() const { return floatingTime_; }
    virtual void setFloatingTime(float seconds) { floatingTime_ = seconds; }
    virtual float getShowAnimDuration() const { return showDuration_; }
    virtual void setShowAnimDuration(float seconds) { showDuration_ = seconds; }
    virtual float getHideAnimDuration() const { return hideDuration_; }
    virtual void setHideAnimDuration(float seconds) { hideDuration_ = seconds; }

    engine::Vec2 getFloatingAmplitude() const { return amplitude_; }
    engine::Vec2 getFloatingOffset() const { return offset_; }
    // The visibility scale times the zoom compensation.
    float getScale() const { return visibilityScale_ * scaleFactor_; }
    void setScaleFactor(float factor) { scaleFactor_ = factor; }
    bool iconsActive() const { return visibility_ == kVisibilityShown; }
    kVisibility getVisibility() const { return visibility_; }
    // A hide that comes while the icons are still showing starts from where they stand.
    void hide(bool immediately);
    void show();

    void onMapStateActivated(kMapState state) override;
    void onMapStateDeactivated(kMapState state) override;

    // Used by the shared accessor and by tests that want a controller of their own.
    FloatingIconsController();
    ~FloatingIconsController() override;

private:
    float floatingTime_ = 1.0f;
    float showDuration_ = 0.3f;
    float hideDuration_ = 0.3f;
    float phase_ = 0.5f;
    int direction_ = -1;
    engine::Vec2 amplitude_{0, 1.5f};
    engine::Vec2 offset_;
    float visibilityScale_ = 1.0f;
    float scaleFactor_ = 1.0f;
    float elapsed_ = 0;
    float duration_ = 0.3f;
    kVisibility visibility_ = kVisibilityShown;
};
