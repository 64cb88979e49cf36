/*
 * Checks the value type's binary form, its reading of damaged data, and its conversions to and
 * from JSON and plain types. A value is written to a buffer and either compared byte by byte or
 * read back, with a flag that tells whether the whole input could be read. Damaged input still
 * yields what was read before the damage, so callers need the flag to tell a partial result from a
 * full one.
 */
#include "core/data/Value.h"

#include <climits>
#include <cstring>

#include <gtest/gtest.h>

namespace {

std::vector<unsigned char> bytesOf(CValue* value)
{
    CBufferWriter writer;
    value->saveToBuffer(&writer);
    return {writer.data(), writer.data() + writer.position()};
}

} // namespace

TEST(CValue, BinaryFormIsLittleEndianAndDeepCopiesKeepKeyOrder)
{
    CValueDictionary* one = CValueDictionary::dictionary();
    one->setObject(CValue::ValueFromInt(5), "a");
    // Kind 6 for the dictionary, count 1, key length 1, the key itself, then kind 1 for an int and
    // its value 5. Each number takes four bytes, lowest first, and nothing pads the key.
    const std::vector<unsigned char> expected = {6, 0,   0, 0, 1, 0, 0, 0, 1, 0, 0,
                                                 0, 'a', 1, 0, 0, 0, 5, 0, 0, 0};
    EXPECT_EQ(bytesOf(CValue::ValueFromDictionary(one)), expected);

    CValueArray* pair = CValueArray::create();
    pair->addObject(CValue::ValueFromString("left"));
    pair->addObject(CValue::ValueFromString("right"));
    CValueDictionary* nested = CValueDictionary::dictionary();
    // The keys go in out of alphabetical order, so a sorted container would fail the checks on the
    // copy. 1 << 40 needs more than 32 bits, so a narrowing copy would show too.
    nested->setObject(CValue::ValueFromLongLong(1LL << 40), "zeta");
    nested->setObject(CValue::ValueFromArray(pair), "alpha");
    nested->setObject(CValue::ValueFromDouble(2.5), "mid");
    CValue* original = CValue::ValueFromDictionary(nested);
    CValue* copy = CValue::ValueFromValue(original);

    ASSERT_NE(copy->toDictionary(), nested);
    const auto& entries = copy->toDictionary()->entries();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].first, "zeta");
    EXPECT_EQ(entries[1].first, "alpha");
    EXPECT_EQ(entries[0].second->toLongLong(), 1LL << 40);
    EXPECT_EQ(entries[1].second->toArray()->objectAtIndex(1)->toString(), "right");
    EXPECT_EQ(bytesOf(copy), bytesOf(original));

    // A key the reader would refuse is left out, so that the rest still reads back.
    nested->setObject(CValue::ValueFromInt(1), std::string(300, 'k'));
    // The written count must leave the 300-character key out as well: a count of 4 with three
    // entries behind it would make the reader report damage.
    bool intact = false;
    const std::vector<unsigned char> bytes = bytesOf(original);
    CBufferReader reader(bytes.data(), bytes.size());
    CValue* back = CValue::ValueFromBuffer(&reader, &intact);
    EXPECT_TRUE(intact);
    EXPECT_EQ(back->toDictionary()->count(), 3u);
}

