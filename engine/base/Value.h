#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class Value;
using ValueVector = std::vector<Value>;

// A dictionary that keeps its keys in insertion order (property lists are read in file order).
class ValueMap
{
public:
    using Entry = std::pair<std::string, Value>;

    Value& operator[](const std::string& key);
    const Value* find(const std::string& key) const;
    Value* find(const std::string& key);
    bool contains(const std::string& key) const { return find(key) != nullptr; }
    bool erase(const std::string& key);
    // These are defined below Value, which they need whole.
    size_t size() const;
    bool empty() const;
    std::vector<Entry>::const_iterator begin() const;
    std::vector<Entry>::const_iterator end() const;

private:
    std::vector<Entry> entries_;
    std::map<std::string, size_t, std::less<>> index_;
};

// A property-list value: nothing, a string, an array or a dictionary. Every scalar of a property
// list (integers, reals, booleans, dates) is read as its text; asInt and asDouble parse leniently
// (the leading number, 0 for junk) and a boolean reads as "1" or "0".
class Value
{
public:
    enum class Type { kNone, kString, kVector, kMap };

    Value() = default;
    Value(std::string text);
    Value(const char* text);
    Value(ValueVector vector);
    Value(ValueMap map);
    Value(const Value& other);
    // A moved-from value is null, and safe to use again.
    Value(Value&& other) noexcept;
    Value& operator=(const Value& other);
    Value& operator=(Value&& other) noexcept;
    ~Value();

    Type getType() const { return type_; }
    bool isNull() const { return type_ == Type::kNone; }
    bool isString() const { return type_ == Type::kString; }
    bool isVector() const { return type_ == Type::kVector; }
    bool isMap() const { return type_ == Type::kMap; }

    // Text of a string value, "" for anything else.
    const std::string& asString() const;
    int asInt() const;
    long long asInt64() const;
    double asDouble() const;
    float asFloat() const { return static_cast<float>(asDouble()); }
    bool asBool() const;

    // Empty shared containers when the value is of another kind.
    const ValueVector& asVector() const;
    const ValueMap& asMap() const;
    // Turns the value into a container of that kind if it is not one yet.
    ValueVector& asVector();
    ValueMap& asMap();

    static const Value Null;

private:
    Type type_ = Type::kNone;
    std::string text_;
    std::unique_ptr<ValueVector> vector_;
    std::unique_ptr<ValueMap> map_;
};

inline size_t ValueMap::size() const
{
    return entries_.size();
}
inline bool ValueMap::empty() const
{
    return entries_.empty();
}
inline std::vector<ValueMap::Entry>::const_iterator ValueMap::begin() const
{
    return entries_.begin();
}
inline std::vector<ValueMap::Entry>::const_iterator ValueMap::end() const
{
    return entries_.end();
}

} // namespace engine
