#pragma once

#include <map>
#include <string>

#include "core/tables/base/BaseManager.h"
#include "core/utils/Singleton.h"

// The player's named integers (levels, flags, stored times, counters, applied seed extensions) in
// table "mainstate". Usable before the tables are initialised, when every call goes to the
// database; once initialised, reads come from memory and writes go through at once.
class CDTMainState : public CCBaseManager
{
public:
    static CDTMainState& shared();

    bool init() override;

    static int getValueForKey(const char* key);
    static void setValueForKey(const char* key, int value);
    static void removeValueForKey(const char* key);

private:
    CDTMainState();
    friend CDTMainState& processWide<CDTMainState>();

    static Json::Value keyCondition(const char* key);

    std::map<std::string, int> cache_;
};
