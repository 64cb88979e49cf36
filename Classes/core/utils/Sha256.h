#pragma once

#include <string>
#include <string_view>

// The lower-case hexadecimal SHA-256 of a text: request signatures, the database key, cache names.
std::string toSHA256(std::string_view text);
