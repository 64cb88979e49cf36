/*
 * Implements a property-list value as a type tag with storage for each kind, and an ordered
 * dictionary as a vector of entries plus an index from key to position. A container pointer is set
 * exactly when type_ names that kind; constructors, moves and the non-const accessors keep this
 * true. Scalars stay text and are parsed again at each read. Reading a value as another kind
 * yields 0, false or a shared empty object.
 */
#include "engine/base/Value.h"

#include <cctype>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace engine {

namespace {

// Built on first use, so it is ready even for code that runs during static initialisation.
const std::string& emptyString()
{
    static const std::string empty;
    return empty;
}

const ValueVector& emptyVector()
{
    static const ValueVector empty;
    return empty;
}

const ValueMap& emptyMap()
{
    static const ValueMap empty;
    return empty;
}

// The leading number of a text, the way the game's tables expect it: blanks skipped, an optional
// sign, then as many digits (and for reals a fraction and exponent) as there are; nothing usable
// gives 0. Out-of-range integers saturate.
std::string_view numberStart(const std::string& text, bool& negative)
{
    size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    // from_chars accepts neither leading blanks nor a plus sign, so they are gone by here. The
    // view points into text, which must outlive it.
    return std::string_view(text).substr(i);
}

long long parseInteger(const std::string& text)
{
    bool negative = false;
    std::string_view digits = numberStart(text, negative);
    unsigned long long magnitude = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), magnitude);
    if (end == digits.data()) return 0;
    // On overflow from_chars does not set magnitude, hence the test of error. A magnitude of
    // 9223372036854775808 fits the unsigned type only; with a minus sign it is exactly LLONG_MIN.
    if (error == std::errc::result_out_of_range ||
        magnitude > static_cast<unsigned long long>(LLONG_MAX))
        return negative ? LLONG_MIN : LLONG_MAX;
    return negative ? -static_cast<long long>(magnitude) : static_cast<long long>(magnitude);
}

double parseReal(const std::string& text)
{
    bool negative = false;
    std::string_view digits = numberStart(text, negative);
    double value = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (end == digits.data()) return 0;
    // A number too large for a double saturates and one too small is 0, rather than an infinity
    // or a NaN that would poison the arithmetic of whoever reads it.
    if (error == std::errc::result_out_of_range)
        value = std::strtod(std::string(digits.data(), end).c_str(), nullptr);
    // from_chars also reads the words nan and inf. Out of range it gives no value, so strtod tells
    // the cases apart: 1e400 becomes infinite and then the largest double, 1e-400 becomes 0.
    if (std::isnan(value)) return 0;
    if (std::isinf(value)) value = std::numeric_limits<double>::max();
    return negative ? -value : value;
}

} // namespace

const Value Value::Null;

// Appends a null value when the key is new. The reference points into entries_ and is good only
// until the next insertion or erase.
Value& ValueMap::operator[](const std::string& key)
{
    if (auto it = index_.find(key); it != index_.end()) return entries_[it->second].second;
    // The size before the append is the new entry's position, so the index is filled first.
    index_.emplace(key, entries_.size());
    entries_.emplace_back(key, Value());
    return entries_.back().second;
}

const Value* ValueMap::find(const std::string& key) const
{
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : &entries_[it->second].second;
}

Value* ValueMap::find(const std::string& key)
{
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : &entries_[it->second].second;
}

bool ValueMap::erase(const std::string& key)
{
    auto it = index_.find(key);
    if (it == index_.end()) return false;
    const size_t position = it->second;
    index_.erase(it);
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(position));
    // Entries behind the gap moved down by one: after erasing a from a, b, c, the slots of b and c
    // go from 1 and 2 to 0 and 1.
    for (auto& [name, slot] : index_)
        if (slot > position) --slot;
    return true;
}

Value::Value(std::string text) : type_(Type::kString), text_(std::move(text)) {}

// A null pointer gives an empty string value, for which isNull() is false.
Value::Value(const char* text) : type_(Type::kString), text_(text ? text : "") {}

Value::Value(ValueVector vector)
    : type_(Type::kVector),
      vector_(std::make_unique<ValueVector>(std::move(vector)))
{}

Value::Value(ValueMap map) : type_(Type::kMap), map_(std::make_unique<ValueMap>(std::move(map))) {}

Value::Value(const Value& other) : type_(other.type_), text_(other.text_)
{
    if (other.vector_) vector_ = std::make_unique<ValueVector>(*other.vector_);
    if (other.map_) map_ = std::make_unique<ValueMap>(*other.map_);
}

Value::Value(Value&& other) noexcept
    : type_(std::exchange(other.type_, Type::kNone)),
      text_(std::move(other.text_)),
      vector_(std::move(other.vector_)),
      map_(std::move(other.map_))
{
    // A moved-from std::string has unspecified content, so it is emptied explicitly.
    other.text_.clear();
}

// Handles v = std::move(v.asVector()[0]): old takes over the vector that holds other, so other is
// still alive while its parts are moved out.
Value& Value::operator=(Value&& other) noexcept
{
    if (this != &other) {
        // Keep our old contents alive until the move is done: other may live inside them.
        Value old(std::move(*this));
        type_ = std::exchange(other.type_, Type::kNone);
        text_ = std::move(other.text_);
        other.text_.clear();
        vector_ = std::move(other.vector_);
        map_ = std::move(other.map_);
    }
    return *this;
}

Value& Value::operator=(const Value& other)
{
    // Copy first: other may be a value held inside this one.
    if (this != &other) *this = Value(other);
    return *this;
}

Value::~Value() = default;

const std::string& Value::asString() const
{
    return type_ == Type::kString ? text_ : emptyString();
}

// Clamps to the int range instead of wrapping: the text 3000000000 gives 2147483647.
int Value::asInt() const
{
    const long long value = asInt64();
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

long long Value::asInt64() const
{
    return type_ == Type::kString ? parseInteger(text_) : 0;
}

double Value::asDouble() const
{
    return type_ == Type::kString ? parseReal(text_) : 0;
}

bool Value::asBool() const
{
    if (type_ != Type::kString) return false;
    bool negative = false;
    // The words count only in lower case and at the start. Otherwise a nonzero number is true: 0.5
    // is, although asInt() gives 0 for it.
    std::string_view word = numberStart(text_, negative);
    if (word.starts_with("true") || word.starts_with("yes")) return true;
    return asDouble() != 0;
}

const ValueVector& Value::asVector() const
{
    return vector_ ? *vector_ : emptyVector();
}

const ValueMap& Value::asMap() const
{
    return map_ ? *map_ : emptyMap();
}

ValueVector& Value::asVector()
{
    // Content of another kind is discarded here, a string included.
    if (type_ != Type::kVector) *this = Value(ValueVector{});
    return *vector_;
}

ValueMap& Value::asMap()
{
    if (type_ != Type::kMap) *this = Value(ValueMap{});
    return *map_;
}

} // namespace engine
