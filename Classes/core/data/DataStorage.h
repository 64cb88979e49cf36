#pragma once

#include <memory>
#include <string>

#include "core/data/Value.h"

// File functions of the encrypted key-value files. A file is the plaintext length as 4
// little-endian bytes, then the plaintext, padded with zeros to a multiple of 16, encrypted with
// AES-128 block by block under the first 16 bytes of the key text.
size_t clamp_size(size_t n);
size_t calc_size_to_encrypt_buffer(size_t n);
int getsize_from_buffer(const unsigned char* buffer);
void encrypt_buffer(const std::string& key, const unsigned char* plain, unsigned char* destination,
                    size_t n);
void decrypt_buffer(const std::string& key, const unsigned char* source,
                    unsigned char* destination);
std::unique_ptr<unsigned char[]> read_file_to_buff(const std::string& path, size_t& size);
bool write_buff_to_file(const std::string& path, const unsigned char* buffer, size_t size);
bool enc_write_buff_to_file(const std::string& key, const std::string& path,
                            const unsigned char* plain, size_t n);
// The plaintext of a file, or null when it is missing, shorter than its header promises, holds
// an impossible length or its padding is not zeros.
std::unique_ptr<unsigned char[]> dec_read_file_to_buff(const std::string& key,
                                                       const std::string& path, size_t& n);
void gen_key(unsigned char key[16]);

// One dictionary of values kept in one encrypted file of the writable folder, for a feature's
// private state (settings, asset state, push notifications, statistics, game-service progress).
// A save writes the new file beside the old one and keeps the previous content as F + "~~", so an
// interrupted save never loses what was saved before.
class CBaseDataStorage : public ILogable
{
public:
    // Loads the file at once. Key texts are settings of their owners and are never logged.
    CBaseDataStorage(std::string keyText, std::string fileName);
    virtual ~CBaseDataStorage() = default;
    CBaseDataStorage(const CBaseDataStorage&) = delete;
    CBaseDataStorage& operator=(const CBaseDataStorage&) = delete;

    void log() override {}
    // Hooks that run before a save and after a load.
    virtual void onSave() {}
    virtual void onLoad() {}

    void setObject(const std::string& key, int value);
    void setObject(const std::string& key, long long value);
    void setObject(const std::string& key, float value);
    void setObject(const std::string& key, double value);
    void setObject(const std::string& key, const std::string& value);
    void setObject(const std::string& key, const char* value)
    {
        setObject(key, std::string(value));
    }
    void setObject(const std::string& key, CValueArray* value);
    void setObject(const std::string& key, CValueDictionary* value);
    void setObject(const std::string& key, CValue* value);

    int intForKey(const std::string& key, int fallback) const;
    long long longlongForKey(const std::string& key, long long fallback) const;
    float floatForKey(const std::string& key, float fallback) const;
    double doubleForKey(const std::string& key, double fallback) const;
    std::string stringForKey(const std::string& key, const std::string& fallback) const;
    std::string stringForKey(const std::string& key) const { return stringForKey(key, ""); }
    CValueArray* arrayForKey(const std::string& key) const;
    CValueDictionary* dictionaryForKey(const std::string& key) const;
    CValue* ValueForKey(const std::string& key) const;

    CValueDictionary* getDictionary() const { return dictionary_.get(); }

    // Answers whether the new content reached the disk.
    bool save();
    void load();

private:
    std::string path() const;
    bool loadFrom(const std::string& path);

    engine::Ref<CValueDictionary> dictionary_;
    std::string key_;
    std::string fileName_;
};
