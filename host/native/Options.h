#pragma once

#include <optional>
#include <string>
#include <vector>

namespace host {

// What the player asked for on the command line. The frame size is fixed for the whole run: the
// game lays itself out once, and a window that is resized later shows the frame scaled.
struct LaunchOptions
{
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    std::string language;   // empty: take it from the locale
    std::string dataFolder; // empty: the default under XDG_DATA_HOME
    bool sandbox = false;
    bool showHelp = false;
    bool showVersion = false;
};

// The outcome of reading the command line: the options, or one line saying what was wrong.
struct ParsedOptions
{
    std::optional<LaunchOptions> options;
    std::string error;
};

ParsedOptions parseOptions(const std::vector<std::string>& args);

// The text --help prints.
std::string usageText();

// The language of a locale name such as "de_DE.UTF-8": "de". "C", "POSIX" and empty give "en".
std::string languageFromLocale(const std::string& locale);

// The language the game starts in: the option, else the first of LC_ALL, LC_MESSAGES and LANG.
std::string chooseLanguage(const LaunchOptions& options);

} // namespace host
