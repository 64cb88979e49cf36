/*
 * Turns the variant into bytes or JSON and back, over a growing write buffer and a bounds-checked
 * reader. Saving and loading mirror each other: the kind goes first, then a payload whose layout
 * that kind decides, and containers recurse into their elements, so a change to one side needs the
 * same change on the other. Loading trusts no length or count until it has been compared with the
 * bytes that remain. The JSON side builds on the same factories and containers, but it carries
 * fewer distinctions between kinds than the binary form.
 */
#include "core/data/Value.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>

#include <json/writer.h>

#include "core/utils/Text.h"
#include "engine/base/Log.h"

namespace {

// Nesting deeper than this is taken for damage rather than for a file of ours.
constexpr int kMaxDepth = 64;

// Copies the value's bytes as they lie in memory, so the stored byte order is that of the machine.
// Callers name T explicitly to fix the stored width: writeScalar<int32_t> puts down 4 bytes
// whatever the type of the argument.
template <class T>
void writeScalar(CBufferWriter* writer, T value)
{
    writer->write(&value, sizeof value);
}

// Once ok is false it stays false and the reader is no longer touched, so a caller may test it
// after the read. A failed read returns 0.
int32_t readInt32(CBufferReader* reader, bool& ok)
{
    int32_t value = 0;
    ok = ok && reader->read(&value, sizeof value);
    return value;
}

} // namespace

// The size of bytes_ is the room available, while position_ counts the bytes really written; only
// the first position_ bytes are content. Room is added in steps of kGrowth until the new bytes
// fit.
void CBufferWriter::write(const void* source, size_t length)
{
    while (position_ + length > bytes_.size()) bytes_.resize(bytes_.size() + kGrowth);
    if (length > 0) std::memcpy(bytes_.data() + position_, source, length);
    position_ += length;
}

void CBufferWriter::clearData()
{
    bytes_.clear();
    bytes_.shrink_to_fit();
    position_ = 0;
}

// Drops whatever was written before. The room is made in advance, so writes up to capacity bytes
// in total need no growth.
void CBufferWriter::createData(size_t capacity)
{
    clearData();
    bytes_.resize(capacity);
}

// All or nothing: when too few bytes remain, neither the destination nor the position changes.
bool CBufferReader::read(void* destination, size_t length)
{
    if (length > remaining()) return false;
    if (length > 0) std::memcpy(destination, data_ + position_, length);
    position_ += length;
    return true;
}

CValueArray* CValueArray::create()
{
    auto* array = new CValueArray();
    array->autorelease();
    return array;
}

// A null is skipped without leaving a gap, so the stored elements are never null and saving can
// call them unchecked.
void CValueArray::addObject(CValue* value)
{
    if (value) values_.emplace_back(value);
}

CValue* CValueArray::objectAtIndex(size_t index) const
{
    return index < values_.size() ? values_[index].get() : nullptr;
}

CValueDictionary* CValueDictionary::dictionary()
{
    auto* dictionary = new CValueDictionary();
    dictionary->autorelease();
    return dictionary;
}

// Setting null removes the key, which keeps null values out of the entries.
void CValueDictionary::setObject(CValue* value, const std::string& key)
{
    if (!value) {
        removeObjectForKey(key);
        return;
    }
    // A key already present gets the new value in its old place. With a, b, c set in turn, setting
    // a again leaves the order a, b, c.
    for (Entry& entry : entries_) {
        if (entry.first == key) {
            entry.second = value;
            return;
        }
    }
    entries_.emplace_back(key, value);
}

CValue* CValueDictionary::objectForKey(const std::string& key) const
{
    for (const Entry& entry : entries_) {
        if (entry.first == key) return entry.second.get();
    }
    return nullptr;
}

void CValueDictionary::removeObjectForKey(const std::string& key)
{
    std::erase_if(entries_, [&](const Entry& entry) { return entry.first == key; });
}

// The only place where a CValue is constructed. Just the kind is set; the payload fields keep
// their zero or empty defaults until the caller fills the one that belongs to the kind.
CValue* CValue::make(int kind)
{
    auto* value = new CValue();
    value->kind_ = kind;
    value->autorelease();
    return value;
}

CValue* CValue::ValueFromInt(int value)
{
    CValue* result = make(kInt);
    result->integer_ = value;
    return result;
}

