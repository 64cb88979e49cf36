#pragma once

#include <map>
#include <vector>

#include "core/data/ResBundle.h"
#include "core/tables/objects/ObjectTypes.h"
#include "engine/actions/ActionInstant.h"
#include "interface/popups/CRisingPopup.h"

class CMapObjectStatic;
class ObjectLiveSettler;

// Whoever asked for a costed action and waits for the lack to be bought.
class IPopupNoResourcesDelegate : public IDialogBaseDelegate
{
public:
    void onDialogShown(int dialogId) override { (void)dialogId; }
    void onDialogHidden(int dialogId) override { (void)dialogId; }
    // Everything that was lacking has been bought.
    virtual void onMissingResourcesPurchased() = 0;
};

// Offers what a costed action lacks for crystals: one picture and one buy button for each
// missing resource, paid at once. When the last is bought the opener hears of it and acts; when
// crystals run short the popup gives way to the bank. It sits over an open window.
class CPopupNoResources : public CRisingPopup
{
public:
    // Null for an empty lack or when the game has no such dialog.
    static CPopupNoResources* create(const ResBundle& missing, IPopupNoResourcesDelegate* delegate);

    // With a target, the popup starts the object's action itself once everything is bought.
    CMapObjectStatic* getTargetObject() const { return target_.get(); }
    void setTargetObject(CMapObjectStatic* object);
    kObjectActionType getActionType() const { return actionType_; }
    void setActionType(kObjectActionType type) { actionType_ = type; }
    int getActionNumber() const { return actionNumber_; }
    void setActionNumber(int number) { actionNumber_ = number; }
    engine::CallFunc* getOnPurchaseFunc() const { return onPurchase_.get(); }
    void setOnPurchaseFunc(engine::CallFunc* func) { onPurchase_ = func; }
    engine::CallFunc* getOnCancelFunc() const { return onCancel_.get(); }
    void setOnCancelFunc(engine::CallFunc* func) { onCancel_ = func; }

    // What is still to buy, by resource.
    const std::map<int, int>& getMissing() const { return missing_; }
    // The buy button of a resource still offered, or null.
    engine::MenuItem* getBuyItem(int resourceId) const;
    // The price a buy button shows: the crystals, but never below one.
    static int shownPrice(int resourceId, int amount);

    void onClickResourceItem(engine::MenuItem* item);
    // Bought settlers wait where they stand until then, also when the rest is not bought.
    void close() override;
    const std::vector<engine::Ref<ObjectLiveSettler>>& getInvitedSettlers() const
    {
        return invited_;
    }

    bool init(const ResBundle& missing);

protected:
    using CRisingPopup::init;
    ~CPopupNoResources() override;
    float textTop() const override { return 0.9f; }
    void onDialogHidden() override;

private:
    void buy(engine::MenuItem& item, int resourceId);
    // Guests invited by partial purchases wait where they stand until the popup goes.
    void releaseInvited();
    bool allBought() const { return missing_.empty(); }

    engine::Ref<CMapObjectStatic> target_;
    kObjectActionType actionType_ = static_cast<kObjectActionType>(0);
    int actionNumber_ = 1;
    engine::Ref<engine::CallFunc> onPurchase_;
    engine::Ref<engine::CallFunc> onCancel_;
    std::map<int, int> missing_;
    std::map<int, engine::Ref<engine::MenuItem>> buyItems_;
    std::vector<engine::Ref<ObjectLiveSettler>> invited_;
};
