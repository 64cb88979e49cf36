#pragma once

#include <string>
#include <string_view>

namespace engine {

// Decodes base64 (standard alphabet; white space, line breaks and missing padding are allowed, as
// editors write them). False on any other character.
bool base64Decode(std::string_view text, std::string& out);

// Inflates zlib- or gzip-wrapped deflate data, telling the two apart by their header. False when
// the data is neither or is cut short. Tile maps and particle files embed their data so.
bool inflate(std::string_view compressed, std::string& out);

} // namespace engine
