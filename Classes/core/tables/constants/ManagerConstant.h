#pragma once

#include <map>
#include <string>

#include "core/tables/base/BaseManager.h"
#include "core/utils/Singleton.h"

// The constants of table "rec_type". Type columns across the design tables hold constant ids, and
// the code resolves them by admin name at start-up, never by number.
class ManagerConstant : public CCBaseManager
{
public:
    static ManagerConstant& sharedManager();

    bool init() override;

    // 0 for a null or unknown name.
    static int getConstantID(const char* name);
    static int getConstantID(const std::string& name) { return getConstantID(name.c_str()); }
    // The admin name of an id, or "" when no constant has it.
    static const std::string& getConstantName(int id);

private:
    ManagerConstant();
    friend ManagerConstant& processWide<ManagerConstant>();

    std::map<std::string, int> ids_;
    std::map<int, std::string> names_;
};
