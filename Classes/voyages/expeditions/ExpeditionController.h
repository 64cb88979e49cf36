#pragma once

#include <functional>
#include <vector>

#include "core/utils/ObserverList.h"
#include "engine/base/Object.h"
#include "voyages/expeditions/Expedition.h"

class CWorldMapPort;

// Watches the voyages as a whole: started, arrived, collected, sped up and re-sorted.
class ExpeditionControllerDelegate
{
public:
    virtual ~ExpeditionControllerDelegate() = default;
    virtual void onExpeditionStarted(const CExpedition* expedition) = 0;
    virtual void onExpeditionEnded(int portID) = 0;
    virtual void onExpeditionCompleted(int portID) = 0;
    virtual void onExpeditionAccelerated(int portID) = 0;
    virtual void onExpeditionsReordered(const std::vector<CExpedition*>& expeditions) = 0;
};

// Every running voyage, at most one per port, kept sorted by the time until it arrives. A voyage
// is paid and saved when it sails; the one the tutorial sends lives in memory only and is paid
// when it is collected, so quitting half-way leaves the save as it was.
class ExpeditionController : public engine::Object
{
public:
    // Finds a world-map port by its object id; the world map installs its own.
    using PortSource = std::function<CWorldMapPort*(int portID)>;

    static ExpeditionController* sharedController();

    // Restores the stored voyages and starts the per-frame pass; a second call does nothing.
    bool initialize();
    void update(float);
    void setPortSource(PortSource source) { portSource_ = std::move(source); }

    void runExpedition(int portID, const std::vector<int>& shipUniqueIDs);
    void speedupExpedition(int portID, const ResPack& price);
    void completeExpedition(int portID);

    CExpedition* getExpedition(int portID) const;
    // The world-map port of that id, from the source the world map installs; null without one.
    CWorldMapPort* findPort(int portID) const;
    const std::vector<engine::Ref<CExpedition>>& getExpeditions() const { return expeditions_; }
    // True also when the port has no voyage.
    bool expeditionEnded(int portID) const;
    const ResBundle& getExpeditionCost(int portID) const;
    const ResBundle& getExpeditionRevenue(int portID) const;
    int getExpeditionIDWithShip(int shipUniqueID) const;
    // Seconds left of every voyage still under way, ascending.
    std::vector<float> getCurrentExpeditionTime() const;

    void bindExpeditionDelegate(int portID, IExpeditionDelegate* delegate);
    void unbindExpeditionDelegate(int portID, IExpeditionDelegate* delegate);
    // A new delegate is first told of every voyage there is.
    void addDelegate(ExpeditionControllerDelegate* delegate);
    void removeDelegate(ExpeditionControllerDelegate* delegate) { delegates_.remove(delegate); }
    void reorderExpeditions();

private:
    ExpeditionController() = default;

    void loadExpeditions();
    std::vector<engine::Ref<CExpedition>>::iterator find(int portID);
    static bool tutorialAction(int portID, bool speedup);
    template <class Call>
    void tell(Call&& call) const
    {
        delegates_.notify(std::forward<Call>(call));
    }

    std::vector<engine::Ref<CExpedition>> expeditions_;
    ObserverList<ExpeditionControllerDelegate> delegates_;
    PortSource portSource_;
    bool initialized_ = false;
};
