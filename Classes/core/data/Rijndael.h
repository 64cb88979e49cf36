#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

// The Rijndael block cipher with keys and blocks of 16, 24 or 32 bytes; with 16 and 16 it is
// AES-128. The key-value files use it that way, block by block (ECB).
//
// Misuse is the only failure and throws a C-string: "Empty key", "Incorrect key length",
// "Incorrect block length", "Object not Initialized", "Data not multiple of Block Size". The game
// raises no other exceptions.
class CRijndael
{
public:
    enum Mode : int { ECB = 0, CBC = 1, CFB = 2 };

    static const char sm_chain0[32];

    void MakeKey(const char* key, const char* chain, int keyLength = 16, int blockSize = 16);
    void Encrypt(const char* in, char* result, size_t n, int mode = ECB);
    void Decrypt(const char* in, char* result, size_t n, int mode = ECB);

    void EncryptBlock(const uint8_t* in, uint8_t* result) const;
    void DecryptBlock(const uint8_t* in, uint8_t* result) const;

private:
    void checkData(size_t n) const;

    bool ready_ = false;
    int blockSize_ = 16;
    int rounds_ = 0;
    // Round keys, one block per round.
    std::vector<uint8_t> roundKeys_;
    std::array<uint8_t, 32> chain0_{};
};
