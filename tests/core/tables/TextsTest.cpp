#include "core/helpers/GlobalHelpers.h"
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
    EXPECT_EQ(CDTLocalization::getText(0, fallback), fallback);
    EXPECT_EQ(CDTLocalization::takeMissingKeys(), (std::vector<int>{0}));
    EXPECT_EQ(CDTAppEntity::getLocaleKeyID("title", "shop"), 1);
    EXPECT_EQ(CDTAppEntity::getLocaleKeyID("title", "bank"), 2);
    EXPECT_EQ(CDTAppEntity::getLocaleKeyID("title", nullptr), 2);
    EXPECT_EQ(CDTAppEntity::getLocaleKeyID("", "shop"), 0);
    EXPECT_EQ(CDTQuestLocale::getLocaleKeyID(5, kQuestTextInfo), 2);
    EXPECT_EQ(CDTQuestLocale::getLocaleKeyID(5, kQuestTextResult), 0);
    EXPECT_EQ(CDTQuestLocale::getLocaleKeyID(5, 2), 0);

    device.locale = "ru"; // the next start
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
    engine::takeMissing(engine::MissingKind::kText);

    EXPECT_STREQ(getLocalizedText("shop", "shop", ""), "Лавка");
    EXPECT_STREQ(getLocalizedText("title", "shop", "-"), "-");
    EXPECT_STREQ(getLocalizedText("header", "bank", "-"), "-");
    EXPECT_STREQ(getLocalizedText("header", nullptr, "-"), "-");
    EXPECT_STREQ(getLocalizedText("", "bank", "-"), "-");
    EXPECT_EQ(engine::takeMissing(engine::MissingKind::kText),
              (std::vector<std::string>{"locale key 2", "bank/header", "default/header"}));
}