CValue* CValue::ValueFromLongLong(long long value)
{
    CValue* result = make(kLongLong);
    result->integer_ = value;
    return result;
}

CValue* CValue::ValueFromFloat(float value)
{
    CValue* result = make(kFloat);
    result->single_ = value;
    return result;
}

CValue* CValue::ValueFromDouble(double value)
{
    CValue* result = make(kDouble);
    result->real_ = value;
    return result;
}

CValue* CValue::ValueFromString(const std::string& value)
{
    CValue* result = make(kString);
    result->string_ = value;
    return result;
}

// The value refers to the given array and does not copy it, so later additions to the array show
// through the value. ValueFromValue gives an independent copy.
CValue* CValue::ValueFromArray(CValueArray* array)
{
    CValue* result = make(kArray);
    result->array_ = array;
    return result;
}

CValue* CValue::ValueFromDictionary(CValueDictionary* dictionary)
{
    CValue* result = make(kDictionary);
    result->dictionary_ = dictionary;
    return result;
}

// Every text becomes a string value, digits included. The entries follow the map's sorted key
// order.
CValue* CValue::ValueFromDictionary(const std::map<std::string, std::string>& entries)
{
    CValueDictionary* dictionary = CValueDictionary::dictionary();
    for (const auto& [key, text] : entries) dictionary->setObject(ValueFromString(text), key);
    return ValueFromDictionary(dictionary);
}

// Never returns null: after damage the caller gets what was read up to that point, and only intact
// tells the difference.
CValue* CValue::ValueFromBuffer(CBufferReader* reader, bool* intact)
{
    CValue* value = make(kNone);
    const bool ok = value->readFromBuffer(reader);
    if (intact) *intact = ok;
    return value;
}

// Copies by writing the value out and reading it back, so the copy shares no array or dictionary
// with the source and holds just what the binary form can carry.
CValue* CValue::ValueFromValue(CValue* value)
{
    if (!value) return nullptr;
    CBufferWriter writer;
    value->saveToBuffer(&writer);
    CBufferReader reader(writer.data(), writer.position());
    return ValueFromBuffer(&reader);
}

CValue* CValue::ValueFromJson(const Json::Value& json)
{
    switch (json.type()) {
    case Json::arrayValue: {
        CValueArray* array = CValueArray::create();
        // A JSON null gives a null pointer, which addObject skips: [1, null, 2] becomes two
        // elements, with 2 at index 1.
        for (const Json::Value& element : json) array->addObject(ValueFromJson(element));
        return ValueFromArray(array);
    }
    case Json::objectValue: {
        CValueDictionary* dictionary = CValueDictionary::dictionary();
        for (const std::string& name : json.getMemberNames()) {
            if (CValue* member = ValueFromJson(json[name])) dictionary->setObject(member, name);
        }
        return ValueFromDictionary(dictionary);
    }
    case Json::stringValue:
        return ValueFromString(json.asString());
    case Json::realValue:
        return ValueFromDouble(json.asDouble());
    case Json::booleanValue:
        // There is no boolean kind, so true and false become 1 and 0 and are written back to JSON
        // as numbers.
        return ValueFromInt(json.asBool() ? 1 : 0);
    case Json::intValue: {
        // 2^31 - 1 itself already counts as a long long; numbers beyond 32 bits keep all their
        // bits.
        const long long number = json.asInt64();
        if (number >= INT_MIN && number < INT_MAX) return ValueFromInt(static_cast<int>(number));
        return ValueFromLongLong(number);
    }
    case Json::uintValue: {
        const unsigned long long number = json.asUInt64();
        if (number < INT_MAX) return ValueFromInt(static_cast<int>(number));
        return ValueFromLongLong(static_cast<long long>(number));
    }
    default:
        return nullptr;
    }
}

// Integers keep their low 32 bits: 4294967301, which is 2^32 + 5, gives 5. Fractions are cut
// toward zero, so 2.9 gives 2 and -2.9 gives -2. A string gives 0 even when it holds digits.
int CValue::toInt() const
{
    switch (kind_) {
    case kInt:
    case kLongLong:
        return static_cast<int>(static_cast<uint32_t>(integer_ & 0xffffffffLL));
    case kFloat:
        return static_cast<int>(single_);
    case kDouble:
        return static_cast<int>(real_);
    default:
        return 0;
    }
}

