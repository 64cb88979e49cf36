/*
 * Copies each batch the renderer reports during a frame, then stores the batches and the pixels of
 * their textures in one binary file that can be loaded again. FrameRecorder listens from its
 * construction, and finish must follow the drawn frame with GL still current, since it reads the
 * textures back from GL. The file holds a header, the pictures and then the batches. The streaming
 * path through putTexture and the in-memory path through save write the same layout, and load
 * reads it in the same order, so a change to one needs the same change in the others.
 */
#include "RecordedFrame.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <set>

#include "engine/base/Director.h"
#include "engine/platform/GLView.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"

namespace bench {
namespace {

// Stored as a raw integer like the other fields, so a file is only readable where byte order and
// type layouts match those of the machine that wrote it.
constexpr uint32_t kMagic = 0x32465243; // "CRF2"

struct FileCloser
{
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// Writes the bytes of the value as they lie in memory, so T must be trivially copyable and hold no
// pointers.
template <class T>
bool put(std::FILE* file, const T& value)
{
    return std::fwrite(&value, sizeof value, 1, file) == 1;
}
// Writes a 32-bit count of elements, not bytes, and then the elements. Six uint16_t indices take 4
// + 12 = 16 bytes.
template <class T>
bool putAll(std::FILE* file, const std::vector<T>& values)
{
    const auto count = static_cast<uint32_t>(values.size());
    return put(file, count) &&
           (count == 0 || std::fwrite(values.data(), sizeof(T), count, file) == count);
}
template <class T>
bool get(std::FILE* file, T& value)
{
    return std::fread(&value, sizeof value, 1, file) == 1;
}
template <class T>
bool getAll(std::FILE* file, std::vector<T>& values)
{
    uint32_t count = 0;
    // The bound is checked before the resize, so that a damaged count is refused instead of being
    // allocated.
    if (!get(file, count) || count > (1u << 28)) return false;
    values.resize(count);
    return count == 0 || std::fread(values.data(), sizeof(T), count, file) == count;
}

// The count of pictures must stay the last field, because finish finds it by stepping back four
// bytes from the end of the header.
bool putHeader(std::FILE* file, const RecordedFrame& frame, size_t pictures)
{
    return put(file, kMagic) && put(file, frame.pixelsWide) && put(file, frame.pixelsHigh) &&
           put(file, frame.pointsWide) && put(file, frame.pointsHigh) &&
           put(file, static_cast<uint32_t>(pictures));
}

// Has to match the fields that putTexture writes one by one and the order in which load reads
// them.
bool putPicture(std::FILE* file, const RecordedFrame::Picture& picture)
{
    return put(file, picture.name) && put(file, picture.width) && put(file, picture.height) &&
           put(file, picture.linear) && putAll(file, picture.rgba);
}

// With kNothing no byte has reached the file and the next texture can follow; after kFailed a
// picture may be half written, so the file can't be continued.
enum class Written {
    kNothing, // no framebuffer can show the texture
    kAll,
    kFailed,
};

// A texture's description and pixels, read through a framebuffer that shows it, a band of rows
// at a time: a whole shared sheet held at once would add tens of megabytes to what the run
// measures.
Written putTexture(std::FILE* file, const engine::Texture2D& texture,
                   RecordedFrame::Picture& picture)
{
    picture.name = texture.getName();
    picture.width = texture.getPixelsWide();
    picture.height = texture.getPixelsHigh();
    picture.linear = texture.isAntiAliased() ? 1 : 0;
    // The binding is remembered because the renderer may be drawing into a framebuffer of its own;
    // it is put back before the temporary one is deleted.
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, picture.name, 0);
    Written written = Written::kNothing;
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) {
        constexpr int kBandRows = 256;
        const size_t row = static_cast<size_t>(picture.width) * 4;
        // The count that putAll would have put before the pixels, worked out ahead because they
        // are never in memory together. A 1024 x 512 texture has rows of 4096 bytes and gives
        // 2097152.
        const auto bytes = static_cast<uint32_t>(row * static_cast<size_t>(picture.height));
        bool ok = put(file, picture.name) && put(file, picture.width) &&
                  put(file, picture.height) && put(file, picture.linear) && put(file, bytes);
        std::vector<uint8_t> band(row * kBandRows);
        // Keeps the rows back to back in the band. A leftover alignment of 8 would pad the rows of
        // a texture with an odd width.
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        for (int y = 0; ok && y < picture.height; y += kBandRows) {
            // The last band is cut to the rows that remain: a height of 600 is read as 256, 256
            // and 88.
            const int rows = std::min(kBandRows, picture.height - y);
            glReadPixels(0, y, picture.width, rows, GL_RGBA, GL_UNSIGNED_BYTE, band.data());
            const size_t size = row * static_cast<size_t>(rows);
            ok = std::fwrite(band.data(), 1, size, file) == size;
        }
        written = ok ? Written::kAll : Written::kFailed;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    glDeleteFramebuffers(1, &framebuffer);
    return written;
}

// After the first failed write ok stays false and the remaining batches are passed over.
bool putBatches(std::FILE* file, const std::vector<RecordedFrame::Batch>& batches)
{
    bool ok = put(file, static_cast<uint32_t>(batches.size()));
    for (const RecordedFrame::Batch& batch : batches)
        ok = ok && put(file, batch.texture) && put(file, batch.blendSource) &&
             put(file, batch.blendDestination) && putAll(file, batch.vertices) &&
             putAll(file, batch.indices);
    return ok;
}

} // namespace

// Takes six indices for a quad, two triangles of three. Batches with 600 and 30 indices make 105
// quads.
size_t RecordedFrame::quadCount() const
{
    size_t indices = 0;
    for (const Batch& batch : batches) indices += batch.indices.size();
    return indices / 6;
}

// Writes the pixels held in the pictures, so a frame given back by finish would be saved with
// empty ones.
bool RecordedFrame::save(const std::string& path) const
{
    File file(std::fopen(path.c_str(), "wb"));
    if (!file) return false;
    bool ok = putHeader(file.get(), *this, pictures.size());
    for (const Picture& picture : pictures) ok = ok && putPicture(file.get(), picture);
    return ok && putBatches(file.get(), batches);
}

// Fills the frame while it reads, so after a false return the frame may be partly overwritten and
// shouldn't be used.
bool RecordedFrame::load(const std::string& path)
{
    File file(std::fopen(path.c_str(), "rb"));
    if (!file) return false;
    uint32_t magic = 0, count = 0;
    // The chain stops at the first failure, and its order is the order of the fields in the file.
    // The counts are capped before they size a vector.
    if (!get(file.get(), magic) || magic != kMagic || !get(file.get(), pixelsWide) ||
        !get(file.get(), pixelsHigh) || !get(file.get(), pointsWide) ||
        !get(file.get(), pointsHigh) || !get(file.get(), count) || count > 65536)
        return false;
    pictures.resize(count);
    for (Picture& picture : pictures)
        if (!get(file.get(), picture.name) || !get(file.get(), picture.width) ||
            !get(file.get(), picture.height) || !get(file.get(), picture.linear) ||
            !getAll(file.get(), picture.rgba))
            return false;
    if (!get(file.get(), count) || count > 65536) return false;
    batches.resize(count);
    for (Batch& batch : batches)
        if (!get(file.get(), batch.texture) || !get(file.get(), batch.blendSource) ||
            !get(file.get(), batch.blendDestination) || !getAll(file.get(), batch.vertices) ||
            !getAll(file.get(), batch.indices))
            return false;
    return true;
}

FrameRecorder::FrameRecorder()
{
    engine::Renderer* renderer = engine::Director::shared().getRenderer();
    if (!renderer) return;
    // The observer holds this pointer, so the recorder must stay where it is while it listens;
    // that is why it can't be copied and why the destructor takes the observer off.
    renderer->setBatchObserver([this](const engine::RenderState& state,
                                      const engine::V3F_C4B_T2F* vertices, size_t vertexCount,
                                      const uint16_t* indices, size_t indexCount) {
        RecordedFrame::Batch batch;
        batch.texture = state.texture;
        batch.blendSource = state.blend.src;
        batch.blendDestination = state.blend.dst;
        // The recorder keeps its own copy, as the geometry is needed only later, in finish.
        batch.vertices.assign(vertices, vertices + vertexCount);
        batch.indices.assign(indices, indices + indexCount);
        frame_.batches.push_back(std::move(batch));
    });
}

FrameRecorder::~FrameRecorder()
{
    if (engine::Renderer* renderer = engine::Director::shared().getRenderer())
        renderer->setBatchObserver({});
}

bool FrameRecorder::finish(const std::string& path, RecordedFrame& frame)
{
    // Recording ends first, so nothing is added to the batches while they are being written.
    if (engine::Renderer* renderer = engine::Director::shared().getRenderer())
        renderer->setBatchObserver({});
    const engine::Director& director = engine::Director::shared();
    if (const engine::GLView* view = director.getOpenGLView()) {
        frame_.pixelsWide = static_cast<int>(view->getFrameSize().width);
        frame_.pixelsHigh = static_cast<int>(view->getFrameSize().height);
    }
    frame_.pointsWide = director.getWinSize().width;
    frame_.pointsHigh = director.getWinSize().height;
    std::vector<const engine::Texture2D*> textures;
    {
        // Many batches can share one texture; the set leaves each name once, and 0 stands for no
        // texture and is skipped.
        std::set<uint32_t> names;
        for (const RecordedFrame::Batch& batch : frame_.batches)
            if (batch.texture) names.insert(batch.texture);
        // A name without a Texture2D gets no picture, but its batches stay in the frame.
        for (uint32_t name : names)
            if (const engine::Texture2D* texture = engine::Texture2D::findByName(name))
                textures.push_back(texture);
    }
    // A texture that cannot be read is left out, so the count of pictures is written again at
    // the end.
    File file(std::fopen(path.c_str(), "wb"));
    bool ok = file && putHeader(file.get(), frame_, textures.size());
    // The header has just been written, so the count lies four bytes back: 24 - 4 = 20.
    const long countAt = ok ? std::ftell(file.get()) - static_cast<long>(sizeof(uint32_t)) : 0;
    for (const engine::Texture2D* texture : textures) {
        if (!ok) break;
        RecordedFrame::Picture picture;
        const Written written = putTexture(file.get(), *texture, picture);
        // An unreadable texture doesn't end the recording; only a failed write does.
        ok = written != Written::kFailed;
        if (written == Written::kAll) frame_.pictures.push_back(std::move(picture));
    }
    // The batches go first, as they continue at the current position and the seek leaves it. If
    // one of five textures was left out, the 5 in the header becomes 4.
    ok = ok && putBatches(file.get(), frame_.batches) &&
         std::fseek(file.get(), countAt, SEEK_SET) == 0 &&
         put(file.get(), static_cast<uint32_t>(frame_.pictures.size()));
    // Handed over even when writing failed. The recorder's own frame is moved from, so one
    // recorder serves for one finish.
    frame = std::move(frame_);
    return ok;
}

} // namespace bench
