/*
 * Keeps a dictionary of typed values in memory and moves it to and from an encrypted file. On save
 * the dictionary is serialized into a byte buffer, encrypted behind a length header and written
 * under a temporary name, and two renames then put it in place. Loading runs the same path
 * backwards, checking the length, the padding and the parsed value, and falls back to the
 * neighbouring files when the main one fails. Setters change only the memory copy, so nothing
 * reaches the disk until save() is called.
 */
#include "core/data/DataStorage.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/data/Rijndael.h"
#include "core/utils/Files.h"
#include "engine/base/Log.h"

namespace {

constexpr size_t kHeader = 4;
constexpr size_t kBlock = 16;

CRijndael cipherFor(const std::string& key)
{
    // The zero fill pads a short key text: one of 5 characters is followed by 11 zero bytes.
    // Characters after the 16th have no effect on the cipher.
    char bytes[kBlock] = {};
    std::memcpy(bytes, key.data(), std::min(key.size(), kBlock));
    CRijndael cipher;
    cipher.MakeKey(bytes, CRijndael::sm_chain0, 16, 16);
    return cipher;
}

} // namespace

size_t clamp_size(size_t n)
{
    // Rounds up to whole blocks: 0 stays 0, 1 and 16 give 16, and 17 gives 32.
    return (n + kBlock - 1) / kBlock * kBlock;
}

size_t calc_size_to_encrypt_buffer(size_t n)
{
    return clamp_size(n) + kHeader;
}

int getsize_from_buffer(const unsigned char* buffer)
{
    // The bytes are widened to unsigned before shifting, so the top byte cannot overflow a signed
    // int. Bytes 44, 1, 0, 0 read as 44 + 256 = 300; a top byte of 128 or more comes out negative,
    // which dec_read_file_to_buff() rejects.
    return static_cast<int>(
        static_cast<uint32_t>(buffer[0]) | static_cast<uint32_t>(buffer[1]) << 8 |
        static_cast<uint32_t>(buffer[2]) << 16 | static_cast<uint32_t>(buffer[3]) << 24);
}

// The destination must have room for calc_size_to_encrypt_buffer(n) bytes, for example 36 for 17
// bytes of plaintext: 4 for the header and two blocks. The header itself stays unencrypted,
// because the reader needs the length before it can decrypt.
void encrypt_buffer(const std::string& key, const unsigned char* plain, unsigned char* destination,
                    size_t n)
{
    const uint32_t length = static_cast<uint32_t>(n);
    for (size_t i = 0; i < kHeader; ++i)
        destination[i] = static_cast<unsigned char>(length >> (8 * i));
    const size_t padded = clamp_size(n);
    // The cipher throws on zero bytes, so empty content ends here and its file is just the header.
    if (padded == 0) return;
    // The trailing parentheses zero the block. The padding has to be zeros because
    // dec_read_file_to_buff() takes anything else as damage.
    std::unique_ptr<unsigned char[]> block(new unsigned char[padded]());
    std::memcpy(block.get(), plain, n);
    cipherFor(key).Encrypt(reinterpret_cast<const char*>(block.get()),
                           reinterpret_cast<char*>(destination + kHeader), padded);
}

// Writes whole blocks, not just the plaintext: a header of 17 fills 32 bytes of the destination.
// It checks neither buffer, so the caller must compare the header with the real size first.
void decrypt_buffer(const std::string& key, const unsigned char* source, unsigned char* destination)
{
    const size_t padded = clamp_size(static_cast<size_t>(getsize_from_buffer(source)));
    if (padded == 0) return;
    cipherFor(key).Decrypt(reinterpret_cast<const char*>(source + kHeader),
                           reinterpret_cast<char*>(destination), padded);
}

std::unique_ptr<unsigned char[]> read_file_to_buff(const std::string& path, size_t& size)
{
    size = 0;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return nullptr;
    std::fseek(file, 0, SEEK_END);
    const long length = std::ftell(file);
    std::fseek(file, 0, SEEK_SET);
    if (length < 0) {
        std::fclose(file);
        return nullptr;
    }
    // An empty file still gets a one-byte buffer, so the caller sees a non-null result with size
    // 0, unlike a missing file.
    std::unique_ptr<unsigned char[]> buffer(new unsigned char[length > 0 ? length : 1]);
    // The size reported is what was really read, so a short read later fails the length check
    // instead of exposing unset bytes.
    size = std::fread(buffer.get(), 1, static_cast<size_t>(length), file);
    std::fclose(file);
    return buffer;
}

