/*
 * Checks how a text is found: a name and namespace lead to a locale key, and the key leads to the
 * text in the app's language. The language is settled when the tables are initialised, so the
 * device locale has to be set before initManagers. One test covers the fallbacks, one the record
 * of texts that could not be shown, and one a save whose tables were filled by earlier content.
 * The last builds its old tables with plain SQL before prepareTables sees them.
 */
#include "core/helpers/GlobalHelpers.h"
#include "core/tables/params/CDTMainState.h"
#include "core/tables/texts/Localization.h"
#include "engine/base/Log.h"

#include "support/common/FakeDevice.h"
#include "support/common/TableFixture.h"

TEST_F(TableTest, TextsComeInTheAppLanguageWithDefaultAndFallbacks)
{
    FakeDevice& device = FakeDevice::install();
    device.locale = "de"; // not a language of the game: English it is
    seed("langdef", dict("key=en") + dict("key=ru"));
    seed("locale_data", dict("locale_key_idx=1;langdef_key=en;value_text=Shop") +
                            dict("locale_key_idx=1;langdef_key=ru;value_text=Лавка") +
                            dict("locale_key_idx=2;langdef_key=en;value_text=Title"));
    // The name title exists in two namespaces with different keys, which lets the checks below
    // tell a direct hit from a fallback to default.
    seed("app_entity", dict("idx=1;namespace=default;name_admin=title;locale_key_idx=2") +
                           dict("idx=2;namespace=shop;name_admin=title;locale_key_idx=1"));
    seed("quest_locale_key", dict("quest_idx=5;locale_field=info_text;locale_key_idx=2"));
    CDTLangDef::shared();
    CDTLocalization::shared();
    CDTAppEntity::shared();
    CDTQuestLocale::shared();
    CCBaseManager::loadManagers();
    CCBaseManager::initManagers();

    EXPECT_EQ(getAppLocale(), "en");
    EXPECT_STREQ(CDTLocalization::getText(1, "x"), "Shop");
    const char* fallback = "fallback";
    // This compares pointers, not characters: the caller's own fallback comes back uncopied, so it
    // has to live as long as the result is used.
    EXPECT_EQ(CDTLocalization::getText(0, fallback), fallback);
    // Just key 0 was noted; key 1 was found and left no trace.
    EXPECT_EQ(CDTLocalization::takeMissingKeys(), (std::vector<int>{0}));
    EXPECT_EQ(CDTAppEntity::getLocaleKeyID("title", "shop"), 1);
    // The namespace bank has no title, so the one in default answers, as it does for a null
    // namespace. An empty name gives 0, the value for no key.
    EXPECT_EQ(CDTAppEntity::getLocaleKeyID("title", "bank"), 2);
    EXPECT_EQ(CDTAppEntity::getLocaleKeyID("title", nullptr), 2);
    EXPECT_EQ(CDTAppEntity::getLocaleKeyID("", "shop"), 0);
    EXPECT_EQ(CDTQuestLocale::getLocaleKeyID(5, kQuestTextInfo), 2);
    // Quest 5 has a row for its info text alone; other fields give 0 and do not borrow that key.
    EXPECT_EQ(CDTQuestLocale::getLocaleKeyID(5, kQuestTextResult), 0);
    EXPECT_EQ(CDTQuestLocale::getLocaleKeyID(5, 2), 0);

    device.locale = "ru"; // the next start
    // The rows are still in the database, so initialising again is enough to switch the language;
    // nothing is loaded a second time.
    CCBaseManager::initManagers();
    EXPECT_STREQ(CDTLocalization::getText(1, "x"), "Лавка");
}

