#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/Vertex.h"

namespace bench {

// One frame as the renderer handed it to GL: every batch with its texture and blending, and the
// pixels of every texture drawn, so that the same quads can be drawn again elsewhere.
struct RecordedFrame
{
    struct Picture
    {
        uint32_t name = 0;
        int width = 0;
        int height = 0;
        int32_t linear = 1;        // filtered linearly, else by the nearest texel
        std::vector<uint8_t> rgba; // premultiplied, rows from v = 0
    };
    struct Batch
    {
        uint32_t texture = 0; // 0: untextured
        uint32_t blendSource = 0;
        uint32_t blendDestination = 0;
        std::vector<engine::V3F_C4B_T2F> vertices; // in design points
        std::vector<uint16_t> indices;
    };

    int pixelsWide = 0;
    int pixelsHigh = 0;
    float pointsWide = 0;
    float pointsHigh = 0;
    std::vector<Picture> pictures;
    std::vector<Batch> batches;

    size_t quadCount() const;
    bool save(const std::string& path) const;
    bool load(const std::string& path);
};

// Records the next frame that the director draws; the renderer stays as it was afterwards.
class FrameRecorder
{
public:
    FrameRecorder();
    ~FrameRecorder();
    FrameRecorder(const FrameRecorder&) = delete;
    FrameRecorder& operator=(const FrameRecorder&) = delete;

    // Reads the pixels of every texture the frame drew and writes the frame to a file; call
    // after the frame, with GL current. The frame given back lists its pictures without pixels.
    bool finish(const std::string& path, RecordedFrame& frame);

private:
    RecordedFrame frame_;
};

} // namespace bench