bool write_buff_to_file(const std::string& path, const unsigned char* buffer, size_t size)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    const bool written = std::fwrite(buffer, 1, size, file) == size;
    // fclose() flushes buffered data and can fail where fwrite() did not. It stands first in the
    // condition so that the file is closed even after a failed write.
    return std::fclose(file) == 0 && written;
}

bool enc_write_buff_to_file(const std::string& key, const std::string& path,
                            const unsigned char* plain, size_t n)
{
    const size_t size = calc_size_to_encrypt_buffer(n);
    std::unique_ptr<unsigned char[]> encrypted(new unsigned char[size]);
    encrypt_buffer(key, plain, encrypted.get(), n);
    return write_buff_to_file(path, encrypted.get(), size);
}

std::unique_ptr<unsigned char[]> dec_read_file_to_buff(const std::string& key,
                                                       const std::string& path, size_t& n)
{
    n = 0;
    size_t size = 0;
    std::unique_ptr<unsigned char[]> file = read_file_to_buff(path, size);
    if (!file || size < kHeader) return nullptr;
    const int length = getsize_from_buffer(file.get());
    // The negative test must precede the cast to size_t. A header of 20 needs 36 bytes in the
    // file; fewer means it was cut short, while extra bytes at the end are accepted.
    if (length < 0 || calc_size_to_encrypt_buffer(static_cast<size_t>(length)) > size) {
        return nullptr;
    }
    std::unique_ptr<unsigned char[]> plain(new unsigned char[clamp_size(length) + 1]);
    decrypt_buffer(key, file.get(), plain.get());
    // The last block is padded with zeros: a damaged block, or another key, decrypts to noise.
    for (size_t i = static_cast<size_t>(length); i < clamp_size(length); ++i)
        if (plain[i] != 0) return nullptr;
    n = static_cast<size_t>(length);
    return plain;
}

void gen_key(unsigned char key[16])
{
    for (int i = 0; i < 16; ++i) key[i] = static_cast<unsigned char>(lrand48() % 255);
}

CBaseDataStorage::CBaseDataStorage(std::string keyText, std::string fileName)
    : key_(std::move(keyText)),
      fileName_(std::move(fileName))
{
    // While the constructor runs, the virtual onLoad() resolves to this class's empty version; an
    // override in a derived class takes part from the next load() on.
    load();
}

std::string CBaseDataStorage::path() const
{
    return utils::writablePath() + fileName_;
}

void CBaseDataStorage::setObject(const std::string& key, int value)
{
    // The typed setters wrap their value in a CValue and end in the CValue* overload, the one
    // place that touches the dictionary.
    setObject(key, CValue::ValueFromInt(value));
}
void CBaseDataStorage::setObject(const std::string& key, long long value)
{
    setObject(key, CValue::ValueFromLongLong(value));
}
void CBaseDataStorage::setObject(const std::string& key, float value)
{
    setObject(key, CValue::ValueFromFloat(value));
}
void CBaseDataStorage::setObject(const std::string& key, double value)
{
    setObject(key, CValue::ValueFromDouble(value));
}
void CBaseDataStorage::setObject(const std::string& key, const std::string& value)
{
    setObject(key, CValue::ValueFromString(value));
}
void CBaseDataStorage::setObject(const std::string& key, CValueArray* value)
{
    setObject(key, CValue::ValueFromArray(value));
}
void CBaseDataStorage::setObject(const std::string& key, CValueDictionary* value)
{
    setObject(key, CValue::ValueFromDictionary(value));
}
void CBaseDataStorage::setObject(const std::string& key, CValue* value)
{
    dictionary_->setObject(value, key);
}

CValue* CBaseDataStorage::ValueForKey(const std::string& key) const
{
    return dictionary_->objectForKey(key);
}

