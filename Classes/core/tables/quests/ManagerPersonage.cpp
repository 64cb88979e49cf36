/*
 * Loads the characters into a map by id and answers name lookups from it. Activation links them to
 * the player's state: a flag in CDTMainState, built from the admin name, decides whether the
 * delegate is told.
 */
#include "core/tables/quests/ManagerPersonage.h"

#include "core/tables/base/Cells.h"
#include "core/tables/params/CDTMainState.h"
#include "core/tables/texts/Localization.h"

ManagerPersonage::ManagerPersonage()
    : CCBaseManager({"personage",
                     "idx",
                     {{"idx", kCCDataType::kInteger},
                      {"name_admin", kCCDataType::kText},
                      {"priority_use", kCCDataType::kSmallInt},
                      {"locale_key_idx", kCCDataType::kInteger}},
                     seedPathFor("personage"),
                     kContentType::kDesign,
                     true})
{
    link();
}

ManagerPersonage& ManagerPersonage::sharedManager()
{
    return processWide<ManagerPersonage>();
}

bool ManagerPersonage::init()
{
    personages_.clear();
    Json::Value rows;
    if (!selectAll(rows)) return false;
    for (const Json::Value& row : rows) {
        const int id = cell::getInt(row, "idx");
        // A repeated idx reuses the entry, so the later row overwrites the earlier one.
        PersonageInfo& info = personages_[id];
        info.id = id;
        info.name = cell::getString(row, "name_admin");
        info.localeKeyId = cell::getInt(row, "locale_key_idx");
    }
    return true;
}

const PersonageInfo* ManagerPersonage::getPersonageInfo(int personageId) const
{
    const auto found = personages_.find(personageId);
    return found == personages_.end() ? nullptr : &found->second;
}

const std::string& ManagerPersonage::getPersonageName(int personageId) const
{
    // Static because the method returns a reference, which has to stay valid when no character is
    // found.
    static const std::string kNone;
    const PersonageInfo* info = getPersonageInfo(personageId);
    return info ? info->name : kNone;
}

std::string ManagerPersonage::getLocalizedName(int personageId) const
{
    const PersonageInfo* info = getPersonageInfo(personageId);
    return info ? CDTLocalization::getText(info->localeKeyId, "") : "";
}

void ManagerPersonage::activatePersonage(int personageId)
{
    const std::string name = getPersonageName(personageId);
    if (name.empty()) return;
    // The flag hangs on the admin name, so "captain" is stored as "captain_active". Renaming a
    // character in the design data would make it count as not yet met.
    const std::string key = name + "_active";
    if (CDTMainState::getValueForKey(key.c_str()) != 0) return;
    // Set before the delegate is called, so a repeated call from inside the callback stops at the
    // check above. With no delegate set, the meeting is still recorded and isn't announced later.
    CDTMainState::setValueForKey(key.c_str(), 1);
    if (delegate_) delegate_->onPersonageActivated(personageId, name);
}
