/*
 * Checks the block cipher against published vectors and its own inverse, then the encrypted
 * settings file built on it. OpenSSL serves as an independent reader of that file, so a mistake
 * made alike in saving and loading would still show. The storage tests work on real files in a
 * scoped folder, and damage or block them by hand to see which copy is loaded.
 */
#include "core/data/DataStorage.h"

#include <filesystem>

#include <gtest/gtest.h>
#include <openssl/evp.h>

#include "core/data/Rijndael.h"
#include "support/common/DataFolder.h"

namespace {

const std::string kKey = "settings-key-of-the-test";
const std::string kFile = "settings_social.data";

std::string hexOf(const std::string& bytes)
{
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (unsigned char byte : bytes) {
        out += digits[byte >> 4];
        out += digits[byte & 15];
    }
    return out;
}

// Takes two digits at a time, so the text needs an even length; std::stoi throws when a pair does
// not start with a hex digit.
std::string fromHex(const std::string& hex)
{
    std::string out;
    for (size_t i = 0; i < hex.size(); i += 2) {
        out.push_back(static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    }
    return out;
}

// AES-128-ECB without padding, as OpenSSL computes it.
std::string opensslDecrypt(const std::string& key16, const std::string& data)
{
    EVP_CIPHER_CTX* context = EVP_CIPHER_CTX_new();
    EVP_DecryptInit_ex(context, EVP_aes_128_ecb(), nullptr,
                       reinterpret_cast<const unsigned char*>(key16.data()), nullptr);
    // With padding on, OpenSSL would hold back the last block for the final call. With it off, the
    // update call returns every whole block, and no final call is needed.
    EVP_CIPHER_CTX_set_padding(context, 0);
    std::string out(data.size(), '\0');
    int length = 0;
    EVP_DecryptUpdate(context, reinterpret_cast<unsigned char*>(out.data()), &length,
                      reinterpret_cast<const unsigned char*>(data.data()),
                      static_cast<int>(data.size()));
    EVP_CIPHER_CTX_free(context);
    out.resize(length);
    return out;
}

} // namespace

TEST(Rijndael, MeetsTheFips197Vectors)
{
    const std::string plain = fromHex("00112233445566778899aabbccddeeff");
    struct Case
    {
        std::string key;
        std::string cipher;
    };
    const Case cases[] = {
        {"000102030405060708090a0b0c0d0e0f", "69c4e0d86a7b0430d8cdb78070b4c55a"},
        {"000102030405060708090a0b0c0d0e0f1011121314151617", "dda97ca4864cdfe06eaf70a0ec0d7191"},
        {"000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f",
         "8ea2b7ca516745bfeafc49904b496089"},
    };
    for (const Case& c : cases) {
        const std::string key = fromHex(c.key);
        CRijndael cipher;
        // The key's length selects the variant: 16, 24 or 32 bytes for AES-128, AES-192 or
        // AES-256, always with a 16-byte block.
        cipher.MakeKey(key.data(), CRijndael::sm_chain0, static_cast<int>(key.size()), 16);
        std::string out(16, '\0');
        cipher.Encrypt(plain.data(), out.data(), 16);
        EXPECT_EQ(hexOf(out), c.cipher);
        std::string back(16, '\0');
        cipher.Decrypt(out.data(), back.data(), 16);
        EXPECT_EQ(back, plain);
    }

    // The chaining modes and the wider blocks go back and forth.
    const std::string text(96, 'q');
    // The text's 96 bytes are a multiple of all three block sizes: 6 × 16, 4 × 24 and 3 × 32.
    for (int block : {16, 24, 32}) {
        for (int mode : {CRijndael::CBC, CRijndael::CFB}) {
            CRijndael cipher;
            cipher.MakeKey(fromHex(cases[2].key).data(), CRijndael::sm_chain0, 32, block);
            std::string sealed(96, '\0');
            std::string opened(96, '\0');
            cipher.Encrypt(text.data(), sealed.data(), 96, mode);
            cipher.Decrypt(sealed.data(), opened.data(), 96, mode);
            EXPECT_EQ(opened, text);
            // The text is one repeated letter, so with 16-byte blocks equal pieces here would mean
            // that no chaining took place.
            EXPECT_NE(sealed.substr(0, 16), sealed.substr(16, 16));
        }
    }
}

TEST(Rijndael, MisuseThrowsItsMessages)
{
    // Returns the thrown C string, or an empty one when the call passes. An exception of another
    // type is not caught here and fails the test.
    auto message = [](auto&& call) -> std::string {
        try {
            call();
        } catch (const char* text) {
            return text;
        }
        return "";
    };
    const char key[32] = {};
    char out[32];
    CRijndael fresh;
    EXPECT_EQ(message([&] { fresh.Encrypt(key, out, 16); }), "Object not Initialized");
    EXPECT_EQ(message([&] { fresh.MakeKey(nullptr, nullptr); }), "Empty key");
    EXPECT_EQ(message([&] { fresh.MakeKey(key, nullptr, 20); }), "Incorrect key length");
    EXPECT_EQ(message([&] { fresh.MakeKey(key, nullptr, 16, 8); }), "Incorrect block length");
    // A null chain is accepted as long as there is a key. From here the object is initialized, so
    // the 20 bytes below fail for their length and not for the missing key.
    fresh.MakeKey(key, nullptr);
    EXPECT_EQ(message([&] { fresh.Encrypt(key, out, 20); }), "Data not multiple of Block Size");
}

TEST(DataStorage, FileIsHeaderAndAesBlocksThatOpensslDecrypts)
{
    ScopedDataFolder folder;
    {
        CBaseDataStorage empty(kKey, "empty.data");
        ASSERT_TRUE(empty.save());
    }
    const std::string emptyFile = folder.read("empty.data");
    // Four bytes of header and one 16-byte AES block.
    ASSERT_EQ(emptyFile.size(), 20u);
    // The header is the plaintext's length, 8, in little-endian order. The explicit count of 4 is
    // needed because a plain C string would end at the first zero byte.
    EXPECT_EQ(emptyFile.substr(0, 4), std::string("\x08\0\0\0", 4));
    // The AES key is the first 16 characters of the longer key. The plaintext is an empty
    // dictionary, kind 6 and count 0, filled up with zeros to a whole block.
    EXPECT_EQ(opensslDecrypt(kKey.substr(0, 16), emptyFile.substr(4)),
              std::string("\x06\0\0\0\0\0\0\0", 8) + std::string(8, '\0'));

    // 8 + 4 + 1 + 4 + 4 + 11 = 32 bytes of plaintext: no extra block.
    CBaseDataStorage storage(kKey, kFile);
    // The sum above is the dictionary's kind and count, the key's length, the key, the value's
    // kind, the string's length and its 11 characters. With the header the file has 36 bytes.
    storage.setObject("k", "hello world");
    ASSERT_TRUE(storage.save());
    const std::string file = folder.read(kFile);
    ASSERT_EQ(file.size(), 36u);
    EXPECT_NE(opensslDecrypt(kKey.substr(0, 16), file.substr(4)).find("hello world"),
              std::string::npos);
}

TEST(DataStorage, SavesRotateSoThatTheLastGoodContentSurvives)
{
    ScopedDataFolder folder;
    {
        CBaseDataStorage storage(kKey, kFile);
        storage.setObject("coins", 1);
        storage.setObject("name", std::string("first"));
        ASSERT_TRUE(storage.save());
        storage.setObject("coins", 2);
        ASSERT_TRUE(storage.save());
    }
    // The "~" file exists only while a save is under way; the content before the last save stays
    // in "~~".
    EXPECT_FALSE(folder.exists(kFile + "~"));
    EXPECT_EQ(CBaseDataStorage(kKey, kFile).intForKey("coins", 0), 2);

    // A truncated file is damaged: the first save's values load.
    std::filesystem::resize_file(folder.file(kFile), 10);
    // Ten bytes are the header and less than one block, so loading falls back on "~~", where coins
    // is still 1.
    CBaseDataStorage truncated(kKey, kFile);
    EXPECT_EQ(truncated.intForKey("coins", 0), 1);
    EXPECT_EQ(truncated.stringForKey("name"), "first");
    EXPECT_EQ(truncated.stringForKey("missing", "fallback"), "fallback");
    // With a wrong key neither copy is accepted, and the caller's default comes back.
    EXPECT_EQ(CBaseDataStorage("another-key-entirely", kFile).intForKey("coins", -1), -1);

    // A write that fails moves nothing aside.
    std::filesystem::create_directory(folder.file(kFile + "~"));
    // A directory now holds the name that the new file needs, so the save fails at its first step.
    truncated.setObject("coins", 3);
    EXPECT_FALSE(truncated.save());
    std::filesystem::remove(folder.file(kFile + "~"));
    EXPECT_TRUE(folder.exists(kFile + "~~"));
    // The main file is still the truncated one, so this 1 comes from "~~": the failed save neither
    // replaced it nor stored the 3.
    EXPECT_EQ(CBaseDataStorage(kKey, kFile).intForKey("coins", 0), 1);

    std::filesystem::remove(folder.file(kFile));
    std::filesystem::remove(folder.file(kFile + "~~"));
    // With both copies gone the storage starts with an empty dictionary, not a null one.
    EXPECT_EQ(CBaseDataStorage(kKey, kFile).getDictionary()->count(), 0u);
}
