#pragma once

#include <map>
#include <string>
#include <vector>

#include "core/tables/base/BaseManager.h"
#include "core/utils/Singleton.h"

enum kInAppType {
    kInAppTypeNone = 0,
    kInAppTypeCrystals = 1, // the hard currency
    kInAppTypeGold = 2,     // the soft currency
};

// The sticker on an offer, as the table stores it; the bank window chooses the picture.
using kInAppStickerType = int;

// One store offer of the bank.
class CInApp
{
public:
    virtual ~CInApp() = default;
    CInApp() = default;
    CInApp(const CInApp&) = default;
    CInApp& operator=(const CInApp&) = default;

    virtual int getID() const { return id_; }
    virtual void setID(int id) { id_ = id; }
    virtual const std::string& getImageName() const { return imageName_; }
    virtual void setImageName(const std::string& name) { imageName_ = name; }
    // The store's product id.
    virtual const std::string& getBundle() const { return bundle_; }
    virtual void setBundle(const std::string& bundle) { bundle_ = bundle; }
    virtual float getRealPrice() const { return realPrice_; }
    virtual void setRealPrice(float price) { realPrice_ = price; }
    virtual const std::string& getRealCurrency() const { return realCurrency_; }
    virtual void setRealCurrency(const std::string& currency) { realCurrency_ = currency; }
    virtual int getAmount() const { return amount_; }
    virtual void setAmount(int amount) { amount_ = amount; }
    virtual int getBonusAmount() const { return bonusAmount_; }
    virtual void setBonusAmount(int amount) { bonusAmount_ = amount; }
    virtual kInAppType getType() const { return type_; }
    virtual void setType(kInAppType type) { type_ = type; }
    virtual kInAppStickerType getStickerType() const { return stickerType_; }
    virtual void setStickerType(kInAppStickerType type) { stickerType_ = type; }
    // Shown on the bank's first page.
    virtual bool getFlagMain() const { return flagMain_; }
    virtual void setFlagMain(bool main) { flagMain_ = main; }
    // The sale rate this offer belongs to; 1 while no sale runs.
    virtual int getActionRate() const { return actionRate_; }
    virtual void setActionRate(int rate) { actionRate_ = rate; }
    virtual int getPriorityUse() const { return priority_; }
    virtual void setPriorityUse(int priority) { priority_ = priority; }
    virtual int getPriorityMain() const { return priorityMain_; }
    virtual void setPriorityMain(int priority) { priorityMain_ = priority; }

private:
    int id_ = 0;
    std::string imageName_;
    std::string bundle_;
    float realPrice_ = 0;
    std::string realCurrency_;
    int amount_ = 0;
    int bonusAmount_ = 0;
    kInAppType type_ = kInAppTypeNone;
    kInAppStickerType stickerType_ = 0;
    bool flagMain_ = false;
    int actionRate_ = 0;
    int priority_ = 0;
    int priorityMain_ = 0;
};

// A currency sale of the bank: its dates and rate. Rate 1 and times 0 when none runs.
struct InAppSaleAction
{
    int beginTime = 0;
    int endTime = 0;
    int rate = 1;
    bool active = false;
};

// The bank's currency sales (table "bank_tab"), read once at start: a row counts while
// "status_active" is 10 and now lies between the start of its first day and the end of its last.
class CDTInAppPurchaseActions : public CCBaseManager
{
public:
    static CDTInAppPurchaseActions& shared();

    bool init() override;

    virtual InAppSaleAction getGemsAction() const { return gems_; }
    virtual InAppSaleAction getGoldAction() const { return gold_; }
    // A sale that ran out while the game runs; the dates stay.
    void setGemsActionEnded() { end(gems_); }
    void setGoldActionEnded() { end(gold_); }

private:
    CDTInAppPurchaseActions();
    friend CDTInAppPurchaseActions& processWide<CDTInAppPurchaseActions>();

    static void end(InAppSaleAction& action)
    {
        action.rate = 1;
        action.active = false;
    }

    InAppSaleAction gems_;
    InAppSaleAction gold_;
};

// The bank's store offers (table "inapp"). The table holds one set of offers per sale rate: the
// rate-1 rows show while no sale runs, those of the sale's rate while it runs.
class CDTInAppPurchases : public CCBaseManager
{
public:
    static CDTInAppPurchases& shared();

    bool init() override;

    const CInApp* getInApp(int id) const;
    const CInApp* getInApp(const std::string& bundle) const;
    // The offers of one currency at its current sale rate, in priority order.
    bool fetchInAppIDs(kInAppType type, std::vector<int>& out) const;
    // The offers of the bank's first page, in their own priority order.
    bool fetchMainInAppIDs(std::vector<int>& out) const;
    // Appends every offer's store product id in ascending offer id; whether there is any.
    bool fetchInAppBundles(std::vector<std::string>& out) const;

private:
    CDTInAppPurchases();
    friend CDTInAppPurchases& processWide<CDTInAppPurchases>();

    std::map<int, CInApp> offers_;
    std::map<std::string, int> bundles_;
};
