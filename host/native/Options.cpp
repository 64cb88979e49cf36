/*
 * Turns the command line into LaunchOptions, or into a one-line error, and picks the game's
 * language. parseOptions walks the arguments once and stops at the first bad one, leaving the
 * checks of sizes and language codes to small helpers. chooseLanguage runs later, on the parsed
 * options, and falls back to the environment and then to English. Nothing here prints or exits;
 * the results go back to the caller.
 */
#include "host/native/Options.h"

#include <cctype>
#include <charconv>
#include <cstdlib>

namespace host {
namespace {

// Both limits are inclusive and apply to width and height alike. The --size error text spells them
// out again, so change them together.
constexpr int kMinimumSide = 64;
constexpr int kMaximumSide = 16384;

bool parseSide(std::string_view text, int& out)
{
    if (text.empty()) return false;
    // from_chars takes no leading space or plus sign and reports overflow as an error. Comparing
    // end with the end of the text rejects leftovers such as "720p".
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc() && end == text.data() + text.size() && out >= kMinimumSide &&
           out <= kMaximumSide;
}

bool parseSize(const std::string& text, LaunchOptions& options)
{
    // Splits at the first lowercase x: "1280x720" gives 1280 and 720. "1280x720x2" fails because
    // "720x2" isn't all number, and "x720" fails on its empty width.
    size_t x = text.find('x');
    if (x == std::string::npos) return false;
    return parseSide(std::string_view(text).substr(0, x), options.width) &&
           parseSide(std::string_view(text).substr(x + 1), options.height);
}

// Two or three letters, optionally followed by a region: "en", "pt-BR", "pt_BR".
bool isLanguageCode(const std::string& code)
{
    size_t letters = 0;
    // The cast matters: isalpha is undefined for negative values, which a plain char can hold for
    // non-ASCII bytes.
    while (letters < code.size() && std::isalpha(static_cast<unsigned char>(code[letters])))
        ++letters;
    if (letters < 2 || letters > 3) return false;
    if (letters == code.size()) return true;
    if (code[letters] != '-' && code[letters] != '_') return false;
    for (size_t i = letters + 1; i < code.size(); ++i)
        if (!std::isalnum(static_cast<unsigned char>(code[i]))) return false;
    // Rejects a separator with nothing after it, such as "pt-". A second separator, as in
    // "zh-Hant-TW", already failed in the loop above.
    return code.size() > letters + 1;
}

} // namespace

ParsedOptions parseOptions(const std::vector<std::string>& args)
{
    LaunchOptions options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        std::string name = arg;
        std::optional<std::string> value;
        // Only arguments starting with two dashes are split, at the first equals sign, so
        // "--data-dir=/a=b" keeps "/a=b" whole. "-h=1" stays in one piece and ends as an unknown
        // option.
        if (size_t eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
            name = arg.substr(0, eq);
            value = arg.substr(eq + 1);
        }
        auto takeValue = [&]() -> std::optional<std::string> {
            if (value) return value;
            // Moves the outer loop's index on, so the value isn't read again as an option. The
            // next argument is taken whatever it looks like: "--lang --sandbox" tries "--sandbox"
            // as the code and fails.
            if (i + 1 < args.size()) return args[++i];
            return std::nullopt;
        };
        auto flag = [&](bool& target) {
            // A flag with an inline value is refused, so "--fullscreen=no" is an error and doesn't
            // switch it on.
            if (value) return false;
            target = true;
            return true;
        };

        if (name == "--size") {
            auto size = takeValue();
            if (!size) return {std::nullopt, "--size needs a value such as 1280x720"};
            // May already have written a width when the height turns out bad; that does no harm
            // because the error return drops options.
            if (!parseSize(*size, options))
                return {std::nullopt, "--size: '" + *size + "' is not WIDTHxHEIGHT (64 to 16384)"};
        } else if (name == "--lang") {
            auto code = takeValue();
            if (!code) return {std::nullopt, "--lang needs a language code such as en"};
            if (!isLanguageCode(*code))
                return {std::nullopt, "--lang: '" + *code + "' is not a language code"};
            options.language = *code;
        } else if (name == "--data-dir") {
            auto dir = takeValue();
            // An empty folder is refused because runHost reads an empty dataFolder as a request
            // for the default path.
            if (!dir || dir->empty()) return {std::nullopt, "--data-dir needs a folder"};
            options.dataFolder = *dir;
        } else if (name == "--fullscreen") {
            if (!flag(options.fullscreen)) return {std::nullopt, "--fullscreen takes no value"};
        } else if (name == "--sandbox") {
            if (!flag(options.sandbox)) return {std::nullopt, "--sandbox takes no value"};
        } else if (name == "--help" || name == "-h") {
            if (!flag(options.showHelp)) return {std::nullopt, "--help takes no value"};
        } else if (name == "--version") {
            if (!flag(options.showVersion)) return {std::nullopt, "--version takes no value"};
        } else {
            return {std::nullopt, "unknown option '" + arg + "' (see --help)"};
        }
    }
    // Reached only when every argument passed, so "--help" followed by an unknown option still
    // gives the error. When an option is repeated, the last value stands.
    return {options, {}};
}

std::string usageText()
{
    return "Usage: corvane [options]\n"
           "  --size WxH       frame size in pixels (default 1280x720)\n"
           "  --fullscreen     fill the screen (the frame takes the screen's size)\n"
           "  --lang CODE      language of the game, such as en or ru (default: the locale)\n"
           "  --data-dir DIR   folder of the save and settings\n"
           "                   (default: $XDG_DATA_HOME/corvane, i.e. ~/.local/share/corvane)\n"
           "  --sandbox        use the store's test environment\n"
           "  --help           show this text\n"
           "  --version        show the version\n";
}

std::string languageFromLocale(const std::string& locale)
{
    // Takes the leading letters in lower case: "pt_BR.UTF-8" gives "pt". "C.UTF-8" gives the
    // single letter "c", which is too short and so becomes "en".
    std::string code;
    for (char c : locale) {
        if (!std::isalpha(static_cast<unsigned char>(c))) break;
        code += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    if (code.size() < 2 || code.size() > 3 || locale == "C" || locale == "POSIX") return "en";
    return code;
}

std::string chooseLanguage(const LaunchOptions& options)
{
    // The option goes through the same reduction as a locale, so "--lang pt-BR" yields "pt".
    if (!options.language.empty()) return languageFromLocale(options.language);
    // The order follows POSIX precedence for messages. The first variable that isn't empty decides
    // alone: LC_ALL=C with LANG=ru_RU gives "en", not "ru".
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value && *value) return languageFromLocale(value);
    }
    return "en";
}

} // namespace host
