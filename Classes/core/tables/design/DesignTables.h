#pragma once

#include <map>
#include <string>

#include "core/tables/base/BaseManager.h"
#include "core/utils/Singleton.h"

// The timed holiday event that runs (table "event"): its first row, whatever else it holds.
class CDTEvent : public CCBaseManager
{
public:
    static CDTEvent& shared();

    bool init() override;

    // True for ids of 0 or less, which belong to no event, and for the running event's id.
    static bool eventActive(int eventId);
    // "" and 0 while no event runs.
    static const std::string& getActiveEventName() { return shared().name_; }
    static int getActiveEventID() { return shared().id_; }

private:
    CDTEvent();
    friend CDTEvent& processWide<CDTEvent>();

    std::string name_;
    int id_ = 0;
};

// The XP and good amounts at which each player level begins (table "gradation"). Amounts rise
// strictly from level to level, so that every amount names exactly one level.
class CDTGradations : public CCBaseManager
{
public:
    using Levels = std::map<unsigned, unsigned>;

    static CDTGradations& sharedInstance();

    bool init() override;

    // The amount that the level needs; a level past the last defined one needs the last amount,
    // and a level below 1 needs 0.
    static int levelXPToAmount(int level) { return levelToAmount(level, sharedInstance().xp_); }
    static int levelGoodToAmount(int level) { return levelToAmount(level, sharedInstance().good_); }
    // The highest level whose amount is at most the given amount; 1 below every step.
    static int amountXPToLevel(int amount) { return amountToLevel(amount, sharedInstance().xp_); }
    static int amountGoodToLevel(int amount)
    {
        return amountToLevel(amount, sharedInstance().good_);
    }

private:
    CDTGradations();
    friend CDTGradations& processWide<CDTGradations>();

    static int levelToAmount(int level, const Levels& levels);
    static int amountToLevel(int amount, const Levels& levels);

    Levels xp_;
    Levels good_;
};

// The quest that must be reached before an object is offered in the shop (table
// "quest_object").
class CDTQuestObject : public CCBaseManager
{
public:
    static CDTQuestObject& shared();

    bool init() override;

    // 0 when the object needs no quest.
    static int getRequiredQuestID(int objectId);

private:
    CDTQuestObject();
    friend CDTQuestObject& processWide<CDTQuestObject>();

    std::map<int, int> quests_;
};

// The server's say over the two offer slots, and the player's place in the ranking (table
// "u_base_sysparam", first row). A status of 0 overrides nothing.
class CDTBaseSystemParam : public CCBaseManager
{
public:
    static CDTBaseSystemParam& shared();

    bool init() override;

    virtual int getOfferwallStatus() const { return offerwallStatus_; }
    virtual int getOffervideoStatus() const { return offervideoStatus_; }
    int getRateNumber() const { return rateNumber_; }

private:
    CDTBaseSystemParam();
    friend CDTBaseSystemParam& processWide<CDTBaseSystemParam>();

    int offerwallStatus_ = 0;
    int offervideoStatus_ = 0;
    int rateNumber_ = 0;
};

// The servers that downloadable asset packs come from (table "asset_base"); filled only by the
// server's data packages, and read through the base's select.
class CDTAssetBase : public CCBaseManager
{
public:
    static CDTAssetBase& shared();
    bool init() override;

private:
    CDTAssetBase();
    friend CDTAssetBase& processWide<CDTAssetBase>();
};

// The downloadable asset packs (table "asset_pack"). Their "files" member arrives as a JSON
// object and is kept as its compact text.
class CDTAssetPack : public CCBaseManager
{
public:
    static CDTAssetPack& shared();
    bool init() override;
    int insertData(const Json::Value& rows) override;

private:
    CDTAssetPack();
    friend CDTAssetPack& processWide<CDTAssetPack>();
};

// The leaderboard rows (table "rate_global"), filled only by the server's data packages.
class CDTLeaderboardTable : public CCBaseManager
{
public:
    static CDTLeaderboardTable& shared();
    bool init() override;

private:
    CDTLeaderboardTable();
    friend CDTLeaderboardTable& processWide<CDTLeaderboardTable>();
};
