#pragma once

#include <map>
#include <string>

#include "core/tables/base/BaseManager.h"
#include "core/utils/Singleton.h"

// One of the game's speaking characters.
class PersonageInfo
{
public:
    virtual ~PersonageInfo() = default;
    virtual int getID() const { return id; }
    // The text key of its name.
    virtual int getLocaleKeyID() const { return localeKeyId; }
    // Its admin name, which also names its portraits.
    virtual const std::string& getName() const { return name; }

    int id = 0;
    int localeKeyId = 0;
    std::string name;
};

// Hears of a character met for the first time.
class ManagerPersonageDelegate
{
public:
    virtual ~ManagerPersonageDelegate() = default;
    virtual void onPersonageActivated(int personageId, const std::string& name) = 0;
};

// The characters of table "personage". Meeting one is remembered in the main state under its
// name plus "_active", so that each is announced once per game.
class ManagerPersonage : public CCBaseManager
{
public:
    static ManagerPersonage& sharedManager();

    bool init() override;

    const PersonageInfo* getPersonageInfo(int personageId) const;
    // "" for an unknown character.
    const std::string& getPersonageName(int personageId) const;
    std::string getLocalizedName(int personageId) const;
    void activatePersonage(int personageId);

    ManagerPersonageDelegate* getDelegate() const { return delegate_; }
    void setDelegate(ManagerPersonageDelegate* delegate) { delegate_ = delegate; }

private:
    ManagerPersonage();
    friend ManagerPersonage& processWide<ManagerPersonage>();

    std::map<int, PersonageInfo> personages_;
    ManagerPersonageDelegate* delegate_ = nullptr;
};
