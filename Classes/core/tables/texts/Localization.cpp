/*
 * Turns names, quest fields and numeric keys into texts of the player's language. CDTAppEntity and
 * CDTQuestLocale map a name or a quest to a locale key id, and CDTLocalization::getText maps that
 * id to a text. Each table is read into memory by its init, and look-ups use that memory alone.
 * CDTLangDef has to be loaded before CDTLocalization, whose init picks the texts by getAppLocale,
 * which consults the list of known languages.
 */
#include "core/tables/texts/Localization.h"

#include <algorithm>

#include "core/common/GameFunctions.h"
#include "core/tables/base/Cells.h"
#include "engine/base/Log.h"
#include "online/android/DeviceInfo.h"

// The system's language counts only if "langdef" lists it. While that table is not loaded the list
// is empty, and the default is returned whatever the system says.
std::string getAppLocale()
{
    const std::string system = getSysLocale();
    return CDTLangDef::localeExists(system) ? system : getDefaultAppLocale();
}

CDTLangDef::CDTLangDef()
    : CCBaseManager({"langdef",
                     "",
                     {{"key", kCCDataType::kText},
                      {"priority_use", kCCDataType::kInteger},
                      {"status_work", kCCDataType::kSmallInt}},
                     seedPathFor("langdef"),
                     kContentType::kDesign,
                     true})
{
    link();
}

CDTLangDef& CDTLangDef::shared()
{
    return processWide<CDTLangDef>();
}

bool CDTLangDef::init()
{
    // Emptied before the select, so a failed load leaves no known language rather than the earlier
    // list.
    keys_.clear();
    Json::Value rows;
    if (!selectData(Json::Value(), rows) || !rows.isArray()) return false;
    for (const Json::Value& row : rows) keys_.push_back(cell::getString(row, "key"));
    return true;
}

bool CDTLangDef::localeExists(const std::string& key)
{
    const auto& keys = shared().keys_;
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

CDTLocalization::CDTLocalization()
    : CCBaseManager({"locale_data",
                     "",
                     {{"locale_key_idx", kCCDataType::kInteger},
                      {"langdef_key", kCCDataType::kText},
                      {"value_text", kCCDataType::kText},
                      {"status_work", kCCDataType::kSmallInt}},
                     seedPathFor("locale_data"),
                     kContentType::kDesign,
                     true})
{
    link();
}

CDTLocalization& CDTLocalization::shared()
{
    return processWide<CDTLocalization>();
}

bool CDTLocalization::init()
{
    texts_.clear();
    Json::Value condition(Json::objectValue);
    // Loads the texts of one language only. After a change of language init has to run again,
    // since texts_ holds nothing to switch to.
    condition["langdef_key"] = getAppLocale();
    Json::Value rows;
    if (!selectData(condition, rows) || !rows.isArray()) return false;
    for (const Json::Value& row : rows)
        texts_[cell::getInt(row, "locale_key_idx")] = cell::getString(row, "value_text");
    return true;
}

// The returned pointer refers to the string inside texts_ and is valid until init clears the map;
// a caller that keeps the text longer needs a copy. On a miss the caller's own fallback pointer
// comes back.
const char* CDTLocalization::getText(int keyId, const char* fallback)
{
    CDTLocalization& self = shared();
    const auto found = self.texts_.find(keyId);
    if (found != self.texts_.end()) return found->second.c_str();
    // Noted at each miss, so a key asked for three times is listed three times until
    // takeMissingKeys empties the list. Key 0 is listed as well.
    self.missing_.push_back(keyId);
    // Key 0 is "no key": the named look-up that gave it notes the name instead.
    if (keyId != 0)
        engine::recordMissing(engine::MissingKind::kText, "locale key " + std::to_string(keyId));
    return fallback;
}

std::vector<int> CDTLocalization::takeMissingKeys()
{
    std::vector<int> keys;
    // The swap hands over the collected keys and leaves an empty list in one step, so a key is
    // reported again only if it is missed again.
    keys.swap(shared().missing_);
    return keys;
}

CDTAppEntity::CDTAppEntity()
    : CCBaseManager({"app_entity",
                     "idx",
                     {{"idx", kCCDataType::kInteger},
                      {"status_work", kCCDataType::kSmallInt},
                      {"namespace", kCCDataType::kText},
                      {"name_admin", kCCDataType::kText},
                      {"locale_key_idx", kCCDataType::kInteger}},
                     seedPathFor("app_entity"),
                     kContentType::kDesign,
                     true})
{
    link();
}

CDTAppEntity& CDTAppEntity::shared()
{
    return processWide<CDTAppEntity>();
}

bool CDTAppEntity::init()
{
    keys_.clear();
    Json::Value rows;
    if (!selectData(Json::Value(), rows) || !rows.isArray()) return false;
    // Grouped by namespace first, so the same name may stand in several namespaces with different
    // keys. If a pair occurs twice, the later row wins.
    for (const Json::Value& row : rows)
        keys_[cell::getString(row, "namespace")][cell::getString(row, "name_admin")] =
            cell::getInt(row, "locale_key_idx");
    return true;
}

// Tries the given namespace first and then "default". If "shop" has no "title" but "default" maps
// it to 31, the result is 31; a name found in neither gives 0, which getText answers with its
// fallback.
int CDTAppEntity::getLocaleKeyID(const char* name, const char* ns)
{
    if (!name || !*name) return 0;
    const auto& keys = shared().keys_;
    auto lookUp = [&](const std::string& space) -> int {
        const auto group = keys.find(space);
        if (group == keys.end()) return 0;
        const auto key = group->second.find(name);
        return key == group->second.end() ? 0 : key->second;
    };
    if (ns && *ns && std::string(ns) != "default") {
        // A stored key of 0 counts as not found here, so it too leads on to "default".
        if (const int id = lookUp(ns)) return id;
    }
    return lookUp("default");
}

CDTQuestLocale::CDTQuestLocale()
    : CCBaseManager({"quest_locale_key",
                     "",
                     {{"quest_idx", kCCDataType::kInteger},
                      {"status_work", kCCDataType::kSmallInt},
                      {"locale_key_idx", kCCDataType::kInteger},
                      {"locale_field", kCCDataType::kText}},
                     seedPathFor("quest_locale_key"),
                     kContentType::kDesign,
                     true})
{
    link();
}

CDTQuestLocale& CDTQuestLocale::shared()
{
    return processWide<CDTQuestLocale>();
}

bool CDTQuestLocale::init()
{
    keys_.clear();
    Json::Value rows;
    if (!selectData(Json::Value(), rows) || !rows.isArray()) return false;
    // One quest may have several rows, one for each text field; they share the outer entry and
    // differ in the inner key.
    for (const Json::Value& row : rows)
        keys_[cell::getInt(row, "quest_idx")][cell::getString(row, "locale_field")] =
            cell::getInt(row, "locale_key_idx");
    return true;
}

// Returns 0 for a text type other than the two known ones, for a quest without rows and for a
// quest that lacks the field. There is no second place to look, unlike the namespaces of
// CDTAppEntity.
int CDTQuestLocale::getLocaleKeyID(int questId, int textType)
{
    const char* field = textType == kQuestTextInfo     ? "info_text"
                        : textType == kQuestTextResult ? "result_text"
                                                       : nullptr;
    if (!field) return 0;
    const auto& keys = shared().keys_;
    // Looked up with find, since the shared map is const here and a query must not add an empty
    // quest.
    const auto quest = keys.find(questId);
    if (quest == keys.end()) return 0;
    const auto key = quest->second.find(field);
    return key == quest->second.end() ? 0 : key->second;
}
