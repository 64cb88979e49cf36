#pragma once

#include <string>

#include "core/tables/base/BaseManager.h"
#include "core/utils/Singleton.h"

// What crystals were spent on; each kind is also the name of the "rec_type" constant stored
// with the row.
enum class EExchangeSource : int {
    kUpgrade = 0,
    kDeal = 1,
    kRepair = 2,
    kExpedition = 3,
    kResourceExchange = 4,
    kUnlockArea = 5,
    kClearArea = 6,
    kInviteSettler = 7,
};

// One spending of crystals on something else, as the spending window reports it.
struct SStatExchange
{
    int receiveAmount = 0; // seconds saved, units of resource, 1 for an area ...
    int spendAmount = 0;   // crystals
    int balanceReceive = 0;
    int actionGrade = 1; // grade or deal number of the object concerned
    int balanceSpend = 0;
    std::string location;
    std::string receiveName;
    std::string spendName;
    EExchangeSource source = EExchangeSource::kUpgrade;
};

// The crystal spendings (table "u_stat_exchange") that the server session uploads and deletes
// once confirmed.
class CDTStatExchange : public CCBaseManager
{
public:
    static constexpr int kEventNumber = 470;

    static CDTStatExchange& shared();

    bool init() override;

    void logEvent(const SStatExchange& exchange);
    static const char* getLocationBySource(EExchangeSource source);

private:
    CDTStatExchange();
    friend CDTStatExchange& processWide<CDTStatExchange>();
};

// Numbered game events (table "u_stat_gen"): 400 level reached, 410 quest started, 420 quest
// finished, 430 tutorial step; uploaded and deleted like the spendings.
class CDTStatGen : public CCBaseManager
{
public:
    static CDTStatGen& shared();

    bool init() override;

    void logEvent(int eventNumber, int value);

private:
    CDTStatGen();
    friend CDTStatGen& processWide<CDTStatGen>();
};
