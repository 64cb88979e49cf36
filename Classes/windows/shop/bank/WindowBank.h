#pragma once

#include <map>
#include <string>
#include <vector>

#include "core/utils/Singleton.h"
#include "engine/render/Texture2D.h"
#include "engine/text/Label.h"
#include "engine/ui/Menu.h"
#include "interface/windows/WindowFrame.h"
#include "interface/windows/WindowTriple.h"
#include "online/purchases/InAppPurchaseProtocol.h"
#include "windows/voyages/offerwall/WindowOfferwallDelegate.h"

class CInApp;
class CWindowOfferwall;

// The bank's view hears nothing from its model; the interface keeps the window triple's shape.
class WindowBankModelDelegate
{
public:
    virtual ~WindowBankModelDelegate() = default;
};

// The offers the bank shows: those of the first page (the running sales' own), the crystal offers
// and the gold offers, and the highest sale rate running. Read anew for every view.
class WindowBankModel : public WindowModel
{
public:
    WindowBankModelDelegate* getObserver() const { return observer_; }
    void setObserver(WindowBankModelDelegate* observer) { observer_ = observer; }
    int getActionRate() const { return actionRate_; }
    const std::vector<int>& getGemIds() const { return gemIds_; }
    const std::vector<int>& getGoldIds() const { return goldIds_; }
    const std::vector<int>& getMainIds() const { return mainIds_; }

    void reloadInAppIDs();

private:
    WindowBankModelDelegate* observer_ = nullptr;
    int actionRate_ = 1;
    std::vector<int> gemIds_;
    std::vector<int> goldIds_;
    std::vector<int> mainIds_;
};

class WindowBankViewDelegate : public IWindowViewDelegate
{
public:
    virtual void onWindowEventClose() = 0;
    virtual void onWindowEventPurchaseItem(int offerId) = 0;
    virtual void onWindowEventOfferwall() = 0;
    virtual void onEventClose() = 0;
};

// One shown offer: its price label and buy button, and whether the store has priced it.
class CPurchaseItemContainer : public engine::Object
{
public:
    bool init() { return true; }
    engine::Label* getItemLabel() const { return label_.get(); }
    void setItemLabel(engine::Label* label) { label_ = label; }
    engine::MenuItem* getItem() const { return item_.get(); }
    void setItem(engine::MenuItem* item) { item_ = item; }
    bool isPriceKnown() const { return priceKnown_; }
    void setPriceKnown(bool known) { priceKnown_ = known; }

private:
    engine::Ref<engine::Label> label_;
    engine::Ref<engine::MenuItem> item_;
    bool priceKnown_ = false;
};

// The bank: up to six offers of crystals or gold as plates, each with its picture, title, amount
// and bonus (the amounts before a sale struck through beside the new ones) and a buy button that
// carries the store's price. The first page shows the sales' offers; the two tabs show every
// offer of one currency. A purchase locks the window until the store answers.
class WindowBankView : public WindowViewOf<WindowBankViewDelegate, WindowBankModel>,
                       public WindowBankModelDelegate
{
public:
    static constexpr int kMaxOffers = 6;
    static constexpr float kDotsPeriod = 0.5f;

    WindowBankView();
    ~WindowBankView() override;

    // Puts the store's prices on the offers that had none yet, and lets them be bought.
    void updatePurchaseItems();
    // One product's price as the store words it; false when no offer waits for it.
    bool showPrice(const std::string& bundle, const std::string& price);
    void hideOfferwallBtn();
    // 0 crystals, 1 gold; the tab shown stays as it is.
    void selectTab(unsigned index);
    int getSelectedTab() const { return selectedTab_; }

    const std::map<std::string, engine::Ref<CPurchaseItemContainer>>& getContainers() const
    {
        return containers_;
    }
    engine::MenuItem* getTabItem(unsigned index) const;
    engine::Menu* getOfferwallMenu() const { return offerwallMenu_.get(); }
    WindowFrame* getSubFrame() const { return subFrame_.get(); }
    engine::Layer* getContent() const { return content_.get(); }

    void update(float dt) override;

protected:
    bool build() override;

private:
    void createBankWindow();
    void createSubFrame();
    void createTabs();
    void createContent(const std::vector<int>& ids);
    void fillItemPlate(engine::Node& cell, int offerId);
    void addAmountLine(engine::Node& plate, engine::MenuItemSprite& button, const CInApp& offer);
    void releasePurchaseItemContainers() { containers_.clear(); }
    // The view's buttons work only while it is open and not waiting for the store.
    bool acceptsPress() const;

    void closeItemPressed();
    void offerwallItemPressed();
    void purchaseItemPressed(engine::MenuItem* sender);
    void onTabItemSelected(engine::MenuItem* sender);
    void tabSelected(engine::MenuItem* sender);
    void tabUnselected(engine::MenuItem* sender);

    engine::Ref<engine::Layer> content_;
    std::map<std::string, engine::Ref<CPurchaseItemContainer>> containers_;
    int dotsCount_ = 1;
    double dotsCountdown_ = kDotsPeriod;
    engine::Ref<WindowFrame> subFrame_;
    engine::Ref<engine::Texture2D> strikeTexture_;
    engine::Ref<engine::Texture2D> ribbonTexture_;
    engine::Ref<engine::Texture2D> plateTexture_;
    int selectedTab_ = -1;
    engine::Ref<engine::Menu> offerwallMenu_;
    std::map<std::string, std::string> titles_;
    std::map<unsigned, engine::Ref<engine::Node>> tabButtons_;
    std::map<unsigned, engine::Ref<engine::MenuItem>> tabItems_;
    std::map<unsigned, engine::Ref<engine::Node>> tabPressedLooks_;
};

// Opens the bank and passes its presses to the store; hears the store's answers while it is open,
// to unlock the window and show prices as they arrive. Crediting a purchase is the store's own
// work, whether or not the bank is still open.
class WindowBankController
    : public WindowController<WindowBankViewDelegate, WindowBankModel, WindowBankView>,
      public IInAppPurchaseListener,
      public IWindowOfferwallDelegate
{
public:
    static WindowBankController& sharedController() { return processWide<WindowBankController>(); }

    WindowBankView* view();

    void openAnimationEnded(CWindowView& view) override;
    void removeAnimationBegan(CWindowView& view) override;
    void removeAnimationEnded(CWindowView& view) override;
    void onWindowEventClose() override;
    void onWindowEventPurchaseItem(int offerId) override;
    void onWindowEventOfferwall() override;

    // The store's answers.
    void onEventInAppPurchaseDone(const CInApp* offer) override;
    void onEventInAppPurchaseFailed(const CInApp* offer) override;
    void onEventProductsFetchDone() override;
    void onEventProductsFetchFailed() override;

    void onWindowOfferwallClosed() override;
    CWindowOfferwall* getOfferwallPopup() const { return offerwallPopup_.get(); }

private:
    WindowBankController();
    ~WindowBankController() override;
    friend WindowBankController& processWide<WindowBankController>();

    // The free-crystals popup opened from the bank, while it is open.
    engine::Ref<CWindowOfferwall> offerwallPopup_;
};
