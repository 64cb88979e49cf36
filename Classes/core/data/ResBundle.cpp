/*
 * Stores resource amounts by id in a map and keeps a separate list of ids for their order.
 * addResource() is where both grow, and the lookups by index go through the list into the map, so
 * the two must hold the same ids.
 */
#include "core/data/ResBundle.h"

const ResPack ResBundle::kEmptyPack;
const ResBundle ResBundle::kEmpty;

ResBundle::ResBundle(const ResBundle& other)
    : mainResourceId_(other.mainResourceId_),
      ids_(other.ids_),
      packs_(other.packs_)
{}

ResBundle& ResBundle::operator=(const ResBundle& other)
{
    mainResourceId_ = other.mainResourceId_;
    ids_ = other.ids_;
    packs_ = other.packs_;
    emptyPack_ = other.emptyPack_;
    return *this;
}

void ResBundle::addResource(const ResPack& pack)
{
    const int id = pack.getResourceID();
    if (id < 1) return;
    auto [it, inserted] = packs_.try_emplace(id, pack);
    if (inserted) {
        ids_.push_back(id);
        return;
    }
    ResPack& stored = it->second;
    // Adding 30/5 at rate 80 to a stored 50/10 at rate 100 leaves 80/15 at rate 80.
    stored.setResourceAmount(stored.getResourceAmount() + pack.getResourceAmount());
    stored.setResourceAmountDest(stored.getResourceAmountDest() + pack.getResourceAmountDest());
    stored.setRate(pack.getRate());
}

int ResBundle::getShownResourceID() const
{
    if (getResourceAmount(mainResourceId_) > 0) return mainResourceId_;
    for (int id : ids_)
        if (getResourceAmount(id) > 0) return id;
    // With no positive amount left, the first id still stands for the bundle, even at zero or
    // below.
    return ids_.empty() ? 0 : ids_.front();
}

int ResBundle::getResourceAmount(int resourceId) const
{
    auto it = packs_.find(resourceId);
    return it == packs_.end() ? 0 : it->second.getResourceAmount();
}

const ResPack& ResBundle::operator[](unsigned index) const
{
    if (index >= ids_.size()) return kEmptyPack;
    return packs_.at(ids_[index]);
}

ResPack& ResBundle::operator[](unsigned index)
{
    // A write through an out-of-range index lands in this spare pack and changes no stored
    // resource.
    if (index >= ids_.size()) return emptyPack_;
    return packs_.at(ids_[index]);
}

ResBundle ResBundle::operator-(const ResBundle& other) const
{
    ResBundle result;
    result.setMainResourceID(mainResourceId_);
    for (int id : ids_)
        result.addResource(ResPack(id, getResourceAmount(id) - other.getResourceAmount(id)));
    return result;
}

void ResBundle::clear()
{
    mainResourceId_ = 0;
    ids_.clear();
    packs_.clear();
}
