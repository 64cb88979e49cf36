/*
 * Loads design parameters into a two-level map, namespace then name, and answers lookups from it
 * without touching the database. The typed getters all go through getParam, which tells a missing
 * parameter from one that is present. Values stay text until a caller converts them.
 */
#include "core/tables/params/ManagerMainParam.h"

#include <cstdlib>

#include "core/tables/base/Cells.h"

namespace {

kParamType typeFromCode(const std::string& code)
{
    if (code == "I") return kParamTypeInt;
    if (code == "F") return kParamTypeFloat;
    if (code == "S") return kParamTypeString;
    return kParamTypeNone;
}

} // namespace

// Converts whatever the text holds without looking at the type: "12abc" gives 12 and text that
// doesn't start with a number gives 0.
int CParam::asInt() const
{
    return std::atoi(value_.c_str());
}

float CParam::asFloat() const
{
    return static_cast<float>(std::atof(value_.c_str()));
}

ManagerMainParam::ManagerMainParam()
    : CCBaseManager({"mainparam",
                     "",
                     {{"namespace", kCCDataType::kText},
                      {"var_name", kCCDataType::kText},
                      {"var_type", kCCDataType::kText},
                      {"value_text", kCCDataType::kText}},
                     seedPathFor("mainparam"),
                     kContentType::kDesign,
                     true})
{
    link();
}

ManagerMainParam& ManagerMainParam::sharedManager()
{
    return processWide<ManagerMainParam>();
}

bool ManagerMainParam::init()
{
    // Clearing destroys the stored parameters, so pointers from getParam and references from
    // getParams must not be kept across an init.
    params_.clear();
    Json::Value rows;
    if (!selectData(Json::Value(), rows) || !rows.isArray() || rows.empty()) return false;
    for (const Json::Value& row : rows) {
        const std::string ns = cell::getString(row, "namespace");
        if (ns.empty()) continue;
        // The namespace is created before the name is checked, so a row with no name still makes
        // namespaceExists true.
        ParamMap& names = params_[ns];
        const std::string name = cell::getString(row, "var_name");
        if (name.empty()) continue;
        names[name] = CParam(cell::getString(row, "value_text"),
                             typeFromCode(cell::getString(row, "var_type")));
    }
    return true;
}

const CParam* ManagerMainParam::getParam(const std::string& ns, const std::string& name)
{
    if (ns.empty() || name.empty()) return nullptr;
    const auto& all = sharedManager().params_;
    const auto space = all.find(ns);
    if (space == all.end()) return nullptr;
    const auto param = space->second.find(name);
    return param == space->second.end() ? nullptr : &param->second;
}

bool ManagerMainParam::namespaceExists(const std::string& ns)
{
    return !ns.empty() && sharedManager().params_.count(ns) != 0;
}

const ParamMap& ManagerMainParam::getParams(const char* ns)
{
    auto& all = sharedManager().params_;
    if (ns) {
        const auto space = all.find(ns);
        if (space != all.end()) return space->second;
    }
    // operator[] creates this map on first use and keeps it in the manager, so the returned
    // reference outlives the call.
    return all["empty"];
}

int ManagerMainParam::getInt(const std::string& ns, const std::string& name, int fallback)
{
    const CParam* param = getParam(ns, name);
    // The fallback covers a missing parameter only. One that is present but not numeric yields 0,
    // not the fallback.
    return param ? param->asInt() : fallback;
}

float ManagerMainParam::getFloat(const std::string& ns, const std::string& name, float fallback)
{
    const CParam* param = getParam(ns, name);
    return param ? param->asFloat() : fallback;
}

std::string ManagerMainParam::getString(const std::string& ns, const std::string& name,
                                        const std::string& fallback)
{
    const CParam* param = getParam(ns, name);
    return param ? param->getValue() : fallback;
}
