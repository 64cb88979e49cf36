/*
 * Writes small pictures and texts for tests into a folder named after the process id, so that test
 * processes running side by side do not share files. The writers fill a buffer of four bytes per
 * pixel, row by row, and return the path of the file.
 */
#include "support/common/TestPictures.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/render/Image.h"

namespace testsupport {

namespace {

std::string writePicture(const std::string& name, int width, int height,
                         const std::vector<uint8_t>& rgba)
{
    const std::string path = scratchFolder() + name;
    engine::Image image;
    image.initWithRawData(rgba.data(), width, height, false);
    image.saveToFile(path);
    return path;
}

// The index counts pixels, not bytes: pixel 3 fills bytes 12 to 15.
void put(std::vector<uint8_t>& rgba, size_t index, const engine::Color4B& c)
{
    rgba[index * 4] = c.r;
    rgba[index * 4 + 1] = c.g;
    rgba[index * 4 + 2] = c.b;
    rgba[index * 4 + 3] = c.a;
}

} // namespace

namespace {

// Made on first use and removed when the process ends.
class ScratchFolder
{
public:
    ScratchFolder()
        : path_(std::filesystem::temp_directory_path() /
                ("corvane-test-" + std::to_string(getpid())))
    {
        // Process ids come round again, so a folder of the same name may be left from an earlier
        // run.
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
        // Ends in a slash, as the writers append the file name directly.
        name_ = path_.string() + "/";
    }
    ~ScratchFolder()
    {
        // The overload with an error code does not throw on a file system error, which matters in
        // a destructor.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    const std::string& name() const { return name_; }

private:
    std::filesystem::path path_;
    std::string name_;
};

} // namespace

const std::string& scratchFolder()
{
    static const ScratchFolder folder;
    return folder.name();
}

std::string writeQuadrants(const std::string& name, int size)
{
    std::vector<uint8_t> rgba(static_cast<size_t>(size) * size * 4);
    // Rounds down: a size of 5 gives two columns on the left and three on the right.
    const int half = size / 2;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const engine::Color4B& c = y < half ? (x < half ? kTopLeft : kTopRight)
                                                : (x < half ? kBottomLeft : kBottomRight);
            put(rgba, static_cast<size_t>(y) * size + x, c);
        }
    return writePicture(name, size, size, rgba);
}

std::string writeSolid(const std::string& name, int width, int height,
                       const engine::Color4B& colour)
{
    std::vector<uint8_t> rgba(static_cast<size_t>(width) * height * 4);
    for (size_t i = 0; i < static_cast<size_t>(width) * height; ++i) put(rgba, i, colour);
    return writePicture(name, width, height, rgba);
}

std::string writeText(const std::string& name, const std::string& text)
{
    const std::string path = scratchFolder() + name;
    // The temporary stream closes at the end of this statement, so the text is written out before
    // the path is returned.
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

} // namespace testsupport
