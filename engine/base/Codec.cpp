/*
 * Turns base64 text into bytes and unpacks deflate data, each in one pass over the input. Both
 * functions clear the output first and append as they go, so the input must not be a view of the
 * output string, and after a false return the output may hold a partial result.
 */
#include "engine/base/Codec.h"

#include <array>
#include <cstdint>

#include <zlib.h>

namespace engine {

namespace {

// Maps each byte to its six-bit value, or to -1 outside the alphabet. The index is cast to
// unsigned char because a plain char may be negative.
constexpr std::array<int8_t, 256> makeDecodeTable()
{
    std::array<int8_t, 256> table{};
    table.fill(-1);
    constexpr std::string_view alphabet =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    for (size_t i = 0; i < alphabet.size(); ++i) {
        table[static_cast<unsigned char>(alphabet[i])] = static_cast<int8_t>(i);
    }
    return table;
}

constexpr auto kDecode = makeDecodeTable();

} // namespace

bool base64Decode(std::string_view text, std::string& out)
{
    out.clear();
    out.reserve(text.size() * 3 / 4);
    uint32_t bits = 0;
    int count = 0;
    bool padding = false;
    for (char c : text) {
        if (c == ' ' || c == '\n' || c == '\r' || c == '\t') continue;
        if (c == '=') {
            padding = true;
            continue;
        }
        int8_t value = kDecode[static_cast<unsigned char>(c)];
        if (value < 0 || padding) return false; // nothing may follow the padding
        // Four characters gather 24 bits, written out as three bytes: "TWFu" is 19, 22, 5, 46 and
        // gives "Man".
        bits = (bits << 6) | static_cast<uint32_t>(value);
        if (++count == 4) {
            out.push_back(static_cast<char>(bits >> 16));
            out.push_back(static_cast<char>(bits >> 8));
            out.push_back(static_cast<char>(bits));
            bits = 0;
            count = 0;
        }
    }
    if (count == 1) return false; // six bits make no byte
    // Two characters hold 12 bits, of which the lowest 4 are filler: "TQ" is 19 and 16, so 1232 >>
    // 4 = 77, which is "M". Three hold 18 bits, with 2 of filler.
    if (count == 2) out.push_back(static_cast<char>(bits >> 4));
    if (count == 3) {
        out.push_back(static_cast<char>(bits >> 10));
        out.push_back(static_cast<char>(bits >> 2));
    }
    return true;
}

bool inflate(std::string_view compressed, std::string& out)
{
    out.clear();
    z_stream stream{};
    // 15 window bits, plus 32: accept a zlib or a gzip header.
    if (inflateInit2(&stream, 15 + 32) != Z_OK) return false;
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressed.data()));
    stream.avail_in = static_cast<uInt>(compressed.size());
    char buffer[16384];
    int status = Z_OK;
    while (status == Z_OK) {
        stream.next_out = reinterpret_cast<Bytef*>(buffer);
        stream.avail_out = sizeof(buffer);
        // The leading :: picks zlib's function; without it the name would mean this one.
        status = ::inflate(&stream, Z_NO_FLUSH);
        if (status != Z_OK && status != Z_STREAM_END) break;
        out.append(buffer, sizeof(buffer) - stream.avail_out);
        // Input used up with room left in the buffer means nothing more can come. With a full
        // buffer, output may still be pending, so the loop goes round again.
        if (status == Z_OK && stream.avail_in == 0 && stream.avail_out != 0) {
            status = Z_DATA_ERROR; // input ended before the stream did
        }
    }
    inflateEnd(&stream);
    return status == Z_STREAM_END;
}

} // namespace engine
