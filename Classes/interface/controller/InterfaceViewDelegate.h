#pragma once

#include "core/data/ResBundle.h"

// What the HUD's buttons and animations report. The view decides nothing itself: every press and
// every landed drop goes to its delegate, the HUD controller.
class InterfaceViewDelegate
{
public:
    virtual ~InterfaceViewDelegate() = default;

    virtual void clickMapMoveMode() = 0;
    virtual void clickMapStorageMode() = 0;
    virtual void clickMapSellMode() = 0;
    virtual void clickExpeditionList() = 0;
    virtual void clickBank() = 0;
    virtual void clickScreenshot() = 0;
    virtual void clickSetup() = 0;
    virtual void clickGameCenter() = 0;
    virtual void clickHideObjects() = 0;
    virtual void clickScale() = 0;
    virtual void clickAchievements() = 0;
    virtual void clickShop() = 0;
    virtual void clickCollectAll() = 0;
    virtual void clickFreeGold() = 0;
    virtual void onStorageButtonPressed() = 0;
    virtual void clickCloseWorldMap() = 0;
    virtual void onEventResetMapActionsMenu() = 0;
    virtual void onEventOpenVTCenter() = 0;
    virtual void onEventOpenWorldMap() = 0;
    // A counter of this resource now exists and wants its figures.
    virtual void onEventResourceDisplayed(int resourceId) = 0;
    // A flying drop has reached its counter.
    virtual void onEventResourceDropCollected(const ResPack& pack) = 0;
    // The sale badge has landed on the bank button.
    virtual void onEventSaleItemDropped() = 0;
};
