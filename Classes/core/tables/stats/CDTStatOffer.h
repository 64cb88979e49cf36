#pragma once

#include "core/tables/base/BaseManager.h"

// The offerwall and offer-video statistics rows ("u_stat_offer") that the server session uploads
// and deletes once confirmed.
class CDTStatOffer : public CCBaseManager
{
public:
    static CDTStatOffer& shared();
    bool init() override { return true; }

    // One offer row: the event number, the offer's source kind and the amount it gave.
    void logEvent(int eventNumber, int sourceKind, int amount);

private:
    template <class T>
    friend T& processWide();
    CDTStatOffer();
};
