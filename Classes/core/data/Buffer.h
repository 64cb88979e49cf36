#pragma once

#include <cstddef>
#include <vector>

// A growable byte buffer that values write their binary form into. It grows in steps of 51200
// bytes, which holds any of the game's key-value files in one step.
class CBufferWriter
{
public:
    static constexpr size_t kGrowth = 51200;

    CBufferWriter() : CBufferWriter(kGrowth) {}
    explicit CBufferWriter(size_t capacity) { createData(capacity); }

    void write(const void* source, size_t length);
    void clearData();
    void createData(size_t capacity);

    const unsigned char* data() const { return bytes_.data(); }
    size_t position() const { return position_; }
    size_t capacity() const { return bytes_.size(); }

private:
    std::vector<unsigned char> bytes_;
    size_t position_ = 0;
};

// A read cursor over bytes it does not own. A read that would pass the end copies nothing and
// leaves the cursor where it was.
class CBufferReader
{
public:
    CBufferReader(const void* data, size_t length)
        : data_(static_cast<const unsigned char*>(data)),
          length_(length)
    {}

    bool read(void* destination, size_t length);
    size_t remaining() const { return length_ - position_; }
    size_t position() const { return position_; }

private:
    const unsigned char* data_;
    size_t length_;
    size_t position_ = 0;
};
