/*
 * Implements the Rijndael block cipher for keys and blocks of 16, 24 or 32 bytes, with tables
 * computed from the field arithmetic. MakeKey() must run first: it expands the key into the round
 * keys and stores the starting chain that the other methods use. Encrypt() and Decrypt() split the
 * data into blocks, apply the chosen chaining mode and leave each block to EncryptBlock() or
 * DecryptBlock(). Errors are thrown as string literals, so a handler has to catch const char*.
 */
#include "core/data/Rijndael.h"

#include <algorithm>
#include <cstring>

namespace {

// Multiplies in GF(2^8) by shift and add, where adding is XOR. When doubling pushes out the top
// bit, XOR with 0x1b reduces the result: multiply(0x80, 2) gives 0x1b.
constexpr uint8_t multiply(uint8_t a, uint8_t b)
{
    uint8_t product = 0;
    while (b) {
        if (b & 1) product ^= a;
        a = static_cast<uint8_t>((a << 1) ^ ((a & 0x80) ? 0x1b : 0));
        b >>= 1;
    }
    return product;
}

// The S-box from its definition: the multiplicative inverse in GF(2^8), then the affine map.
struct Boxes
{
    uint8_t forward[256]{};
    uint8_t inverse[256]{};

    constexpr Boxes()
    {
        for (int x = 0; x < 256; ++x) {
            uint8_t inv = 0;
            // Zero has no inverse, so the x in the condition skips the search and leaves inv at 0;
            // forward[0] is then 0x63.
            for (int y = 1; y < 256 && x; ++y) {
                if (multiply(static_cast<uint8_t>(x), static_cast<uint8_t>(y)) == 1) {
                    inv = static_cast<uint8_t>(y);
                    break;
                }
            }
            uint8_t s = inv;
            for (int shift = 1; shift <= 4; ++shift) {
                // XORs in the inverse rotated left by 1 to 4 bits. For x = 1 the inverse is 1, the
                // rotations add up to 0x1f, and XOR with 0x63 gives 0x7c.
                s ^= static_cast<uint8_t>((inv << shift) | (inv >> (8 - shift)));
            }
            s ^= 0x63;
            forward[x] = s;
            inverse[s] = static_cast<uint8_t>(x);
        }
    }
};

// Being constexpr, the tables are built at compile time, so the nested search costs nothing at run
// time.
constexpr Boxes kBoxes;

// Row r of the state moves left by this many columns, by block size in words (4, 6 or 8).
int shiftOf(int columns, int row)
{
    if (row == 0) return 0;
    // Blocks of 8 columns shift their rows by 0, 1, 3 and 4; the smaller sizes use 0, 1, 2 and 3.
    if (columns == 8) return row == 1 ? 1 : row + 1;
    return row;
}

} // namespace

const char CRijndael::sm_chain0[32] = {};

void CRijndael::MakeKey(const char* key, const char* chain, int keyLength, int blockSize)
{
    // The arguments are checked before any member changes, so a rejected call leaves an earlier
    // key usable.
    if (!key) throw "Empty key";
    if (keyLength != 16 && keyLength != 24 && keyLength != 32) throw "Incorrect key length";
    if (blockSize != 16 && blockSize != 24 && blockSize != 32) throw "Incorrect block length";
    blockSize_ = blockSize;
    const int keyWords = keyLength / 4;
    const int blockWords = blockSize / 4;
    // The longer of key and block sets the rounds. A 16-byte key and block give 4 + 6 = 10 rounds
    // and 4 * 11 = 44 words; a 32-byte key with the same block gives 14 rounds and 60 words.
    rounds_ = std::max(keyWords, blockWords) + 6;
    const int totalWords = blockWords * (rounds_ + 1);

    roundKeys_.assign(static_cast<size_t>(totalWords) * 4, 0);
    std::memcpy(roundKeys_.data(), key, keyLength);
    uint8_t rcon = 1;
    for (int i = keyWords; i < totalWords; ++i) {
        uint8_t word[4];
        std::memcpy(word, &roundKeys_[(i - 1) * 4], 4);
        if (i % keyWords == 0) {
            // The word is rotated and substituted in place, so its first byte is saved before
            // being overwritten and used last.
            const uint8_t first = word[0];
            word[0] = static_cast<uint8_t>(kBoxes.forward[word[1]] ^ rcon);
            word[1] = kBoxes.forward[word[2]];
            word[2] = kBoxes.forward[word[3]];
            word[3] = kBoxes.forward[first];
            rcon = multiply(rcon, 2);
        } else if (keyWords > 6 && i % keyWords == 4) {
            // Only 32-byte keys get here: with 8 key words, the word halfway through each group is
            // substituted as well, without rotation or rcon.
            for (uint8_t& byte : word) byte = kBoxes.forward[byte];
        }
        for (int b = 0; b < 4; ++b)
            roundKeys_[i * 4 + b] = roundKeys_[(i - keyWords) * 4 + b] ^ word[b];
    }
    chain0_.fill(0);
    // A given chain must supply blockSize bytes; a null one leaves the zeros.
    if (chain) std::memcpy(chain0_.data(), chain, blockSize);
    ready_ = true;
}