// A text that the game asks for and cannot show is noted for the scenarios, by its name when it
// was asked for by name, and a key that only one language lacks counts as missing in the other.
TEST_F(TableTest, TextsMissingByNameOrInTheLanguageAreNoted)
{
    FakeDevice& device = FakeDevice::install();
    device.locale = "ru";
    seed("langdef", dict("key=en") + dict("key=ru"));
    seed("locale_data", dict("locale_key_idx=1;langdef_key=en;value_text=Shop") +
                            dict("locale_key_idx=1;langdef_key=ru;value_text=Лавка") +
                            dict("locale_key_idx=2;langdef_key=en;value_text=Title"));
    seed("app_entity", dict("idx=1;namespace=shop;name_admin=shop;locale_key_idx=1") +
                           dict("idx=2;namespace=shop;name_admin=title;locale_key_idx=2"));
    CDTLangDef::shared();
    CDTLocalization::shared();
    CDTAppEntity::shared();
    CCBaseManager::loadManagers();
    CCBaseManager::initManagers();
    // Empties the record first, so that the notes compared at the end come from the lookups below
    // and not from start-up.
    engine::takeMissing(engine::MissingKind::kText);

    EXPECT_STREQ(getLocalizedText("shop", "shop", ""), "Лавка");
    // The name leads to key 2, which has a text in English but none in Russian. The English text
    // is not used in its place; the caller gets its fallback, and the key is noted.
    EXPECT_STREQ(getLocalizedText("title", "shop", "-"), "-");
    EXPECT_STREQ(getLocalizedText("header", "bank", "-"), "-");
    // A null namespace is noted under default, the place that was searched.
    EXPECT_STREQ(getLocalizedText("header", nullptr, "-"), "-");
    // An empty name gets the fallback as well but leaves no note: three entries are expected from
    // four failed lookups, in the order they were made.
    EXPECT_STREQ(getLocalizedText("", "bank", "-"), "-");
    EXPECT_EQ(engine::takeMissing(engine::MissingKind::kText),
              (std::vector<std::string>{"locale key 2", "bank/header", "default/header"}));
}

// A save filled from an older build's content takes up at its next start the texts added since,
// under the ids the new content gives them, and keeps the player's own values.
TEST_F(TableTest, AnOlderSaveFindsTheTextsOfALaterBuild)
{
    FakeDevice::install().locale = "en";
    // Builds the tables by hand as an earlier start would have left them: marked as loaded, with
    // content stamp 11, one text and the player's level_xp at 6.
    for (const char* sql :
         {"create table mainstate(idx integer primary key, name_admin text, value integer);",
          "insert into mainstate(name_admin, value) values ('database_loaded', 1), "
          "('level_xp', 6), ('content_stamp', 11);",
          "create table langdef(key text, priority_use integer, status_work smallint);",
          "insert into langdef values ('en', 1, 10);",
          "create table locale_data(locale_key_idx integer, langdef_key text, value_text text, "
          "status_work smallint);",
          "insert into locale_data values (1, 'en', 'Shop', 10);",
          "create table app_entity(idx integer primary key, status_work smallint, namespace "
          "text, name_admin text, locale_key_idx integer);",
          "insert into app_entity values (1, 10, 'default', 'shop', 1);"}) {
        ASSERT_TRUE(CDataBaseManager::shared()->makeQuery(sql)) << sql;
    }
    // The later build: one more text, a new stamp, and a first-start level that must not apply.
    folder_.stampContent(12);
    // This row is for a first start only. If it were applied to the existing save, level_xp would
    // drop from 6 to 1 and the check at the end would fail.
    seed("u_main", dict("name_admin=level_xp;value=1"));
    seed("langdef", dict("key=en;priority_use=1;status_work=10"));
    seed("locale_data", dict("locale_key_idx=1;langdef_key=en;value_text=Shop") +
                            dict("locale_key_idx=2;langdef_key=en;value_text=Harbour"));
    seed("app_entity", dict("idx=1;namespace=default;name_admin=shop;locale_key_idx=1") +
                           dict("idx=2;namespace=default;name_admin=harbour;locale_key_idx=2"));
    // The tables are passed as functions, not as references, so none of them is created before
    // prepareTables asks for it. The main state is handed over separately because it holds the
    // stored stamp, 11, that differs from the new content's 12.
    CCBaseManager::prepareTables([]() -> CCBaseManager& { return CDTMainState::shared(); },
                                 {[]() -> CCBaseManager& { return CDTLangDef::shared(); },
                                  []() -> CCBaseManager& { return CDTLocalization::shared(); },
                                  []() -> CCBaseManager& { return CDTAppEntity::shared(); }});
    CCBaseManager::loadManagers();
    CCBaseManager::initManagers();

    EXPECT_STREQ(getLocalizedText("harbour", nullptr, "-"), "Harbour");
    EXPECT_EQ(CDTAppEntity::getLocaleKeyID("harbour", nullptr), 2);
    // The text the save already had must still be found after the new rows are taken in.
    EXPECT_STREQ(getLocalizedText("shop", nullptr, "-"), "Shop");
    EXPECT_EQ(CDTMainState::getValueForKey("level_xp"), 6);
    // The new stamp is stored together with the new content, while level_xp above keeps the
    // player's value.
    EXPECT_EQ(CDTMainState::getValueForKey("content_stamp"), 12);
}