long long CValue::toLongLong() const
{
    switch (kind_) {
    case kInt:
    case kLongLong:
        return integer_;
    case kFloat:
        return static_cast<long long>(single_);
    case kDouble:
        return static_cast<long long>(real_);
    default:
        return 0;
    }
}

// Going through double costs a float nothing, since every float has an exact double.
float CValue::toFloat() const
{
    return static_cast<float>(toDouble());
}

double CValue::toDouble() const
{
    switch (kind_) {
    case kInt:
    case kLongLong:
        return static_cast<double>(integer_);
    case kFloat:
        return single_;
    case kDouble:
        return real_;
    default:
        return 0;
    }
}

// Fractions are printed with six decimals, so 0.5 gives "0.500000".
std::string CValue::toString() const
{
    switch (kind_) {
    case kInt:
        return utils::stringWithFormat("%d", static_cast<int>(integer_));
    case kFloat:
        return utils::stringWithFormat("%f", static_cast<double>(single_));
    case kDouble:
        return utils::stringWithFormat("%lf", real_);
    case kLongLong:
        return utils::stringWithFormat("%lld", integer_);
    case kString:
        return string_;
    default:
        return "";
    }
}

// The pointer is null for any other kind, and also for an array value made from a null array.
CValueArray* CValue::toArray() const
{
    return kind_ == kArray ? array_.get() : nullptr;
}

CValueDictionary* CValue::toDictionary() const
{
    return kind_ == kDictionary ? dictionary_.get() : nullptr;
}

// An int of 5 takes 8 bytes, 4 for the kind and 4 for the number; the string "ab" takes 10, for
// kind, length and two characters. kNone is its kind alone.
void CValue::saveToBuffer(CBufferWriter* writer) const
{
    writeScalar<int32_t>(writer, kind_);
    switch (kind_) {
    case kInt:
        writeScalar<int32_t>(writer, static_cast<int32_t>(integer_));
        break;
    case kFloat:
        writeScalar<float>(writer, single_);
        break;
    case kDouble:
        writeScalar<double>(writer, real_);
        break;
    case kLongLong:
        writeScalar<int64_t>(writer, integer_);
        break;
    case kString:
        writeScalar<int32_t>(writer, static_cast<int32_t>(string_.size()));
        writer->write(string_.data(), string_.size());
        break;
    case kArray: {
        // A missing array is written as an empty one, and the zero count keeps the loop below from
        // touching it.
        const int32_t count = array_ ? static_cast<int32_t>(array_->count()) : 0;
        writeScalar<int32_t>(writer, count);
        for (int32_t i = 0; i < count; ++i) array_->objectAtIndex(i)->saveToBuffer(writer);
        break;
    }
    case kDictionary: {
        // A key the reader would refuse would make the whole form unreadable: such an entry is
        // left out instead.
        auto fits = [](const CValueDictionary::Entry& entry) {
            return entry.first.size() <= static_cast<size_t>(kMaxKeyLength);
        };
        const auto& entries =
            dictionary_ ? dictionary_->entries() : std::vector<CValueDictionary::Entry>{};
        // The count precedes the entries, so it must be known before the loop and must match what
        // the loop writes. Of three entries with one 300-byte key, the count is 2; the test in the
        // loop has to stay the same as fits.
        const auto count = std::count_if(entries.begin(), entries.end(), fits);
        writeScalar<int32_t>(writer, static_cast<int32_t>(count));
        for (const auto& [key, value] : entries) {
            if (key.size() > static_cast<size_t>(kMaxKeyLength)) {
                engine::log("[CValue] a key of %zu bytes is not stored", key.size());
                continue;
            }
            writeScalar<int32_t>(writer, static_cast<int32_t>(key.size()));
            writer->write(key.data(), key.size());
            value->saveToBuffer(writer);
        }
        break;
    }
    default:
        break;
    }
}

// Replaces the kind and that kind's payload field; other fields keep what they held. With fewer
// than 4 bytes left the kind becomes kNone and the result is false.
bool CValue::readFromBuffer(CBufferReader* reader)
{
    bool ok = true;
    kind_ = readInt32(reader, ok);
    return ok && readPayload(reader, 0);
}