// Works on local copies and writes the result at the end, so in and result may be the same buffer.
void CRijndael::EncryptBlock(const uint8_t* in, uint8_t* result) const
{
    if (!ready_) throw "Object not Initialized";
    const int columns = blockSize_ / 4;
    uint8_t state[32];
    uint8_t next[32];
    for (int i = 0; i < blockSize_; ++i) state[i] = in[i] ^ roundKeys_[i];
    for (int round = 1; round <= rounds_; ++round) {
        // SubBytes and ShiftRows together; the state is column-major (byte r of column c at 4c+r).
        for (int c = 0; c < columns; ++c) {
            for (int r = 0; r < 4; ++r) {
                next[c * 4 + r] =
                    kBoxes.forward[state[((c + shiftOf(columns, r)) % columns) * 4 + r]];
            }
        }
        // The last round leaves out the column mixing, and DecryptBlock() relies on that by
        // starting without the inverse mixing.
        if (round != rounds_) {
            for (int c = 0; c < columns; ++c) {
                uint8_t* col = &next[c * 4];
                // Each output byte depends on the four old ones, so they are copied before the
                // column is overwritten.
                const uint8_t a0 = col[0], a1 = col[1], a2 = col[2], a3 = col[3];
                col[0] = multiply(a0, 2) ^ multiply(a1, 3) ^ a2 ^ a3;
                col[1] = a0 ^ multiply(a1, 2) ^ multiply(a2, 3) ^ a3;
                col[2] = a0 ^ a1 ^ multiply(a2, 2) ^ multiply(a3, 3);
                col[3] = multiply(a0, 3) ^ a1 ^ a2 ^ multiply(a3, 2);
            }
        }
        const uint8_t* key = &roundKeys_[static_cast<size_t>(round) * blockSize_];
        for (int i = 0; i < blockSize_; ++i) state[i] = next[i] ^ key[i];
    }
    std::memcpy(result, state, blockSize_);
}

