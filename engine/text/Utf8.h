#pragma once

#include <string>
#include <string_view>

namespace engine {

// Decodes UTF-8 text into code points. Malformed or truncated sequences, overlong forms and
// surrogates each become U+FFFD, so that game texts of any origin can be laid out.
std::u32string decodeUtf8(std::string_view text);

} // namespace engine
