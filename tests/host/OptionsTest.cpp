#include "host/native/Options.h"

#include <gtest/gtest.h>

namespace {

using host::parseOptions;

TEST(Options, DefaultsAndEveryOption)
{
    auto defaults = parseOptions({});
    ASSERT_TRUE(defaults.options);
    EXPECT_EQ(defaults.options->width, 1280);
    EXPECT_EQ(defaults.options->height, 720);
    EXPECT_FALSE(defaults.options->fullscreen);
    EXPECT_TRUE(defaults.options->dataFolder.empty());

    auto all = parseOptions(
        {"--size", "800x600", "--fullscreen", "--lang=ru", "--data-dir", "/tmp/x", "--sandbox"});
    ASSERT_TRUE(all.options) << all.error;
    EXPECT_EQ(all.options->width, 800);
    EXPECT_EQ(all.options->height, 600);
    EXPECT_TRUE(all.options->fullscreen);
    EXPECT_EQ(all.options->language, "ru");
    EXPECT_EQ(all.options->dataFolder, "/tmp/x");
    EXPECT_TRUE(all.options->sandbox);

    EXPECT_TRUE(parseOptions({"--help"}).options->showHelp);
    EXPECT_TRUE(parseOptions({"--version"}).options->showVersion);
    EXPECT_EQ(parseOptions({"--size=1024x768"}).options->width, 1024);
}

TEST(Options, BadInputGivesOneLineNamingTheProblem)
{
    struct Case
    {
        std::vector<std::string> args;
        std::string mentions;
    };
    const Case cases[] = {
        {{"--size"}, "--size"},
        {{"--size", "1280"}, "1280"},
        {{"--size", "1280x"}, "1280x"},
        {{"--size", "x720"}, "x720"},
        {{"--size", "12x720"}, "12x720"},
        {{"--size", "1280x720x3"}, "1280x720x3"},
        {{"--size", "-5x720"}, "-5x720"},
        {{"--size", "99999999999x720"}, "99999999999x720"},
        {{"--lang"}, "--lang"},
        {{"--lang", "english!"}, "english!"},
        {{"--lang", "e"}, "'e'"},
        {{"--data-dir"}, "--data-dir"},
        {{"--data-dir="}, "--data-dir"},
        {{"--fullscreen=yes"}, "--fullscreen"},
        {{"--frobnicate"}, "--frobnicate"},
        {{"game.sav"}, "game.sav"},
    };
    for (const Case& c : cases) {
        auto parsed = parseOptions(c.args);
        EXPECT_FALSE(parsed.options) << c.args[0];
        EXPECT_NE(parsed.error.find(c.mentions), std::string::npos) << parsed.error;
        EXPECT_EQ(parsed.error.find('\n'), std::string::npos) << parsed.error;
    }
}

TEST(Options, LanguageComesFromTheOptionElseTheLocale)
{
    EXPECT_EQ(host::languageFromLocale("de_DE.UTF-8"), "de");
    EXPECT_EQ(host::languageFromLocale("ru_RU"), "ru");
    EXPECT_EQ(host::languageFromLocale("pt-BR"), "pt");
    EXPECT_EQ(host::languageFromLocale("C"), "en");
    EXPECT_EQ(host::languageFromLocale("C.UTF-8"), "en");
    EXPECT_EQ(host::languageFromLocale("POSIX"), "en");
    EXPECT_EQ(host::languageFromLocale(""), "en");

    setenv("LC_ALL", "", 1);
    setenv("LC_MESSAGES", "fr_FR.UTF-8", 1);
    setenv("LANG", "de_DE.UTF-8", 1);
    host::LaunchOptions options;
    EXPECT_EQ(host::chooseLanguage(options), "fr");
    options.language = "RU";
    EXPECT_EQ(host::chooseLanguage(options), "ru");
}

} // namespace
