/*
 * Loads dialogs and their lines from two tables and serves them from memory. ManagerDialog::init()
 * translates each row's type id into a kDialogType, and ManagerDialogData::init() groups the lines
 * by dialog id and sorts them. A caller goes from a name to an id or a DialogInfo, then from the
 * id to the messages. Results point into the managers' maps, so they hold only until the next
 * init() clears them.
 */
#include "core/tables/constants/ManagerDialog.h"

#include <algorithm>

#include "core/tables/base/Cells.h"
#include "core/tables/constants/ManagerConstant.h"

ManagerDialog::ManagerDialog()
    : CCBaseManager({"dialog",
                     "idx",
                     {{"idx", kCCDataType::kInteger},
                      {"name_admin", kCCDataType::kText},
                      {"rec_type_idx", kCCDataType::kInteger},
                      {"status_work", kCCDataType::kSmallInt}},
                     seedPathFor("dialog"),
                     kContentType::kDesign,
                     true})
{
    link();
}

ManagerDialog& ManagerDialog::sharedManager()
{
    return processWide<ManagerDialog>();
}

bool ManagerDialog::init()
{
    dialogs_.clear();
    ids_.clear();
    Json::Value rows;
    if (!selectData(Json::Value(), rows) || !rows.isArray()) return false;
    // The constant ids are fetched once per load, so ManagerConstant must be loaded by now. A row
    // whose rec_type_idx equals the id of "dialog_popup" then becomes kDialogTypePopup.
    const std::pair<kDialogType, int> kinds[] = {
        {kDialogTypeCurtains, ManagerConstant::getConstantID("dialog_curtains")},
        {kDialogTypePopup, ManagerConstant::getConstantID("dialog_popup")},
    };
    for (const Json::Value& row : rows) {
        const int id = cell::getInt(row, "idx");
        // Creates the entry, or reuses it when an idx repeats, in which case the later row
        // overwrites the fields.
        DialogInfo& info = dialogs_[id];
        info.setID(id);
        info.setName(cell::getString(row, "name_admin"));
        ids_[info.getName()] = id;
        const int type = cell::getInt(row, "rec_type_idx");
        // Set before the search, so a type that matches neither constant ends as kDialogTypeNone,
        // also on a reused entry.
        info.setType(kDialogTypeNone);
        for (const auto& [kind, constant] : kinds) {
            if (constant == type) {
                info.setType(kind);
                break;
            }
        }
    }
    return true;
}

int ManagerDialog::getDialogID(const std::string& name)
{
    const auto& ids = sharedManager().ids_;
    const auto found = ids.find(name);
    return found == ids.end() ? 0 : found->second;
}

const DialogInfo* ManagerDialog::getDialogInfo(int id)
{
    const auto& dialogs = sharedManager().dialogs_;
    const auto found = dialogs.find(id);
    return found == dialogs.end() ? nullptr : &found->second;
}

const DialogInfo* ManagerDialog::getDialogInfo(const std::string& name)
{
    const auto& ids = sharedManager().ids_;
    const auto found = ids.find(name);
    return found == ids.end() ? nullptr : getDialogInfo(found->second);
}

// No primary key is named here: several rows may share one dialog_idx, which is how a dialog gets
// several lines.
ManagerDialogData::ManagerDialogData()
    : CCBaseManager({"dialog_data",
                     "",
                     {{"dialog_idx", kCCDataType::kInteger},
                      {"personage_idx", kCCDataType::kInteger},
                      {"locale_key_idx", kCCDataType::kInteger},
                      {"info_text", kCCDataType::kText},
                      {"priority_use", kCCDataType::kSmallInt},
                      {"status_work", kCCDataType::kSmallInt}},
                     seedPathFor("dialog_data"),
                     kContentType::kDesign,
                     true})
{
    link();
}

ManagerDialogData& ManagerDialogData::sharedManager()
{
    return processWide<ManagerDialogData>();
}

bool ManagerDialogData::init()
{
    messages_.clear();
    Json::Value rows;
    if (!selectData(Json::Value(), rows) || !rows.isArray()) return false;
    for (const Json::Value& row : rows) {
        const int dialog = cell::getInt(row, "dialog_idx");
        // The first line of a dialog creates its list. The id is not checked against
        // ManagerDialog, so lines may exist for a dialog that has no DialogInfo.
        messages_[dialog].emplace_back(dialog, cell::getInt(row, "personage_idx"),
                                       cell::getInt(row, "locale_key_idx"),
                                       cell::getInt(row, "priority_use"));
    }
    for (auto& [dialog, lines] : messages_) {
        // A stable sort keeps lines of equal priority in the order they were read: priorities 2,
        // 1, 2 become 1, the first 2, the second 2.
        std::stable_sort(lines.begin(), lines.end(), [](const auto& a, const auto& b) {
            return a.getPriorityUse() < b.getPriorityUse();
        });
    }
    return true;
}

const std::vector<DialogMessageInfo>& ManagerDialogData::getDialogMessages(int dialogId)
{
    // Stands in for a dialog without lines, so callers can loop over the result without a check.
    static const std::vector<DialogMessageInfo> kNone;
    const auto& messages = sharedManager().messages_;
    const auto found = messages.find(dialogId);
    return found == messages.end() ? kNone : found->second;
}
