/*
 * Turns one line of a driver script into a Command, or into a message saying why it could not be
 * read. parseLine lets splitWords break the line up, picks a branch by the first word and fills in
 * the fields that verb uses; expect has a parser of its own in parseExpect. Branches with an
 * optional trailing duration cut it off before they count the remaining words, so the counts below
 * are those of the line without it. Nothing is kept from one line to the next, and a Command comes
 * back only when the line was accepted.
 */
#include "Script.h"

#include <cctype>
#include <charconv>
#include <cmath>

namespace driver {
namespace {

// The length of a drag or pinch without 'over': 15 frames of 1/60 s, a quarter of a second.
constexpr int kDefaultGestureFrames = 15;

// Accepts the text only if all of it is one finite number: from_chars stops at the first character
// it can't use, so "12px" fails the stop == end test, and "inf" or "nan", which it does read, fail
// isfinite. It takes no leading space or '+'. After a failure out may already be overwritten, as
// with the 12 of "12px", so callers must go by the result.
bool parseNumber(const std::string& text, float& out)
{
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, out);
    return error == std::errc() && stop == end && std::isfinite(out);
}

bool parsePoint(const std::vector<std::string>& words, size_t at, float& x, float& y)
{
    // The size test comes first, so a short line is refused before words[at + 1] is read. x may be
    // set even when y then fails.
    return words.size() > at + 1 && parseNumber(words[at], x) && parseNumber(words[at + 1], y);
}

int toFrames(double seconds)
{
    // Rounds to the nearest frame: 0.1 s gives 6, while anything under half a frame gives 0.
    // Callers that need at least one frame see to that themselves.
    return static_cast<int>(std::lround(seconds / kFrameSeconds));
}

// A trailing "KEYWORD DURATION" (within, over); removes it from words. False when the keyword is
// there with a bad duration.
bool takeTrailingDuration(std::vector<std::string>& words, const char* keyword, bool& found,
                          double& seconds, std::string& error)
{
    found = false;
    // Only the last but one word is compared, so a line without the keyword is no error: the
    // result is true and found stays false.
    if (words.size() < 2 || words[words.size() - 2] != keyword) return true;
    if (!parseDuration(words.back(), seconds)) {
        error = std::string("'") + keyword + " " + words.back() + "' is not a duration";
        return false;
    }
    found = true;
    // "tap dialog within 2s" leaves the two words "tap dialog", which is what the caller's word
    // counts expect.
    words.resize(words.size() - 2);
    return true;
}

bool isPlainName(const std::string& name)
{
    if (name.empty()) return false;
    // isalnum is undefined for negative values other than EOF, and a plain char may be negative,
    // hence the cast.
    for (char c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_') return false;
    return true;
}

ParseResult failure(std::string error)
{
    return {std::nullopt, std::move(error)};
}

// Takes its own copy of the words, as it shortens them, and a command that already carries the
// line number.
ParseResult parseExpect(std::vector<std::string> words, Command command)
{
    std::string error;
    if (!takeTrailingDuration(words, "within", command.within, command.seconds, error))
        return failure(error);
    bool negative = words.size() > 1 && words[1] == "no";
    // 'no' pushes everything after it one place on: the kind is words[1] in "expect text Hi" and
    // words[2] in "expect no text Hi", and its argument follows directly.
    size_t kindAt = negative ? 2 : 1;
    // Has to come before the length check below, which would refuse it for having no argument.
    if (!negative && words.size() == 2 && words[1] == "island") {
        command.verb = Verb::kExpectIsland;
        return {command, {}};
    }
    if (words.size() <= kindAt + 1) return failure("expect what? (text, island, sql or java)");
    const std::string& kind = words[kindAt];
    command.text = words[kindAt + 1];
    if (kind == "text") {
        if (words.size() != kindAt + 2) return failure("expect text takes one quoted text");
        command.verb = negative ? Verb::kExpectNoText : Verb::kExpectText;
    } else if (kind == "java") {
        if (!isPlainName(command.text)) return failure("'" + command.text + "' is not a method");
        // Whatever follows the method's name is an argument; there may be none.
        command.args.assign(words.begin() + static_cast<long>(kindAt) + 2, words.end());
        command.verb = negative ? Verb::kExpectNoJava : Verb::kExpectJava;
    } else if (kind == "sql" && !negative) {
        // The fixed indices hold because 'no' is excluded here, so the query is words[2], '=' is
        // words[3] and the answer words[4]. "expect no sql" ends in the last branch as something
        // that cannot be expected.
        if (words.size() != 5 || words[3] != "=")
            return failure("expect sql takes a quoted query, '=' and the answer");
        command.expected = words[4];
        command.verb = Verb::kExpectSql;
    } else {
        return failure("cannot expect " + std::string(negative ? "no " : "") + kind);
    }
    if (negative && command.within) return failure("'expect no' checks at once; drop 'within'");
    return {command, {}};
}

} // namespace

// Looks at the last character for a unit and reads the rest as a number: "2m" gives 120 seconds,
// and "90", having no unit, 90 frames or 1.5 seconds. A unit alone leaves an empty number and
// fails, as does "5ms", where "5m" is left. seconds is written only on success.
bool parseDuration(const std::string& text, double& seconds)
{
    static const struct
    {
        char suffix;
        double seconds;
    } units[] = {{'s', 1}, {'m', 60}, {'h', 3600}, {'d', 86400}};
    if (text.empty()) return false;
    std::string number = text;
    double unit = -1; // frames
    for (const auto& u : units) {
        // Tests text, not number, so at most one suffix is taken off.
        if (text.back() == u.suffix) {
            unit = u.seconds;
            number.pop_back();
        }
    }
    float value = 0;
    if (!parseNumber(number, value) || value < 0) return false;
    if (unit < 0) {
        // "1.5" is refused but "1.5s" is fine.
        if (value != std::floor(value)) return false; // frames are whole
        seconds = value * kFrameSeconds;
    } else {
        seconds = value * unit;
    }
    return true;
}

// A quote or '#' has its special meaning only where a word begins: in a#b it is an ordinary
// character. A closing quote ends the word even without a space after it, and "" gives an empty
// word. The quotes themselves are dropped, so the words don't tell which of them were quoted.
bool splitWords(const std::string& text, std::vector<std::string>& words, std::string& error)
{
    words.clear();
    size_t i = 0;
    while (i < text.size()) {
        char c = text[i];
        if (std::isspace(static_cast<unsigned char>(c))) {
            ++i;
        } else if (c == '#') {
            break;
        } else if (c == '"') {
            std::string word;
            ++i;
            bool closed = false;
            while (i < text.size()) {
                char d = text[i++];
                if (d == '"') {
                    closed = true;
                    break;
                }
                // A backslash before any other character stays in the word as it is.
                if (d == '\\' && i < text.size() && (text[i] == '"' || text[i] == '\\'))
                    d = text[i++];
                word += d;
            }
            if (!closed) {
                error = "a quote is not closed";
                return false;
            }
            words.push_back(std::move(word));
        } else {
            size_t start = i;
            while (i < text.size() && !std::isspace(static_cast<unsigned char>(text[i]))) ++i;
            words.push_back(text.substr(start, i - start));
        }
    }
    return true;
}

ParseResult parseLine(const std::string& text, int line)
{
    std::vector<std::string> words;
    std::string error;
    if (!splitWords(text, words, error)) return failure(error);
    // Neither a command nor an error: that is how a caller tells a blank or comment line from a
    // bad one.
    if (words.empty()) return {};
    Command command;
    command.line = line;
    // Refers into words. Cutting words off the end leaves the first one in place, but after words
    // is moved into parseExpect this must not be read.
    const std::string& verb = words[0];

    if (verb == "tap") {
        if (words.size() == 3 && parsePoint(words, 1, command.x, command.y)) {
            command.verb = Verb::kTapPoint;
        } else if (words.size() == 4 && words[1] == "cell" &&
                   parsePoint(words, 2, command.x, command.y)) {
            command.verb = Verb::kTapCell;
        } else {
            // Reached only when neither point form matched. Those count their words with any
            // 'within' still there, so "tap 10 20 within 2s" is no point; it is cut to three words
            // here and then refused.
            if (!takeTrailingDuration(words, "within", command.within, command.seconds, error))
                return failure(error);
            float number = 0;
            // A bare word names what to find; a quoted one is a text.
            size_t after = text.find_first_not_of(" \t", text.find("tap") + 3);
            // Looked up in the raw line, since the words have lost their quotes: tap hint asks for
            // the hint, tap "hint" for a text reading hint.
            bool bare = after != std::string::npos && text[after] != '"';
            if (bare && words.size() == 2 && (words[1] == "hint" || words[1] == "dialog")) {
                command.verb = words[1] == "hint" ? Verb::kTapHint : Verb::kTapDialog;
            } else if (bare && words.size() == 3 && words[1] == "quest") {
                if (!parseNumber(words[2], command.x) || command.x < 1)
                    return failure("tap quest takes the quest's number");
                command.verb = Verb::kTapQuest;
            } else if (bare && (words.size() == 3 || words.size() == 4) && words[1] == "picture") {
                // An optional N counts buttons of the same picture from the top.
                command.x = 1;
                if (words.size() == 4 && (!parseNumber(words[3], command.x) || command.x < 1))
                    return failure("tap picture takes a file and, for the Nth of them, N");
                command.verb = Verb::kTapPicture;
                command.text = words[2];
            } else if (bare && words.size() == 3 && words[1] == "object") {
                if (!isPlainName(words[2])) return failure("tap object takes an object's name");
                command.verb = Verb::kTapObject;
                command.text = words[2];
            } else if (words.size() != 2 || parseNumber(words[1], number)) {
                // A lone number lands here too, quoted or not, so "tap 40" is reported rather than
                // searched for as a text.
                return failure("tap takes X Y, cell COLUMN ROW, hint, dialog, quest N, picture "
                               "FILE, object NAME or a \"text\"");
            } else {
                command.verb = Verb::kTapText;
                command.text = words[1];
            }
        }
    } else if (verb == "drag" || verb == "pinch") {
        bool over = false;
        double seconds = 0;
        if (!takeTrailingDuration(words, "over", over, seconds, error)) return failure(error);
        // 'over 2s' gives 120 frames; 'over 0' still gives one.
        command.frames = over ? std::max(1, toFrames(seconds)) : kDefaultGestureFrames;
        if (verb == "drag" && words.size() == 6 && words[1] == "object" && words[3] == "to" &&
            words[4] == "object") {
            if (!isPlainName(words[2]) || !isPlainName(words[5]))
                return failure("drag object takes two objects' names");
            command.verb = Verb::kDragObject;
            command.text = words[2];
            command.target = words[5];
        } else if (verb == "drag") {
            if (words.size() != 5 || !parsePoint(words, 1, command.x, command.y) ||
                !parsePoint(words, 3, command.toX, command.toY))
                return failure("drag takes X1 Y1 X2 Y2 or object NAME to object NAME [over "
                               "DURATION]");
            command.verb = Verb::kDrag;
        } else {
            if (words.size() != 4 || !parsePoint(words, 1, command.x, command.y) ||
                !parseNumber(words[3], command.scale) || command.scale <= 0)
                return failure("pinch takes X Y SCALE (above 0) [over DURATION]");
            command.verb = Verb::kPinch;
        }
    } else if (verb == "wait" || verb == "away") {
        // "away 90" is 90 seconds, "wait 90" is 90 frames or 1.5 seconds. With a suffix both go
        // through parseDuration and mean the same.
        double seconds = 0;
        float plain = 0;
        // An absence in a plain number is seconds; a wait in a plain number is frames.
        bool read =
            verb == "away" && words.size() == 2 && parseNumber(words[1], plain) && plain >= 0
                ? (seconds = plain, true)
                : words.size() == 2 && parseDuration(words[1], seconds);
        if (!read) return failure(verb + " takes one duration (frames, or 2s, 5m, 1h, 3d)");
        command.verb = verb == "wait" ? Verb::kWait : Verb::kAway;
        command.seconds = seconds;
        command.frames = toFrames(seconds);
        // A wait of 0.005s is 0.3 of a frame and would round to none; it becomes one, while an
        // explicit "wait 0" stays 0.
        if (command.verb == Verb::kWait && command.frames == 0 && seconds > 0) command.frames = 1;
    } else if (verb == "back" || verb == "restart") {
        if (words.size() != 1) return failure(verb + " takes nothing");
        command.verb = verb == "back" ? Verb::kBack : Verb::kRestart;
    } else if (verb == "kill") {
        if (!takeTrailingDuration(words, "within", command.within, command.seconds, error))
            return failure(error);
        if (words.size() != 1) return failure("kill takes nothing or 'within DURATION'");
        command.verb = Verb::kKill;
        // Without 'within' seconds is still 0, and so is the span.
        command.frames = toFrames(command.seconds);
    } else if (verb == "screenshot") {
        if (words.size() != 2 || !isPlainName(words[1]))
            return failure("screenshot takes a name of letters, digits, '-' and '_'");
        command.verb = Verb::kScreenshot;
        command.text = words[1];
    } else if (verb == "step") {
        if (words.size() != 2) return failure("step takes one quoted name");
        command.verb = Verb::kStep;
        command.text = words[1];
    } else if (verb == "network") {
        if (words.size() != 2 || (words[1] != "on" && words[1] != "off"))
            return failure("network takes on or off");
        command.verb = Verb::kNetwork;
        command.text = words[1];
    } else if (verb == "expect") {
        return parseExpect(std::move(words), command);
    } else {
        return failure("unknown command '" + verb + "'");
    }
    return {command, {}};
}

} // namespace driver
