#pragma once

#include <map>
#include <string>

#include "core/tables/base/BaseManager.h"
#include "core/utils/Singleton.h"

enum kParamType {
    kParamTypeNone = 0,
    kParamTypeInt = 1,
    kParamTypeFloat = 2,
    kParamTypeString = 3,
};

// One tunable design value as stored: its text and what the text holds. Callers convert it and
// fall back to their own default when a parameter is missing.
class CParam
{
public:
    CParam() = default;
    CParam(std::string value, kParamType type) : value_(std::move(value)), type_(type) {}

    const std::string& getValue() const { return value_; }
    void setValue(const std::string& value) { value_ = value; }
    kParamType getType() const { return type_; }
    void setType(kParamType type) { type_ = type; }

    int asInt() const;
    float asFloat() const;

private:
    std::string value_;
    kParamType type_ = kParamTypeNone;
};

using ParamMap = std::map<std::string, CParam>;

// The design values of table "mainparam", by namespace and name.
class ManagerMainParam : public CCBaseManager
{
public:
    static ManagerMainParam& sharedManager();

    bool init() override;

    static const CParam* getParam(const std::string& ns, const std::string& name);
    static bool namespaceExists(const std::string& ns);
    // The namespace's values; for a null or unknown namespace an empty map, the same every time.
    static const ParamMap& getParams(const char* ns);

    // Conveniences over getParam: the value, or the caller's default when the parameter is missing.
    static int getInt(const std::string& ns, const std::string& name, int fallback);
    static float getFloat(const std::string& ns, const std::string& name, float fallback);
    static std::string getString(const std::string& ns, const std::string& name,
                                 const std::string& fallback);

private:
    ManagerMainParam();
    friend ManagerMainParam& processWide<ManagerMainParam>();

    std::map<std::string, ParamMap> params_;
};
