/*
 * Copies settlers between live objects and their stored records. init loads the records and
 * gathers their ids, and saving or removing a settler afterwards keeps that id list in step with
 * the records. A settler whose id is 0 is new: the save gives the record an id, which is then
 * written back to the live object.
 */
#include "core/tables/island/CDTSettlers.h"

#include <algorithm>

namespace {

const RecordLayout<StoredSettler>& settlerLayout()
{
    static const RecordLayout<StoredSettler> kLayout(
        "idx", {
                   {"idx", &StoredSettler::id},
                   {"t_arrival", &StoredSettler::arrivalTime},
                   {"t_deal", &StoredSettler::dealTime},
                   {"flag_guest", &StoredSettler::guest, kCCDataType::kSmallInt},
                   {"flag_banished", &StoredSettler::banished, kCCDataType::kSmallInt},
               });
    return kLayout;
}

StoredSettler dataOf(const ISettlerDataProtocol& settler)
{
    return {settler.getSettlerID(), settler.getSettlerArrivalTime(), settler.getSettlerDealTime(),
            settler.getSettlerGuestFlag(), settler.getSettlerBanishedFlag()};
}

} // namespace

CDTSettlers::CDTSettlers()
    : CCStateTable(
          {"u_settlers", "", {}, seedPathFor("u_settlers"), kContentType::kPlayerState, true},
          settlerLayout())
{
    link();
}

CDTSettlers& CDTSettlers::sharedInstance()
{
    return processWide<CDTSettlers>();
}

bool CDTSettlers::init()
{
    ids_.clear();
    if (!loadStoredRecords()) return false;
    // The records are walked in ascending id order, so the list starts out sorted, and ids added
    // later go to its end.
    for (const auto& [id, data] : storedRecords()) ids_.push_back(id);
    return true;
}

bool CDTSettlers::settlerDataChanged(const SettlerData& data,
                                     const ISettlerDataProtocol& settler) const
{
    const SettlerData live = dataOf(settler);
    return !layout().same(data, live);
}

void CDTSettlers::saveSettlerData(ISettlerDataProtocol* settler)
{
    if (!settler) return;
    SettlerData live = dataOf(*settler);
    // Asked before the save, because afterwards a new settler could no longer be told from a known
    // one.
    const bool known = storedRecord(live.id) != nullptr;
    // A failed save or a plain update stops here, so an id enters the list once.
    if (!saveRecord(live) || known) return;
    if (settler->getSettlerID() == 0) settler->setSettlerID(live.id);
    ids_.push_back(live.id);
}

bool CDTSettlers::loadSettlerData(ISettlerDataProtocol* settler) const
{
    if (!settler) return false;
    const SettlerData* data = storedRecord(settler->getSettlerID());
    // Without a record the settler keeps the values it has.
    if (!data) return false;
    settler->setSettlerDealTime(data->dealTime);
    settler->setSettlerArrivalTime(data->arrivalTime);
    settler->setSettlerGuestFlag(data->guest);
    settler->setSettlerBanishedFlag(data->banished);
    return true;
}

void CDTSettlers::removeSettlerData(int id)
{
    removeRecord(id);
    ids_.erase(std::remove(ids_.begin(), ids_.end(), id), ids_.end());
}
