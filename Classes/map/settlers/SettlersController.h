#pragma once

#include <map>
#include <string>
#include <vector>

#include "core/data/ResBundle.h"
#include "core/utils/ObserverList.h"
#include "core/utils/Singleton.h"
#include "engine/base/Object.h"
#include "engine/math/Geometry.h"

class ObjectLiveSettler;

enum kSettlerType {
    kSettlerTypeResident = 0,
    kSettlerTypeGuest = 1,
};

// Told when a settler joins or leaves the island.
class ISettlersControllerDelegate
{
public:
    virtual ~ISettlersControllerDelegate() = default;
    virtual void onEventSettlerAdded(ObjectLiveSettler* settler) = 0;
    virtual void onEventSettlerRemoved(ObjectLiveSettler* settler) = 0;
};

// The island's settlers: who lives here, who is a guest, who must leave, who is free to work and
// who stands nearest to a building that wants workers. It also hands out the settlers' small
// trades now and then, one settler at a time, within a limit of offers at once. Main thread only.
class SettlersController
{
public:
    static SettlersController& sharedController();

    // Reads the settings, the dwellings' numbers, the saved settlers and the small trades.
    void loadData();
    void loadSettlersRegistration();
    void loadSettlers();
    void loadMiniDeals();
    void removeMiniDeals();

    // Settlers a dwelling brings; 0 for an id or name without a number.
    int getNumSettlersForBuild(int objectId);
    int getNumSettlersForBuild(const std::string& adminName);

    void addSettler(ObjectLiveSettler* settler);
    void removeSettler(ObjectLiveSettler* settler);
    // A resident re-admits a settler that was told to leave before a new one comes (then null).
    ObjectLiveSettler* inviteSettler(kSettlerType type);
    // Tells the least occupied resident to go; the last resident always stays.
    void banishResident();
    // After loading: idle settlers look for work; guests whose stay ran out while the game was
    // closed leave.
    void occupyIdlers();

    int getSettlersCount() const { return static_cast<int>(settlers_.size()); }
    int getFreeSettlersCount() const;
    // Among the settlers whose busy flag equals `busy` and that are not employed, the one nearest
    // to the world point; the first of equals; null when none.
    ObjectLiveSettler* findNearestSettler(const engine::Vec2& worldPoint, bool busy) const;
    const std::vector<engine::Ref<ObjectLiveSettler>>& getSettlers() const { return settlers_; }
    ObjectLiveSettler* findSettler(int settlerId) const;

    void addDelegate(ISettlersControllerDelegate* delegate);
    void removeDelegate(ISettlersControllerDelegate* delegate);

    // --- small trades
    void runMiniDealsSpawn() { spawnPaused_ = false; }
    void pauseMiniDealsSpawn() { spawnPaused_ = true; }
    bool isMiniDealsSpawnPaused() const { return spawnPaused_; }
    void spawnMiniDeal();
    void startMiniDeal(ObjectLiveSettler* settler);
    void finishMiniDeal(ObjectLiveSettler* settler);
    void completeMiniDeal(int settlerId);
    void cancelMiniDeal(int settlerId);
    void onSettlerDealWindowOpened(int settlerId);
    void onSettlerDealWindowClosed(int settlerId);

    struct MiniDealTemplate
    {
        ResPack cost;
        ResBundle revenue;
    };
    const std::vector<MiniDealTemplate>& getMiniDealTemplates() const { return templates_; }
    int getActiveMiniDeals() const { return activeMiniDeals_; }
    int getMaxActiveMiniDeals() const { return maxActive_; }
    int getMiniDealDuration() const { return dealDuration_; }
    double getGuestResidence() const { return guestResidence_; }

    SettlersController();
    ~SettlersController();

private:
    void onSettlersCountChanged();
    ObjectLiveSettler* makeSettler();

    std::vector<engine::Ref<ObjectLiveSettler>> settlers_;
    ObserverList<ISettlersControllerDelegate> delegates_;
    double guestResidence_ = 20.0;
    std::map<int, int> registration_;
    std::vector<MiniDealTemplate> templates_;
    int nextTemplate_ = 0;
    int activeMiniDeals_ = 0;
    int maxActive_ = 0;
    int dealDuration_ = 0;
    int cooldown_ = 0;
    int spawnInterval_ = 0;
    bool spawnPaused_ = true;
};