int CBaseDataStorage::intForKey(const std::string& key, int fallback) const
{
    const CValue* value = ValueForKey(key);
    // The fallback covers a missing key only; a value stored as another type goes through its own
    // conversion.
    return value ? value->toInt() : fallback;
}
long long CBaseDataStorage::longlongForKey(const std::string& key, long long fallback) const
{
    const CValue* value = ValueForKey(key);
    return value ? value->toLongLong() : fallback;
}
float CBaseDataStorage::floatForKey(const std::string& key, float fallback) const
{
    const CValue* value = ValueForKey(key);
    return value ? value->toFloat() : fallback;
}
double CBaseDataStorage::doubleForKey(const std::string& key, double fallback) const
{
    const CValue* value = ValueForKey(key);
    return value ? value->toDouble() : fallback;
}
std::string CBaseDataStorage::stringForKey(const std::string& key,
                                           const std::string& fallback) const
{
    const CValue* value = ValueForKey(key);
    return value ? value->toString() : fallback;
}
CValueArray* CBaseDataStorage::arrayForKey(const std::string& key) const
{
    const CValue* value = ValueForKey(key);
    return value ? value->toArray() : nullptr;
}
CValueDictionary* CBaseDataStorage::dictionaryForKey(const std::string& key) const
{
    const CValue* value = ValueForKey(key);
    return value ? value->toDictionary() : nullptr;
}

bool CBaseDataStorage::save()
{
    // Runs before serialization, so whatever an override puts into the dictionary is part of this
    // save.
    onSave();
    CBufferWriter writer;
    CValue::ValueFromDictionary(dictionary_.get())->saveToBuffer(&writer);
    const std::string file = path();
    // The good file and its predecessor stay where they are until the new one is complete.
    if (!enc_write_buff_to_file(key_, file + "~", writer.data(), writer.position())) {
        std::remove((file + "~").c_str());
        engine::log("[CBaseDataStorage] could not write %s\n", fileName_.c_str());
        return false;
    }
    std::remove((file + "~~").c_str());
    // On the first save there is no main file and this rename fails, which is why its result is
    // ignored. If the process stops between the two renames, the main name is absent and load()
    // finds the previous content under "~~".
    std::rename(file.c_str(), (file + "~~").c_str());
    return std::rename((file + "~").c_str(), file.c_str()) == 0;
}

bool CBaseDataStorage::loadFrom(const std::string& file)
{
    size_t n = 0;
    const std::unique_ptr<unsigned char[]> plain = dec_read_file_to_buff(key_, file, n);
    // Even an empty dictionary has to be read from some bytes, so a file with no plaintext counts
    // as unreadable.
    if (!plain || n == 0) return false;
    CBufferReader reader(plain.get(), n);
    bool intact = false;
    CValue* value = CValue::ValueFromBuffer(&reader, &intact);
    // A value that ends before the plaintext does was read from damaged bytes.
    if (!intact || !value->toDictionary() || reader.remaining() != 0) return false;
    // Assigned only after the checks have passed, so a failed attempt leaves the dictionary alone
    // and load() can try the next file.
    dictionary_ = value->toDictionary();
    return true;
}

void CBaseDataStorage::load()
{
    dictionary_.reset();
    const std::string file = path();
    if (loadFrom(file)) {
        onLoad();
        return;
    }
    // The previous complete save is tried before "~", which may be a write that was cut off; the
    // second is opened only if the first fails.
    const bool earlier = loadFrom(file + "~~") || loadFrom(file + "~");
    if (!earlier) dictionary_ = CValueDictionary::dictionary();
    // A file that is there but reads as nothing (damaged, or under another key) would be rotated
    // out and deleted by the next two saves: it goes aside, never to be written.
    if (std::FILE* present = std::fopen(file.c_str(), "rb")) {
        std::fclose(present);
        std::string aside = file + ".damaged";
        // Looks for the first free name, ".damaged", then ".damaged-2", ".damaged-3" and so on, so
        // that an earlier file set aside is not overwritten by the rename.
        for (int n = 2; std::FILE* taken = std::fopen(aside.c_str(), "rb"); ++n) {
            std::fclose(taken);
            aside = file + ".damaged-" + std::to_string(n);
        }
        std::rename(file.c_str(), aside.c_str());
        engine::log("[CBaseDataStorage] %s cannot be read (damaged or under another key); "
                    "it is kept as %s and %s\n",
                    fileName_.c_str(), aside.substr(aside.rfind('/') + 1).c_str(),
                    earlier ? "the save before it is used" : "the feature starts empty");
    }
    // Runs after a fallback or an empty start too, so an override cannot assume that any key
    // exists.
    onLoad();
}
