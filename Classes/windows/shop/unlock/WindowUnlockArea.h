#pragma once

#include "core/utils/Singleton.h"
#include "interface/windows/WindowTriple.h"

// The locked area on offer and its two prices.
class WindowUnlockAreaModel : public WindowModel
{
public:
    int getTargetAreaID() const { return areaId_; }
    int getGoldCost() const { return goldCost_; }
    int getUserLevel() const { return userLevel_; }
    int getCrystalCost() const { return crystalCost_; }
    int getAvailabilityFlag() const { return available_; }
    void setArea(int areaId, int userLevel, int goldCost, int crystalCost, int available)
    {
        areaId_ = areaId;
        userLevel_ = userLevel;
        goldCost_ = goldCost;
        crystalCost_ = crystalCost;
        available_ = available;
    }
    void clearData() { setArea(0, 0, 0, 0, 0); }

private:
    int areaId_ = 0;
    int goldCost_ = 0;
    int userLevel_ = 0;
    int crystalCost_ = 0;
    int available_ = 0;
};

class WindowUnlockAreaViewDelegate : public IWindowViewDelegate
{
public:
    virtual void onEventClose() = 0;
    virtual void onUnlockForGoldItemPressed() = 0;
    virtual void onUnlockForCrystalItemPressed() = 0;
};

// Two prices side by side, each over its unlock button; both grey while the area cannot be
// unlocked yet (they still answer, with a notice).
class WindowUnlockAreaView
    : public WindowViewOf<WindowUnlockAreaViewDelegate, WindowUnlockAreaModel>
{
public:
    enum : int { kTagGold = 0, kTagCrystal = 1 };
    engine::MenuItem* getButton(int tag) const { return tag == kTagGold ? gold_ : crystal_; }

protected:
    bool build() override;

private:
    void addPrice(engine::Node& frame, int resourceId, int price, float x);

    engine::MenuItem* gold_ = nullptr;
    engine::MenuItem* crystal_ = nullptr;
};

// Sells a locked area of the island for gold or for crystals. A price the player cannot pay sends
// them to the bank; an area not yet within reach only gets a notice.
class WindowUnlockAreaController
    : public WindowController<WindowUnlockAreaViewDelegate, WindowUnlockAreaModel,
                              WindowUnlockAreaView>
{
    using Base =
        WindowController<WindowUnlockAreaViewDelegate, WindowUnlockAreaModel, WindowUnlockAreaView>;

public:
    static WindowUnlockAreaController& sharedController()
    {
        return processWide<WindowUnlockAreaController>();
    }

    // Takes the area's prices from its object's first grade. While a view is under way the
    // window keeps its area, so that it never charges for one while showing another; an area
    // without an object changes nothing.
    void setTargetAreaID(int areaId);
    WindowUnlockAreaView* view() { return existingOrNewView(); }
    const WindowUnlockAreaModel& getModel() const { return model(); }

    void onUnlockForGoldItemPressed() override;
    void onUnlockForCrystalItemPressed() override;
    void removeAnimationEnded(CWindowView& view) override;

private:
    WindowUnlockAreaController();
    friend WindowUnlockAreaController& processWide<WindowUnlockAreaController>();

    void unlock(bool forCrystals);

    int goldId_ = 0;
    int crystalId_ = 0;
};
