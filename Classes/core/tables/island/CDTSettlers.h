#pragma once

#include <vector>

#include "core/tables/base/RecordTable.h"
#include "core/utils/Singleton.h"

// What a live settler offers the table that saves and loads it.
class ISettlerDataProtocol
{
public:
    virtual ~ISettlerDataProtocol() = default;
    virtual int getSettlerID() const = 0;
    virtual int getSettlerArrivalTime() const = 0;
    virtual int getSettlerDealTime() const = 0;
    virtual int getSettlerGuestFlag() const = 0;
    virtual int getSettlerBanishedFlag() const = 0;
    virtual void setSettlerID(int id) = 0;
    virtual void setSettlerArrivalTime(int time) = 0;
    virtual void setSettlerDealTime(int time) = 0;
    virtual void setSettlerGuestFlag(int flag) = 0;
    virtual void setSettlerBanishedFlag(int flag) = 0;
};

// One settler as stored.
struct StoredSettler
{
    int id = 0;
    int arrivalTime = 0; // Unix time
    int dealTime = 0;    // when the running mini deal began
    int guest = 0;
    int banished = 0;
};

// The island's settlers (table "u_settlers"): when each arrived, when its mini deal began, and
// whether it is a guest or has been sent away. A new settler receives its id from the table.
class CDTSettlers : public CCStateTable<StoredSettler>
{
public:
    using SettlerData = StoredSettler;

    static CDTSettlers& sharedInstance();

    bool init() override;
    bool settlerDataChanged(const SettlerData& data, const ISettlerDataProtocol& settler) const;

    void saveSettlerData(ISettlerDataProtocol* settler);
    bool loadSettlerData(ISettlerDataProtocol* settler) const;
    void removeSettlerData(int id);
    int getSettlersCount() const { return static_cast<int>(storedRecords().size()); }
    // In the order the settlers came: stored ones first, then those added since.
    const std::vector<int>& getSettlerIDs() const { return ids_; }

private:
    CDTSettlers();
    friend CDTSettlers& processWide<CDTSettlers>();

    std::vector<int> ids_;
};
