#include "core/helpers/GlobalHelpers.h"

#include "core/tables/objects/ManagerObject.h"
#include "core/tables/resources/ManagerResources.h"
#include "core/tables/texts/Localization.h"
#include "core/utils/Text.h"

namespace {

// Replaces the first occurrence only: the texts name each field once.
void replaceFirst(std::string& text, const std::string& what, const std::string& with)
{
    const size_t at = text.find(what);
    if (at != std::string::npos) text.replace(at, what.size(), with);
}

const char* nameOfKey(int localeKeyId, bool found, const char* fallback)
{
    return found ? getLocalizedText(localeKeyId, fallback) : fallback;
}

} // namespace

const char* getLocalizedText(const char* key, const char* ns, const char* fallback)
{
    return getLocalizedText(CDTAppEntity::getLocaleKeyID(key, ns), fallback);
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

int getRankingScore()
{
    return ManagerResources::sharedManager().getAmount("marine_helm");
}

void attachRankingScore(Json::Value& row)
{
    row["am_resource_rate"] = getRankingScore();
}

void attachUserMetrics(Json::Value& row)
{
    const ManagerResources& resources = ManagerResources::sharedManager();
    row["am_currency_hard"] = resources.getAmount("crystal");
    row["am_currency_soft"] = resources.getAmount("gold");
    row["am_metric_resource"] = resources.getAmount("xp");
    row["user_level"] = getCurrentXPLevel();
    attachRankingScore(row);
}

kResourceType getResourceType(int resourceId)
{
    const ResourceInfo* info = ManagerResources::sharedManager().getResourceInfo(resourceId);
    return info ? info->getType() : kResourceTypeNone;
}
