#pragma once

#include "core/data/ResBundle.h"

// A small trade a settler offers for a while: the player pays one resource and gets a bundle.
class CSettlerDealInfo
{
public:
    CSettlerDealInfo() = default;
    CSettlerDealInfo(const ResPack& cost, const ResBundle& revenue, double deactivationTime)
        : cost_(cost),
          revenue_(revenue),
          deactivationTime_(deactivationTime)
    {}

    const ResPack& getCost() const { return cost_; }
    const ResBundle& getRevenue() const { return revenue_; }
    // Seconds the offer stays.
    double getDeactivationTime() const { return deactivationTime_; }

private:
    ResPack cost_;
    ResBundle revenue_;
    double deactivationTime_ = 0;
};
