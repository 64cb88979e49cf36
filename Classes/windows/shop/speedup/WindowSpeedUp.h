#pragma once

#include "engine/sprite/Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/MenuItem.h"
#include "engine/ui/ProgressTimer.h"
#include "interface/windows/CMapWindow.h"
#include "map/objects/static/CMapObjectStatic.h"

// The bubble over a building whose construction, upgrade or deal is running: its name, a bar with
// the time left, the icon of what the action yields, and a button that finishes it for crystals.
// The price falls as the action runs; paying makes the rest go by in about two seconds.
class WindowSpeedUp : public CMapWindow
{
public:
    // Null without an object, or when its action has been sped up already.
    static WindowSpeedUp* create(int resourceId, CMapObjectStatic* object);
    using CMapWindow::init;
    bool init(int resourceId, CMapObjectStatic* object);

    // What one crystal buys, in seconds; a design without time for crystals counts as one second a
    // crystal, so the price is always defined.
    static int crystalTimeOf(int secondsPerCrystal)
    {
        return secondsPerCrystal < 1 ? 1 : secondsPerCrystal;
    }
    // Crystals for the time left: whole crystals of time, never below one.
    static int priceFor(double secondsLeft, int crystalTime);

    int getResourceID() const { return resourceId_; }
    void setResourceID(int resourceId) { resourceId_ = resourceId; }
    CMapObjectStatic* getTargetObject() const { return target_.get(); }
    void setTargetObject(CMapObjectStatic* object) { target_ = object; }
    engine::ProgressTimer* getSpeedUpProgress() const { return progress_.get(); }
    void setSpeedUpProgress(engine::ProgressTimer* progress);
    engine::MenuItemSprite* getSpeedUpItem() const { return item_.get(); }
    engine::Label* getTimeLabel() const { return timeLabel_.get(); }
    engine::Label* getPriceLabel() const { return priceLabel_.get(); }
    // The picture of what the action yields, on the bar's left end; none for a resource without
    // one.
    engine::Sprite* getYieldPicture() const { return yieldPicture_.get(); }
    int getPrice() const { return price_; }
    int getCrystalTime() const { return crystalTime_; }

    // Stays during the tutorial's speed-up steps; otherwise the bubble leaves the map.
    void close() override;
    void onAccelerateItemPressed();

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

protected:
    ~WindowSpeedUp() override;

private:
    void doClose();
    void showPrice(int price);
    void pointAtButton();

    engine::Ref<engine::ProgressTimer> progress_;
    int resourceId_ = 0;
    engine::Ref<CMapObjectStatic> target_;
    engine::Ref<engine::MenuItemSprite> item_;
    engine::Ref<engine::Node> normalImage_;
    engine::Ref<engine::Node> pressedImage_;
    engine::Ref<engine::MenuItem> focusItem_;
    engine::Ref<engine::Label> timeLabel_;
    engine::Ref<engine::Label> priceLabel_;
    engine::Ref<engine::Label> captionLabel_;
    engine::Ref<engine::Sprite> crystalIcon_;
    engine::Ref<engine::Sprite> yieldPicture_;
    int crystalTime_ = 1;
    int price_ = 0;
};