TEST(CValue, DamagedBinaryFormIsReportedAndNeverReadPastItsEnd)
{
    CValueDictionary* dictionary = CValueDictionary::dictionary();
    dictionary->setObject(CValue::ValueFromString("hello"), "k");
    std::vector<unsigned char> bytes = bytesOf(CValue::ValueFromDictionary(dictionary));

    // Cut in the middle of the string: what was not read stays empty.
    CBufferReader cut(bytes.data(), bytes.size() - 2);
    // Starts as true, so that the false below has to come from the reader.
    bool intact = true;
    CValue* partial = CValue::ValueFromBuffer(&cut, &intact);
    EXPECT_FALSE(intact);
    EXPECT_LE(cut.position(), bytes.size() - 2);
    EXPECT_EQ(partial->getType(), CValue::kDictionary);

    CValue* number = CValue::ValueFromInt(0);
    // Kind 1 with two of the four value bytes. The kind is consumed, so the position is 4, but the
    // incomplete number is not, and the value keeps its 0.
    const unsigned char shortInt[] = {1, 0, 0, 0, 7, 0};
    CBufferReader reader(shortInt, sizeof shortInt);
    EXPECT_FALSE(number->readFromBuffer(&reader));
    EXPECT_EQ(number->toInt(), 0);
    EXPECT_EQ(reader.position(), 4u);

    struct Case
    {
        const char* what;
        std::vector<unsigned char> bytes;
    };
    // The length bytes 0, 1, 0, 0 are 256, one above the limit. The whole key and a value kind
    // follow, so the entry is not refused for being cut short.
    std::vector<unsigned char> longKey = {6, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0};
    longKey.insert(longKey.end(), 256, 'k');
    longKey.insert(longKey.end(), {0, 0, 0, 0});
    // The second count, 0, 0, 0, 1, is 16777216 in little-endian order, with no data behind it.
    const Case damaged[] = {
        {"negative count", {5, 0, 0, 0, 0xff, 0xff, 0xff, 0xff}},
        {"count beyond the data", {5, 0, 0, 0, 0, 0, 0, 1}},
        {"string longer than the data", {4, 0, 0, 0, 9, 0, 0, 0, 'a'}},
        {"key above 255 bytes", longKey},
    };
    for (const Case& c : damaged) {
        CBufferReader in(c.bytes.data(), c.bytes.size());
        CValue::ValueFromBuffer(&in, &intact);
        EXPECT_FALSE(intact) << c.what;
    }
}

TEST(CValue, JsonNumbersKeepEveryBitAndConversionsFollowTheKind)
{
    struct Case
    {
        Json::Value json;
        int kind;
        long long value;
    };
    // The int kind ends one below INT_MAX: INT_MAX itself already becomes a long long, while
    // INT_MIN stays an int. Booleans turn into the ints 1 and 0.
    const Case cases[] = {
        {Json::Value(INT_MAX - 1), CValue::kInt, INT_MAX - 1},
        {Json::Value(INT_MAX), CValue::kLongLong, INT_MAX},
        {Json::Value(Json::Int64(3000000000LL)), CValue::kLongLong, 3000000000LL},
        {Json::Value(Json::UInt64(4294967294ULL)), CValue::kLongLong, 4294967294LL},
        {Json::Value(INT_MIN), CValue::kInt, INT_MIN},
        {Json::Value(Json::Int64(-3000000000LL)), CValue::kLongLong, -3000000000LL},
        {Json::Value(true), CValue::kInt, 1},
    };
    for (const Case& c : cases) {
        CValue* value = CValue::ValueFromJson(c.json);
        ASSERT_NE(value, nullptr);
        EXPECT_EQ(value->getType(), c.kind) << c.value;
        EXPECT_EQ(value->toLongLong(), c.value);
        EXPECT_EQ(CValue::ValueFromJson(value->jsonRepresentation())->toLongLong(), c.value);
    }
    // A JSON null gives no value at all, so callers must check the pointer. Inside objects and
    // arrays such entries are dropped, which leaves one key and one list element below.
    EXPECT_EQ(CValue::ValueFromJson(Json::Value()), nullptr);

    Json::Value object;
    object["gone"] = Json::Value();
    object["list"].append(1.5);
    object["list"].append(Json::Value());
    CValue* value = CValue::ValueFromJson(object);
    EXPECT_EQ(value->toDictionary()->count(), 1u);
    EXPECT_EQ(value->toDictionary()->objectForKey("list")->toArray()->count(), 1u);
    EXPECT_EQ(value->stringJsonRepresentation(), "{\"list\":[1.5]}\n");

    // Narrowing keeps the low 32 bits, so 2^32 + 5 gives 5. Doubles are cut toward zero, and
    // strings are not parsed, so "12" gives 0.
    EXPECT_EQ(CValue::ValueFromLongLong((1LL << 32) + 5)->toInt(), 5);
    EXPECT_EQ(CValue::ValueFromDouble(-2.9)->toInt(), -2);
    EXPECT_EQ(CValue::ValueFromString("12")->toInt(), 0);
    // The value is a dictionary: asked for another kind, it answers with null or an empty string
    // rather than failing.
    EXPECT_EQ(value->toArray(), nullptr);
    EXPECT_EQ(value->toString(), "");
    EXPECT_EQ(CValue::ValueFromInt(-4)->toString(), "-4");
    EXPECT_EQ(CValue::ValueFromFloat(0.5f)->toString(), "0.500000");
}