// Expects kind_ to be set already. depth is the number of containers around this value; containers
// are refused from depth 64 on, which bounds the recursion, while scalars at that depth still
// load. After a false result the reader may stand in the middle of a value.
bool CValue::readPayload(CBufferReader* reader, int depth)
{
    bool ok = true;
    switch (kind_) {
    case kInt:
        integer_ = readInt32(reader, ok);
        return ok;
    case kFloat:
        return reader->read(&single_, sizeof single_);
    case kDouble:
        return reader->read(&real_, sizeof real_);
    case kLongLong: {
        int64_t number = 0;
        ok = reader->read(&number, sizeof number);
        integer_ = number;
        return ok;
    }
    case kString: {
        const int32_t length = readInt32(reader, ok);
        // The length is checked before the resize, so a damaged one cannot ask for a huge
        // allocation.
        if (!ok || length < 0 || static_cast<size_t>(length) > reader->remaining()) return false;
        string_.resize(length);
        return reader->read(string_.data(), length);
    }
    case kArray: {
        // Every element takes at least its 4-byte kind, which bounds an honest count.
        const int32_t count = readInt32(reader, ok);
        if (!ok || count < 0 || static_cast<size_t>(count) > reader->remaining() / 4 ||
            depth >= kMaxDepth) {
            return false;
        }
        array_ = CValueArray::create();
        for (int32_t i = 0; i < count; ++i) {
            CValue* element = make(kNone);
            element->kind_ = readInt32(reader, ok);
            // Elements read before the damage stay in the array; the one that failed is not added.
            if (!ok || !element->readPayload(reader, depth + 1)) return false;
            array_->addObject(element);
        }
        return true;
    }
    case kDictionary: {
        const int32_t count = readInt32(reader, ok);
        // An entry takes at least 8 bytes, 4 for the key's length and 4 for the value's kind. With
        // 80 bytes left, a count above 10 is refused.
        if (!ok || count < 0 || static_cast<size_t>(count) > reader->remaining() / 8 ||
            depth >= kMaxDepth) {
            return false;
        }
        dictionary_ = CValueDictionary::dictionary();
        for (int32_t i = 0; i < count; ++i) {
            const int32_t length = readInt32(reader, ok);
            if (!ok || length < 0 || length > kMaxKeyLength ||
                static_cast<size_t>(length) > reader->remaining()) {
                return false;
            }
            std::string key(length, '\0');
            // This read cannot fall short, because the length was compared with the remaining
            // bytes just above.
            reader->read(key.data(), length);
            CValue* value = make(kNone);
            value->kind_ = readInt32(reader, ok);
            if (!ok || !value->readPayload(reader, depth + 1)) return false;
            // If the bytes repeat a key, the later value replaces the earlier one, so the
            // dictionary may end up with fewer entries than count.
            dictionary_->setObject(value, key);
        }
        return true;
    }
    // kNone has no payload, so nothing is read; a kind number not listed above is handled the same
    // way.
    default:
        return true;
    }
}

// Some kinds change on a round trip through JSON: a float is written as a real and comes back as a
// double, and kNone becomes a JSON null, which ValueFromJson drops from containers.
Json::Value CValue::jsonRepresentation() const
{
    switch (kind_) {
    case kInt:
        return Json::Value(static_cast<int>(integer_));
    case kFloat:
        return Json::Value(static_cast<double>(single_));
    case kDouble:
        return Json::Value(real_);
    case kString:
        return Json::Value(string_);
    case kLongLong:
        return Json::Value(static_cast<Json::Int64>(integer_));
    case kArray: {
        Json::Value array(Json::arrayValue);
        if (array_) {
            for (const auto& element : array_->values())
                array.append(element->jsonRepresentation());
        }
        return array;
    }
    case kDictionary: {
        Json::Value object(Json::objectValue);
        if (dictionary_) {
            for (const auto& [key, value] : dictionary_->entries()) {
                // Json::Value orders members by name, so the order in which the keys were set is
                // not kept.
                object[key] = value->jsonRepresentation();
            }
        }
        return object;
    }
    default:
        return Json::Value();
    }
}

std::string CValue::stringJsonRepresentation() const
{
    Json::StreamWriterBuilder builder;
    // An empty indentation puts the whole text on one line.
    builder["indentation"] = "";
    return Json::writeString(builder, jsonRepresentation()) + "\n";
}

std::string CValue::stringStyledJsonRepresentation() const
{
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "   ";
    return Json::writeString(builder, jsonRepresentation());
}
