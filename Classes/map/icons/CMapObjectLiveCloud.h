#pragma once

#include "engine/base/Object.h"
#include "engine/scene/Node.h"
#include "engine/sprite/Sprite.h"
#include "interface/common/ITouchHandler.h"

// What a cloud shows.
enum kCloudIconType {
    kCloudIconNone = 0,
    kCloudIconResource = 1,
};

// The touchable cloud over a walking person's head, holding the icon of what it offers (a
// settler's small trade, an event character's reward). It pops in and out with a short scale
// animation and keeps its size on screen whatever the map's zoom.
class CMapObjectLiveCloud : public engine::Node, public ITouchHandler
{
public:
    enum State {
        kStateHidden = 0,
        kStateAppearing = 1,
        kStateShown = 2,
        kStateDisappearing = 3,
        kStateRemoving = 4,
    };

    static CMapObjectLiveCloud* create();
    bool init() override;

    // The icon changes on the next frame; nothing when neither type nor value changed.
    void setIconType(int type, int value);
    void show();
    // Pops out; with remove set the cloud leaves its parent once it is gone.
    void hide(bool remove);
    void updateIconSprite();
    void onShow();
    void onHide();

    State getState() const { return state_; }
    float getBaseScale() const { return baseScale_; }
    void setBaseScale(float scale) { baseScale_ = scale; }
    engine::Sprite* getCloudSprite() const { return cloudSprite_.get(); }
    engine::Sprite* getIconSprite() const { return iconSprite_.get(); }

    bool onTouchBegan(engine::Touch* touch) override;
    bool onTouchMoved(engine::Touch* touch) override;
    bool onTouchEnded(engine::Touch* touch) override;

    void update(float dt) override;
    void onEnter() override;
    void onExit() override;

    static constexpr const char* kCloudPicture = "interface/settler_deal/cloud.png";

private:
    bool touchTaken(engine::Touch* touch) const;

    bool iconDirty_ = true;
    int iconType_ = kCloudIconNone;
    int iconValue_ = 0;
    State state_ = kStateHidden;
    engine::Ref<engine::Sprite> iconSprite_;
    engine::Ref<engine::Sprite> cloudSprite_;
    float baseScale_ = 1.0f;
};
