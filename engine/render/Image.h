#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// A decoded picture in memory: RGBA, 8 bits a channel, rows from the top. Pictures decoded from
// PNG or JPEG have their colour premultiplied by alpha, as the renderer blends. A plain value:
// decoding runs on any thread (the texture cache's worker) and the result moves to the frame
// thread.
class Image
{
public:
    Image() = default;

    // Decodes a PNG or JPEG file found through FileUtils. False, with one log line, when the
    // file is missing or not a picture.
    bool initWithImageFile(const std::string& path);
    // Decodes a PNG or JPEG held in memory.
    bool initWithImageData(const uint8_t* data, size_t length);
    // Takes RGBA rows from the top as they are.
    bool initWithRawData(const uint8_t* rgba, int width, int height, bool premultiplied);

    // Writes a PNG, undoing the premultiplication so that the file holds plain colour. With
    // flipped set the rows are written bottom first.
    bool saveToFile(const std::string& path, bool flipped = false) const;

    bool empty() const { return data_.empty(); }
    int getWidth() const { return width_; }
    int getHeight() const { return height_; }
    bool hasPremultipliedAlpha() const { return premultiplied_; }
    const std::vector<uint8_t>& getData() const { return data_; }
    const uint8_t* pixelAt(int x, int y) const { return data_.data() + (y * width_ + x) * 4; }

private:
    bool decode(const uint8_t* data, size_t length, const std::string& name);

    std::vector<uint8_t> data_;
    int width_ = 0;
    int height_ = 0;
    bool premultiplied_ = false;
};

} // namespace engine
