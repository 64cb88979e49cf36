#pragma once

#include "core/data/ResBundle.h"
#include "core/tables/objects/ObjectTypes.h"
#include "core/tables/resources/ResourceInfo.h"
#include "engine/base/Object.h"
#include "engine/math/Geometry.h"
#include "interface/controller/InterfaceViewDelegate.h"
#include "interface/hud/HudModes.h"
#include "interface/notifications/CNotificationCenter.h"
#include "online/purchases/InAppPurchaseProtocol.h"
#include "windows/voyages/offerwall/WindowOfferwallDelegate.h"

namespace engine {
class Node;
}
class CMapObjectStatic;
class CWindowOfferwall;
class InterfaceModel;
class InterfaceView;

// The HUD's controller and the one door through which the game opens its windows. It owns the
// HUD's model and view, answers the view's presses, keeps the counters in step with the player's
// resources (minus what is still flying to them), notices level changes, runs the timed sale badge
// and the free-gold check, plays the applause of a level-up and switches between the island and
// the world map.
class InterfaceController : public engine::Object,
                            public InterfaceViewDelegate,
                            public IResourcesListener,
                            public INotificationObserver,
                            public IInAppSaleObserver,
                            public IWindowOfferwallDelegate
{
public:
    // Made and initialised on first use; the instance is published before its initialisation, so
    // that code the initialisation reaches finds it.
    static InterfaceController* sharedController();
    static bool exists() { return instance_ != nullptr; }
    // Destroys the controller: timers off, listeners removed, view and model let go.
    static void end();

    InterfaceView* getView() const { return view_.get(); }
    void setView(InterfaceView* view);
    InterfaceModel* getModel() const { return model_.get(); }
    void setModel(InterfaceModel* model);

    // --- the view's presses (InterfaceViewDelegate)
    void clickMapMoveMode() override;
    void clickMapStorageMode() override;
    void clickMapSellMode() override;
    void clickExpeditionList() override;
    void clickBank() override;
    void clickScreenshot() override;
    void clickSetup() override;
    void clickGameCenter() override;
    void clickHideObjects() override;
    void clickScale() override;
    void clickAchievements() override;
    void clickShop() override;
    void clickCollectAll() override;
    void clickFreeGold() override;
    void onStorageButtonPressed() override;
    void clickCloseWorldMap() override;
    void onEventResetMapActionsMenu() override;
    void onEventOpenVTCenter() override;
    void onEventOpenWorldMap() override;
    void onEventResourceDisplayed(int resourceId) override;
    void onEventResourceDropCollected(const ResPack& pack) override;
    void onEventSaleItemDropped() override;

    // --- resources (IResourcesListener)
    void onResourceAmountChanged(int resourceId, int amount, int previousAmount) override;
    void onResourceLimitChanged(int resourceId, int limit) override;

    // --- the timed sale of the bank
    void onInAppSaleBegan(int rate, int secondsLeft) override;
    void onInAppSaleEnded() override;
    bool isSaleItemShown() const { return saleItemShown_; }
    bool isSalePending() const { return salePending_; }

    // The HUD's own events: celebrations begin and end their applause on it.
    CNotificationCenter* getNotificationCenter() const { return notificationCenter_.get(); }
    void setNotificationCenter(CNotificationCenter* center) { notificationCenter_ = center; }
    void handleNotification(INotificationCenter* center, int event,
                            engine::Object* object) override;
    int getClapsCount() const { return clapsCount_; }
    void onWindowOfferwallClosed() override;
    CWindowOfferwall* getOfferwallPopup() const { return offerwallPopup_.get(); }
    void updateOfferwall();

    void update(float dt);

    // --- window openers (one source file for each group of windows)
    void openAchievementsListWindow();
    void openUpdateVersionWindow();
    void openExitGameWindow();
    // The free-gold popup, above every window; once at a time.
    void openOfferwallPopup();
    void openAchievementGameServiceWindow();
    void openGameServiceWindow();
    void openRateUsWindow();
    // A login answer arrived: the rate prompt counts it and may queue itself.
    void countLoginForRatePrompt();
    void openLevelUpWindow(int level);
    void openUnlockAreaWindow(int areaId);
    // A settler's mini deal; a second tap while its window is under way queues nothing more.
    void openShortDealWindow(int settlerId, const ResPack& cost, const ResBundle& revenue);
    void openBankWindow();
    void openLeaderboardWindow();
    void openWaitTradeShipWindow();
    void openConfirmSendShipWindow();
    void openFillTradeShipWindow();
    void openShopWindow(int objectId);
    bool shopSellsObject(int objectId) const;
    // The speed-up bubble over a building whose action runs, with the icon of what it yields.
    void openSpeedUpWindow(CMapObjectStatic* building, int resourceId);
    void openExpeditionRevenueWindow(int expeditionId);
    void openBarrackWindow(CMapObjectStatic* building);
    void openCastleWindow(CMapObjectStatic* building);
    void openPortRepairWindow(CMapObjectStatic* building);
    void openOneObjectActWindow(CMapObjectStatic* building, kObjectActionType type);
    void openDealWindow(CMapObjectStatic* building);
    void openUpgradeWindow(CMapObjectStatic* building);
    void openStorageWindow(CMapObjectStatic* building);
    void openShipStorageWindow(CMapObjectStatic* building);
    void openExpeditionConfigWindow(int portId);
    void openEnemySpotWindow(int spotId);
    void openExpeditionWindow(int portId);
    void openEventPortWindow(int portId);
    void openExpeditionListWindow();
    void openConnectionError();

    // --- the world map
    void openWorldMap() { onEventOpenWorldMap(); }
    void closeWorldMap();
    bool isWorldMapShown() const;

    // --- the HUD itself
    void openExtraMenu(kExtraMenuMode mode);
    void closeExtraMenu();
    void showCurtains();
    void hideCurtains();
    // With a delay above 0 the HUD waits that long before it moves.
    void showInterface(float duration, float delay = 0);
    void hideInterface(float duration, float delay = 0);
    void stopMapActivity();
    void resumeMapActivity();
    void stopWorldMapActivity();
    void resumeWorldMapActivity();
    void stopActivity();
    void resumeActivity();
    void lockInterface();
    void unlockInterface();
    void lockActiveWindow();
    void unlockActiveWindow();
    void closeActiveWindow();
    bool activeWindowExists() const;
    void showShadowLayer();
    void hideShadowLayer();
    // Puts the HUD's windows overlay (where drops collected in a window fly) into the parent.
    void addWindowsOverlay(engine::Node* parent);
    // An arrow on the shop or world-map button; endless bounces it until the step is done.
    void showHintAtShopButton(bool endless);
    void showHintAtMapButton(bool endless);
    void showHintOnLevelXP();
    void showHintOnLevelGood();
    // The settlers' counter: free settlers out of all.
    void updateMembersInfo();
    // Lets a collected pack fly from a point in world space to its counter after the delay (and
    // first by the offset): holdResourceDrop, then flyResourceDrop. The resource itself is
    // credited by the caller, in the same frame.
    void collectResourceDrop(const ResPack& pack, const engine::Vec2& from, float delay,
                             const engine::Vec2& offset = engine::Vec2::ZERO,
                             bool aboveWindows = false);
    // What collecting a pack counts (achievements, the quests' collect tasks) is counted when it
    // is credited, so that it reaches the save with the amount; the counter holds the amount
    // back until the pack's flight lands.
    void holdResourceDrop(const ResPack& pack);
    // The flight of a held pack. Without a HUD to fly to, it lands at once.
    void flyResourceDrop(const ResPack& pack, const engine::Vec2& from, float delay,
                         const engine::Vec2& offset = engine::Vec2::ZERO,
                         bool aboveWindows = false);

private:
    InterfaceController() = default;
    ~InterfaceController() override;
    void initialize();

    void refreshCounter(int resourceId);
    void setCounterRange(int resourceId, int fromLevelAmount, int toLevelAmount);
    void recomputeExpectedLevel(int resourceId, int realAmount);
    void stepSaleItem(float dt);
    bool screenIsBusy() const;
    void fadeApplause(float dt);
    void applause(int event);
    void hideInfos();

    static InterfaceController* instance_;

    engine::Ref<InterfaceView> view_;
    engine::Ref<InterfaceModel> model_;
    engine::Ref<CNotificationCenter> notificationCenter_;
    // The free-gold popup while it is open.
    engine::Ref<CWindowOfferwall> offerwallPopup_;
    int clapsCount_ = 0;
    bool applauseFading_ = false;
    float saleTimer_ = 0;
    bool saleItemShown_ = false;
    bool salePending_ = false;
    bool saleDropping_ = false;
    int saleRate_ = 1;
};
