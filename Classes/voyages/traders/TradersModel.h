#pragma once

#include <map>
#include <utility>
#include <vector>

#include "core/data/ResBundle.h"
#include "core/utils/ObserverList.h"
#include "engine/base/Object.h"

// One crate of a trader's request: so much of one resource, paid for with so much gold.
struct CTradePack
{
    int resourceId = 0; // 0 for an empty slot
    int amount = 0;
    int priceResourceId = 0;
    int price = 0;
    bool loaded = false;
};

// Hears the traders come and go and each crate being loaded: the island shows their ship, the
// trade windows follow the request while they are open.
class ITradersObserver
{
public:
    virtual ~ITradersObserver() = default;
    virtual void onEventTradersArrived() = 0;
    virtual void onEventTradersDeparted() = 0;
    virtual void onEventTradePackLoaded(unsigned index) = 0;
};

// Runs the guided first visit; the traders wait in port for it.
class ITradersTutorialController
{
public:
    virtual ~ITradersTutorialController() = default;
    virtual void onEventTradersTutorialStarted() = 0;
    virtual void onEventTradersTutorialCompleted() = 0;
};

enum kTradersState : int {
    kTradersStateNeverStarted = 0,
    kTradersStateOnTheWay = 1,
    kTradersStateInPort = 2,
};

// The traders who visit the island once it has a trade guild. They sail to and fro for ever: so
// long on the way, so long in port with a request of up to three produced resources, each asked
// for in three equal crates at one price. A full load earns a bonus as they leave; leaving early
// or running out of time earns nothing more than the crates already paid. Everything that must
// outlive a restart (the stage, when it began, the request and its loaded crates, the tutorial's
// flags) is kept in the main-state store, so the cycle carries on by the clock after the game was
// closed. The first visit is the guild's tutorial: one crate whose goods the game hands over, and
// the cycle held in port until the tutorial ends.
class CTradersModel : public engine::Object
{
public:
    // What the traders may ask for of one resource: how often (its weight against the others) and
    // the (amount, price) pairs to choose from.
    struct TradeResource
    {
        int resourceId = 0;
        int weight = 0;
        std::vector<std::pair<int, int>> options;
    };

    static constexpr double kMinDuration = 60;
    static constexpr int kResourceSlots = 3;
    static constexpr int kPacksPerResource = 3;
    static constexpr int kUpdatePriority = -1;

    static CTradersModel* shared();

    // Reads the design and the stored state and starts the per-frame update; only once.
    void initialize();
    // The guild reached its top grade: the first visit starts. Later calls change nothing.
    void startTraders();

    void fetchTradePacks(std::vector<CTradePack>& out) const { out = packs_; }
    // Marks a crate loaded (its goods were taken and its price paid by the caller).
    void setResPackLoaded(unsigned index);
    // The player sends the ship off; only while the traders are in port.
    void completeTradeRequest();
    // Crystals bring the traders at once; only while they are on their way.
    void accelerate();

    void addObserver(ITradersObserver* observer) { observers_.add(observer); }
    void removeObserver(ITradersObserver* observer) { observers_.remove(observer); }

    void setTutorialController(ITradersTutorialController* controller)
    {
        tutorialController_ = controller;
    }
    ITradersTutorialController* getTutorialController() const { return tutorialController_; }
    void completeTutorial();
    void startTutorial();
    bool tutorialRunning() const { return tutorialStarted_ && !tutorialCompleted_; }
    bool isTutorialStarted() const { return tutorialStarted_; }
    bool isTutorialCompleted() const { return tutorialCompleted_; }
    bool isWaitingForTutorial() const { return waitingForTutorial_; }

    kTradersState getState() const { return state_; }
    // Seconds until the traders arrive or leave.
    double getTimer() const { return timer_; }
    bool isAllLoaded() const { return allLoaded_; }
    bool isInitialized() const { return initialized_; }
    // The bonus a full load pays as the traders leave.
    const ResBundle& getReward() const { return reward_; }
    const ResBundle& getBaseReward() const { return baseReward_; }
    const std::map<int, TradeResource>& getTradeResources() const { return tradeResources_; }
    double getEnrouteDuration() const { return enrouteDuration_; }
    double getRequestDuration() const { return requestDuration_; }

    // One frame of the cycle on the game clock.
    void update(float dt);

    // The index of the weighted pick for a draw r in [0, sum of the weights), or -1 when the
    // weights add up to nothing.
    static int pickWeighted(const std::vector<int>& weights, uint32_t r);
    // What fits of a full load's bonus (the reward less its overage), each pack kept when its
    // roll of 0..99 is at most its rate.
    static ResBundle rollReward(const ResBundle& reward, const ResBundle& overage);

private:
    CTradersModel() = default;

    void loadDesign();
    void loadRequest();
    void loadState();
    void generateTradeRequest(bool tutorial);
    void onTradersArrived();
    void onTradersDeparted();
    // The bonus actually paid; what does not fit goes whole to the warehouse, without a roll.
    ResBundle settleReward();
    void setState(kTradersState state, double timer);

    kTradersState state_ = kTradersStateNeverStarted;
    double timer_ = 0;
    std::map<int, TradeResource> tradeResources_;
    ResBundle reward_;
    ResBundle baseReward_;
    std::vector<CTradePack> packs_;
    double enrouteDuration_ = kMinDuration;
    double requestDuration_ = kMinDuration;
    bool allLoaded_ = false;
    bool initialized_ = false;
    bool waitingForTutorial_ = false;
    bool tutorialStarted_ = false;
    bool tutorialCompleted_ = false;
    ITradersTutorialController* tutorialController_ = nullptr;
    ObserverList<ITradersObserver> observers_;
};
