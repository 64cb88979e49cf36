/*
 * Looks up display texts and names, builds the message for a missing upgrade requirement, and
 * fills statistics rows with the player's figures. A named text is first turned into a locale key
 * id, and the id is then resolved by the localization table; names of objects and resources take
 * the same second step, starting from the id in their design record. The figures are resource
 * amounts read by admin name, behind a check that the resource table is ready. Nothing here holds
 * state of its own.
 */
#include "core/helpers/GlobalHelpers.h"

#include "core/tables/objects/ManagerObject.h"
#include "core/tables/resources/ManagerResources.h"
#include "core/tables/texts/Localization.h"
#include "core/utils/Text.h"
#include "engine/base/Log.h"

namespace {

// Replaces the first occurrence only: the texts name each field once.
void replaceFirst(std::string& text, const std::string& what, const std::string& with)
{
    // A placeholder that the text lacks leaves it unchanged, so a translation may omit one.
    const size_t at = text.find(what);
    if (at != std::string::npos) text.replace(at, what.size(), with);
}

// The found flag keeps a missing record apart from a record's own key id: callers pass 0 for a
// missing record, and that 0 is never looked up.
const char* nameOfKey(int localeKeyId, bool found, const char* fallback)
{
    return found ? getLocalizedText(localeKeyId, fallback) : fallback;
}

} // namespace

const char* getLocalizedText(const char* key, const char* ns, const char* fallback)
{
    // Id 0 means the key was not found. The test of key comes before the report is built, because
    // a null key must not reach the string concatenation.
    const int id = CDTAppEntity::getLocaleKeyID(key, ns);
    // A name that no namespace knows is a text the game cannot show; it is noted as
    // "namespace/name" for the scenarios, which fail on it.
    if (id == 0 && key && *key)
        engine::recordMissing(engine::MissingKind::kText,
                              std::string(ns && *ns ? ns : "default") + "/" + key);
    return getLocalizedText(id, fallback);
}

const char* getLocalizedText(int localeKeyId, const char* fallback)
{
    return CDTLocalization::getText(localeKeyId, fallback);
}

const char* getObjectLocalizedName(int objectId, const char* fallback)
{
    const ObjectInfo* info = ManagerObject::getObjectInfo(objectId);
    return nameOfKey(info ? info->getLocaleKeyID() : 0, info != nullptr, fallback);
}

const char* getObjectLocalizedName(const std::string& objectName, const char* fallback)
{
    const ObjectInfo* info = ManagerObject::getObjectInfo(objectName);
    return nameOfKey(info ? info->getLocaleKeyID() : 0, info != nullptr, fallback);
}

const char* getResourceLocalizedName(int resourceId, const char* fallback)
{
    const ResourceInfo* info = ManagerResources::sharedManager().getResourceInfo(resourceId);
    return nameOfKey(info ? info->getLocaleKeyID() : 0, info != nullptr, fallback);
}

const char* getResourceLocalizedName(const std::string& resourceName, const char* fallback)
{
    const ResourceInfo* info = ManagerResources::sharedManager().getResourceInfo(resourceName);
    return nameOfKey(info ? info->getLocaleKeyID() : 0, info != nullptr, fallback);
}

// Overwrites whatever out held, then fills the placeholders in place. With a text "{count} x
// {name} {grade}", a count of 3, the name "Farm" and grade 2, the result is "3 x Farm 2".
void generateGradeDependencyText(const GradeDependency& dependency, std::string& out)
{
    const int count = dependency.getParam2();
    if (count < 2) {
        out = getLocalizedText("build_dependency_single", nullptr, "");
    } else {
        out = getLocalizedText("build_dependency", nullptr, "");
        replaceFirst(out, "{count}", utils::valueToString(count));
    }
    replaceFirst(out, "{name}", getObjectLocalizedName(dependency.getObjectID(), ""));
    replaceFirst(out, "{grade}", utils::valueToString(dependency.getParam1()));
}

namespace {

// Server requests go out before the tables load; until then the player has nothing.
const ManagerResources* loadedResources()
{
    // Callers must handle null, which covers both an unregistered table and one that is registered
    // but not ready.
    const CCBaseManager* table = CCBaseManager::getManagerForObject("resource");
    return table && table->isReady() ? &ManagerResources::sharedManager() : nullptr;
}

// Gives 0 while the table is not ready, so a row built early still carries a number.
int amountOf(const char* adminName)
{
    const ManagerResources* resources = loadedResources();
    return resources ? resources->getAmount(adminName) : 0;
}

} // namespace

int getRankingScore()
{
    return amountOf("marine_helm");
}

void attachRankingScore(Json::Value& row)
{
    row["am_resource_rate"] = getRankingScore();
}

// Writes into the caller's row and keeps its other fields; a field of the same name is
// overwritten. The row must be null or an object, since jsoncpp cannot index other values by name.
void attachUserMetrics(Json::Value& row)
{
    row["am_currency_hard"] = amountOf("crystal");
    row["am_currency_soft"] = amountOf("gold");
    row["am_metric_resource"] = amountOf("xp");
    row["user_level"] = getCurrentXPLevel();
    attachRankingScore(row);
}

kResourceType getResourceType(int resourceId)
{
    const ResourceInfo* info = ManagerResources::sharedManager().getResourceInfo(resourceId);
    return info ? info->getType() : kResourceTypeNone;
}
