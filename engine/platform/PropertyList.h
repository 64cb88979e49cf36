#pragma once

#include <string>
#include <string_view>

#include "engine/base/Value.h"

namespace engine {

// XML property lists, the format of the game's tables, sheets and settings. The root is a
// dictionary or an array. Every scalar comes back as a string: <integer>, <real> and <date> as the
// text they hold, <true/> and <false/> as "1" and "0", and <data> as its base64 text without the
// line breaks. Entities and UTF-8 (or UTF-16 with a byte-order mark) are decoded.
//
// Reading makes no counted objects, so a worker thread may read property lists freely.

// The root value, or null when the text is not a property list; error (when given) then says why.
Value readPropertyList(std::string_view xml, std::string* error = nullptr);

// A dictionary or array as an XML property list; scalars are written as <string>.
std::string writePropertyList(const Value& root);

} // namespace engine