// Undoes EncryptBlock() from the end: the last round key comes off first, then each pass reverses
// shift and substitution, removes a round key and unmixes the columns.
void CRijndael::DecryptBlock(const uint8_t* in, uint8_t* result) const
{
    if (!ready_) throw "Object not Initialized";
    const int columns = blockSize_ / 4;
    uint8_t state[32];
    uint8_t next[32];
    const uint8_t* last = &roundKeys_[static_cast<size_t>(rounds_) * blockSize_];
    for (int i = 0; i < blockSize_; ++i) state[i] = in[i] ^ last[i];
    for (int round = rounds_ - 1; round >= 0; --round) {
        for (int c = 0; c < columns; ++c) {
            for (int r = 0; r < 4; ++r) {
                // Here the target column is shifted, where encryption shifted the source. In row 1
                // encryption moves column 1 to column 0, and this moves column 0 back to column 1.
                next[((c + shiftOf(columns, r)) % columns) * 4 + r] =
                    kBoxes.inverse[state[c * 4 + r]];
            }
        }
        const uint8_t* key = &roundKeys_[static_cast<size_t>(round) * blockSize_];
        for (int i = 0; i < blockSize_; ++i) state[i] = next[i] ^ key[i];
        // Encryption mixes before adding the key, so the key must come off before the unmixing.
        // Round key 0 was applied before any mixing, so nothing is left to undo after it.
        if (round != 0) {
            for (int c = 0; c < columns; ++c) {
                uint8_t* col = &state[c * 4];
                const uint8_t a0 = col[0], a1 = col[1], a2 = col[2], a3 = col[3];
                // The factors 14, 11, 13 and 9 form the inverse of the 2, 3, 1, 1 matrix used for
                // encryption.
                col[0] = multiply(a0, 14) ^ multiply(a1, 11) ^ multiply(a2, 13) ^ multiply(a3, 9);
                col[1] = multiply(a0, 9) ^ multiply(a1, 14) ^ multiply(a2, 11) ^ multiply(a3, 13);
                col[2] = multiply(a0, 13) ^ multiply(a1, 9) ^ multiply(a2, 14) ^ multiply(a3, 11);
                col[3] = multiply(a0, 11) ^ multiply(a1, 13) ^ multiply(a2, 9) ^ multiply(a3, 14);
            }
        }
    }
    std::memcpy(result, state, blockSize_);
}

void CRijndael::checkData(size_t n) const
{
    if (!ready_) throw "Object not Initialized";
    // Empty input is rejected too, so callers must handle it themselves, as encrypt_buffer() and
    // decrypt_buffer() do.
    if (n == 0 || n % blockSize_ != 0) throw "Data not multiple of Block Size";
}

void CRijndael::Encrypt(const char* in, char* result, size_t n, int mode)
{
    checkData(n);
    const auto* source = reinterpret_cast<const uint8_t*>(in);
    auto* target = reinterpret_cast<uint8_t*>(result);
    // The chain is a local copy, so every call starts again from the one given to MakeKey(). Data
    // split over two calls therefore does not chain across them.
    std::array<uint8_t, 32> chain = chain0_;
    uint8_t block[32];
    for (size_t offset = 0; offset < n; offset += blockSize_) {
        if (mode == CBC) {
            for (int i = 0; i < blockSize_; ++i) block[i] = source[offset + i] ^ chain[i];
            EncryptBlock(block, target + offset);
            std::memcpy(chain.data(), target + offset, blockSize_);
        } else if (mode == CFB) {
            // CFB encrypts the previous ciphertext block, or the starting chain, and XORs the data
            // with the outcome.
            EncryptBlock(chain.data(), block);
            for (int i = 0; i < blockSize_; ++i) target[offset + i] = source[offset + i] ^ block[i];
            std::memcpy(chain.data(), target + offset, blockSize_);
        } else {
            // Any other mode value ends here, where a block depends on the key alone and the chain
            // goes unused.
            EncryptBlock(source + offset, target + offset);
        }
    }
}

void CRijndael::Decrypt(const char* in, char* result, size_t n, int mode)
{
    checkData(n);
    const auto* source = reinterpret_cast<const uint8_t*>(in);
    auto* target = reinterpret_cast<uint8_t*>(result);
    std::array<uint8_t, 32> chain = chain0_;
    uint8_t block[32];
    for (size_t offset = 0; offset < n; offset += blockSize_) {
        if (mode == CBC) {
            DecryptBlock(source + offset, block);
            for (int i = 0; i < blockSize_; ++i) block[i] ^= chain[i];
            // The ciphertext is kept for the next block before the target is written; otherwise
            // decrypting in place would destroy it.
            std::memcpy(chain.data(), source + offset, blockSize_);
            std::memcpy(target + offset, block, blockSize_);
        } else if (mode == CFB) {
            // CFB uses EncryptBlock() in this direction too, since repeating the same XOR restores
            // the data.
            EncryptBlock(chain.data(), block);
            std::memcpy(chain.data(), source + offset, blockSize_);
            for (int i = 0; i < blockSize_; ++i) target[offset + i] = source[offset + i] ^ block[i];
        } else {
            DecryptBlock(source + offset, target + offset);
        }
    }
}
