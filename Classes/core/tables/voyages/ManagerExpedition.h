#pragma once

#include <map>
#include <vector>

#include "core/tables/base/BaseManager.h"
#include "core/utils/Singleton.h"

// A running expedition as stored, by the port it sails to.
class ExpeditionState
{
public:
    int getPortID() const { return portId; }
    int getExpeditionStartTime() const { return startTime; }
    int getExpeditionWeight() const { return weight; }
    // The ships' unique ids, at most four.
    const std::vector<int>& getShips() const { return ships; }
    bool getAcceleratedFlag() const { return accelerated; }

    int portId = 0;
    int startTime = 0; // Unix time
    int weight = 0;
    std::vector<int> ships;
    bool accelerated = false;
};

// What a live expedition offers the table that saves and loads it.
class ExpeditionStateProtocol
{
public:
    virtual ~ExpeditionStateProtocol() = default;
    virtual int getPortID() const = 0;
    virtual int getExpeditionWeight() const = 0;
    virtual int getExpeditionStartTime() const = 0;
    virtual bool getAcceleratedFlag() const = 0;
    virtual std::vector<int> getAttachedShips() const = 0;
    virtual void setExpeditionStartTime(int time) = 0;
    virtual void setExpeditionWeight(int weight) = 0;
    virtual void setAcceleratedFlag(bool accelerated) = 0;
    virtual void setAttachedShips(const std::vector<int>& ships) = 0;
};

// The running expeditions (table "u_expedition"), one per port. Once an expedition is stored only
// a speed-up changes its row: the start time and the accelerated flag.
class ManagerExpedition : public CCBaseManager
{
public:
    static constexpr int kMaxShips = 4;

    static ManagerExpedition& sharedManager();

    bool init() override;
    // Whether the stored row lags behind the expedition; weight and ships never change.
    virtual bool stateChanged(const ExpeditionState& state,
                              const ExpeditionStateProtocol& expedition) const;

    void saveExpeditionState(ExpeditionStateProtocol& expedition);
    bool loadExpeditionState(ExpeditionStateProtocol& expedition) const;
    void completeExpedition(int portId);
    const std::map<int, ExpeditionState>& getExpeditionStates() const { return states_; }
    const ExpeditionState* getExpeditionState(int portId) const;

private:
    ManagerExpedition();
    friend ManagerExpedition& processWide<ManagerExpedition>();

    std::map<int, ExpeditionState> states_;
};
