#pragma once

#include <map>
#include <string>
#include <vector>

#include "core/tables/base/BaseManager.h"
#include "core/utils/Singleton.h"

// The interface languages (table "langdef").
class CDTLangDef : public CCBaseManager
{
public:
    static CDTLangDef& shared();
    bool init() override;
    static bool localeExists(const std::string& key);

private:
    CDTLangDef();
    friend CDTLangDef& processWide<CDTLangDef>();
    std::vector<std::string> keys_;
};

// The texts of the application's language by key id (table "locale_data"). The language is fixed
// when the table loads; a change takes effect at the next start.
class CDTLocalization : public CCBaseManager
{
public:
    static CDTLocalization& shared();
    bool init() override;
    // The text, or the fallback pointer itself when the key has none.
    static const char* getText(int keyId, const char* fallback);
    // Texts asked for and not found since the last call, as "key id"; a scenario fails on them.
    static std::vector<int> takeMissingKeys();

private:
    CDTLocalization();
    friend CDTLocalization& processWide<CDTLocalization>();
    std::map<int, std::string> texts_;
    std::vector<int> missing_;
};

// Named text keys by namespace (table "app_entity"); a name missing from its namespace is looked up
// in "default".
class CDTAppEntity : public CCBaseManager
{
public:
    static CDTAppEntity& shared();
    bool init() override;
    static int getLocaleKeyID(const char* name, const char* ns);

private:
    CDTAppEntity();
    friend CDTAppEntity& processWide<CDTAppEntity>();
    std::map<std::string, std::map<std::string, int>> keys_;
};

enum kQuestTextType {
    kQuestTextInfo = 0,
    kQuestTextResult = 1,
};

// Each quest's info and result text keys (table "quest_locale_key").
class CDTQuestLocale : public CCBaseManager
{
public:
    static CDTQuestLocale& shared();
    bool init() override;
    static int getLocaleKeyID(int questId, int textType);

private:
    CDTQuestLocale();
    friend CDTQuestLocale& processWide<CDTQuestLocale>();
    std::map<int, std::map<std::string, int>> keys_;
};

// The language the game shows: the system's when the language table knows it, else "en".
std::string getAppLocale();
