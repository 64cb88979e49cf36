#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include <json/value.h>

#include "core/data/Buffer.h"
#include "engine/base/Object.h"

// Things that can describe themselves in a log.
class ILogable
{
public:
    virtual ~ILogable() = default;
    virtual void log() = 0;
};

class CValue;

// An ordered list of values.
class CValueArray : public engine::Object
{
public:
    static CValueArray* create();

    void addObject(CValue* value);
    size_t count() const { return values_.size(); }
    CValue* objectAtIndex(size_t index) const;
    const std::vector<engine::Ref<CValue>>& values() const { return values_; }

private:
    CValueArray() = default;
    std::vector<engine::Ref<CValue>> values_;
};

// Values keyed by strings, iterated in the order the keys were first set.
class CValueDictionary : public engine::Object
{
public:
    using Entry = std::pair<std::string, engine::Ref<CValue>>;

    static CValueDictionary* dictionary();

    void setObject(CValue* value, const std::string& key);
    CValue* objectForKey(const std::string& key) const;
    void removeObjectForKey(const std::string& key);
    size_t count() const { return entries_.size(); }
    const std::vector<Entry>& entries() const { return entries_; }

protected:
    CValueDictionary() = default;

private:
    std::vector<Entry> entries_;
};

// The game's variant: nothing, a number of one of four kinds, a string, an array or a dictionary
// of values. It is what the key-value files hold and what the platform bridges exchange, with a
// compact binary form and a JSON form.
//
// The binary form is little-endian: the kind as 32 bits, then the payload; a string is its byte
// length and its bytes, an array its count and its elements, a dictionary its count and, per
// entry, the key's length and bytes and the value.
class CValue : public engine::Object, public ILogable
{
public:
    enum Kind : int {
        kNone = 0,
        kInt = 1,
        kFloat = 2,
        kDouble = 3,
        kString = 4,
        kArray = 5,
        kDictionary = 6,
        kLongLong = 7,
    };

    // Keys of a dictionary are limited to this many bytes.
    static constexpr int kMaxKeyLength = 255;

    // Each factory hands back a new autoreleased value.
    static CValue* ValueFromInt(int value);
    static CValue* ValueFromLongLong(long long value);
    static CValue* ValueFromFloat(float value);
    static CValue* ValueFromDouble(double value);
    static CValue* ValueFromString(const std::string& value);
    static CValue* ValueFromArray(CValueArray* array);
    static CValue* ValueFromDictionary(CValueDictionary* dictionary);
    static CValue* ValueFromDictionary(const std::map<std::string, std::string>& entries);
    // One value in the binary form. When the bytes end early or hold an impossible length, the
    // fields not read stay 0 and intact, when given, is set false.
    static CValue* ValueFromBuffer(CBufferReader* reader, bool* intact = nullptr);
    // A deep copy.
    static CValue* ValueFromValue(CValue* value);
    // Null for a JSON null.
    static CValue* ValueFromJson(const Json::Value& json);

    void log() override {}

    int getType() const { return kind_; }
    int toInt() const;
    long long toLongLong() const;
    float toFloat() const;
    double toDouble() const;
    // The number as text ("%d", "%f", "%lf", "%lld"), the string itself, or "" for other kinds.
    std::string toString() const;
    CValueArray* toArray() const;
    CValueDictionary* toDictionary() const;

    void saveToBuffer(CBufferWriter* writer) const;
    // False when the bytes end early or are damaged.
    bool readFromBuffer(CBufferReader* reader);

    Json::Value jsonRepresentation() const;
    // Compact text, ending with a newline.
    std::string stringJsonRepresentation() const;
    std::string stringStyledJsonRepresentation() const;

private:
    CValue() = default;
    static CValue* make(int kind);
    bool readPayload(CBufferReader* reader, int depth);

    int kind_ = kNone;
    long long integer_ = 0;
    double real_ = 0;
    float single_ = 0;
    std::string string_;
    engine::Ref<CValueArray> array_;
    engine::Ref<CValueDictionary> dictionary_;
};
