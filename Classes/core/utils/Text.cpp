/*
 * Stateless helpers for text, raw bytes, geometry and time. The number and time formatters all go
 * through stringWithFormat(), and colorFromString() rests on splitWithForm(), which in turn uses
 * split().
 */
#include "core/utils/Text.h"

#include "engine/base/Clock.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace utils {

// The result holds at most 1023 bytes; vsnprintf() cuts longer text and still terminates it.
std::string stringWithFormat(const char* format, ...)
{
    char text[1024];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(text, sizeof text, format, arguments);
    va_end(arguments);
    return text;
}

std::string valueToString(int value)
{
    return stringWithFormat("%i", value);
}
std::string valueToString(unsigned value)
{
    return stringWithFormat("%u", value);
}
std::string valueToString(float value)
{
    return stringWithFormat("%.1f", static_cast<double>(value));
}
std::string valueToString(double value)
{
    return stringWithFormat("%.1lf", value);
}
std::string valueToString(long long value)
{
    return stringWithFormat("%lld", value);
}

// Each "*" takes the width 2 from the arguments. 3725 gives "01:02:05", and hours do not roll over
// into days: 90000 gives "25:00:00".
std::string timeToStringFormat(int seconds)
{
    return stringWithFormat("%0*d:%0*d:%0*d", 2, seconds / 3600, 2, seconds / 60 % 60, 2,
                            seconds % 60);
}

// Adds to out without clearing it. Empty pieces are kept: "a,,b" yields "a", "" and "b", and an
// empty text yields one empty piece.
void split(const std::string& text, char separator, std::vector<std::string>& out)
{
    size_t start = 0;
    for (size_t found = text.find(separator); found != std::string::npos;
         found = text.find(separator, start)) {
        out.push_back(text.substr(start, found - start));
        start = found + 1;
    }
    out.push_back(text.substr(start));
}

// Accepts two or three non-empty pieces in braces, such as "{1,2}" or "{1,2,3}", and ignores text
// outside them. On false, out is left empty.
bool splitWithForm(const std::string& text, std::vector<std::string>& out)
{
    out.clear();
    const size_t open = text.find('{');
    const size_t close = text.find('}');
    if (open == std::string::npos || close == std::string::npos || close <= open + 1) return false;
    const std::string inner = text.substr(open + 1, close - open - 1);
    if (inner.find('{') != std::string::npos) return false;
    std::vector<std::string> pieces;
    split(inner, ',', pieces);
    if (pieces.size() < 2 || pieces.size() > 3) return false;
    if (std::any_of(pieces.begin(), pieces.end(), [](const auto& piece) { return piece.empty(); }))
        return false;
    out = std::move(pieces);
    return true;
}

engine::Color3B colorFromString(const std::string& text)
{
    std::vector<std::string> pieces;
    // Malformed text gives black, and so does a well-formed pair.
    if (!splitWithForm(text, pieces) || pieces.size() != 3) return engine::Color3B::BLACK;
    auto channel = [](const std::string& piece) {
        // The fraction is dropped and the value wraps: "12.7" gives 12, "300" gives 44 and "-1"
        // gives 255. A piece that is no number gives 0.
        return static_cast<uint8_t>(static_cast<long>(std::strtod(piece.c_str(), nullptr)) % 256);
    };
    return {channel(pieces[0]), channel(pieces[1]), channel(pieces[2])};
}

int hash(const std::string& text)
{
    int32_t h = 0;
    for (unsigned char byte : text) {
        // Shifted and added as unsigned so that overflow wraps instead of being undefined. "a"
        // hashes to 97, and "ab" to 97 ^ (3104 + 24 + 98) = 3323.
        const uint32_t shifted = static_cast<uint32_t>(h) << 5;
        h = h ^ static_cast<int32_t>(shifted + static_cast<uint32_t>(h >> 2) + byte);
    }
    // -1 is never returned; -4 takes its place.
    return h == -1 ? -4 : h;
}

void string_to_hex(const std::string& text, std::string& out)
{
    static constexpr char kDigits[] = "0123456789ABCDEF";
    out.clear();
    out.reserve(text.size() * 2);
    for (unsigned char byte : text) {
        out.push_back(kDigits[byte >> 4]);
        out.push_back(kDigits[byte & 15]);
    }
}

int byteToInt8(const unsigned char* bytes)
{
    return bytes[0];
}
// Low byte first and without sign: 34 12 in hexadecimal gives 4660, and FF FF gives 65535.
int byteToShort(const unsigned char* bytes)
{
    return bytes[0] | bytes[1] << 8;
}
int byteToInt(const unsigned char* bytes)
{
    // Widened to unsigned first, so that the top byte can reach the sign bit: four FF bytes give
    // -1.
    return static_cast<int>(static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
                            static_cast<uint32_t>(bytes[2]) << 16 |
                            static_cast<uint32_t>(bytes[3]) << 24);
}

// Divides the line from a to b in the ratio k to 1: k = 0 gives a, 1 the middle, and 3 between x =
// 0 and x = 8 gives 6. k must not be -1.
engine::Vec2 posOnLine(const engine::Vec2& a, const engine::Vec2& b, float k)
{
    return {(a.x + k * b.x) / (k + 1), (a.y + k * b.y) / (k + 1)};
}

engine::Rect cutRectByRect(const engine::Rect& r1, const engine::Rect& r2)
{
    const float x = std::max(r1.getMinX(), r2.getMinX());
    const float y = std::max(r1.getMinY(), r2.getMinY());
    // Without an overlap the difference is negative and becomes 0: spans 0 to 10 and 20 to 30 give
    // x = 20 and width 0.
    const float width = std::max(0.0f, std::min(r1.getMaxX(), r2.getMaxX()) - x);
    const float height = std::max(0.0f, std::min(r1.getMaxY(), r2.getMaxY()) - y);
    return {x, y, width, height};
}

double nowTime()
{
    return engine::Clock::unixTime();
}

double nowTimeInMs()
{
    return nowTime() * 1000.0;
}

double clockTick()
{
    // clock() counts processor time, not wall time, and POSIX fixes its unit at a millionth of a
    // second.
    return static_cast<double>(std::clock()) / 1000000.0;
}

} // namespace utils

void replaceAllSubStr(std::string& text, const std::string& what, const std::string& with)
{
    // An empty pattern matches at every position, so the loop would never end.
    if (what.empty()) return;
    // The search resumes behind the inserted text, so replacing "a" with "aa" ends too.
    for (size_t found = text.find(what); found != std::string::npos;
         found = text.find(what, found + with.size())) {
        text.replace(found, what.size(), with);
    }
}
