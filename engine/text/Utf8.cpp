#include "engine/text/Utf8.h"

namespace engine {

namespace {

// Bytes that follow a lead byte, or -1 for a byte that cannot start a sequence.
int continuationCount(unsigned char lead)
{
    if (lead < 0x80) return 0;
    if (lead >= 0xC2 && lead < 0xE0) return 1;
    if (lead >= 0xE0 && lead < 0xF0) return 2;
    if (lead >= 0xF0 && lead < 0xF5) return 3;
    return -1;
}

} // namespace

std::u32string decodeUtf8(std::string_view text)
{
    constexpr char32_t kReplacement = 0xFFFD;
    static constexpr char32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
    std::u32string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        auto lead = static_cast<unsigned char>(text[i]);
        int extra = continuationCount(lead);
        if (extra < 0) {
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        char32_t codepoint = extra == 0 ? lead : lead & (0x3F >> extra);
        size_t next = i + 1;
        bool complete = true;
        for (int k = 0; k < extra; ++k, ++next) {
            if (next >= text.size() || (static_cast<unsigned char>(text[next]) & 0xC0) != 0x80) {
                complete = false;
                break;
            }
            codepoint = (codepoint << 6) | (static_cast<unsigned char>(text[next]) & 0x3F);
        }
        // A broken sequence resumes at the first byte that did not fit.
        bool valid = complete && codepoint >= kSmallest[extra] && codepoint <= 0x10FFFF &&
                     !(codepoint >= 0xD800 && codepoint <= 0xDFFF);
        out.push_back(valid ? codepoint : kReplacement);
        i = next;
    }
    return out;
}

} // namespace engine
