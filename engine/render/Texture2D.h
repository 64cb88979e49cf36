#pragma once

#include <GLES2/gl2.h>

#include "engine/base/Object.h"
#include "engine/math/Geometry.h"

namespace engine {

class Image;

// A picture on the GPU, RGBA. Its size in points is its size in pixels divided by the content
// scale, which is one for the whole game (1, 2 or 4) whatever folder a picture came from. Each
// upload is counted in Counters::textureUploads.
//
// Filtering is linear by default (setAntiAliasTexParameters) and nearest with
// setAliasTexParameters; setRepeat() lets a sprite whose rectangle is larger than the texture
// tile it (GLES 2 needs the texture NPOT extension for that when the size is no power of two;
// Mesa has it).
class Texture2D : public Object
{
public:
    static Texture2D* createWithImage(const Image& image);
    // Rows in the order given: the first row is texture coordinate v = 0, the top of a picture.
    static Texture2D* createWithData(const uint8_t* rgba, int pixelsWide, int pixelsHigh,
                                     bool premultiplied);
    // An empty texture of that size, to render into.
    static Texture2D* createEmpty(int pixelsWide, int pixelsHigh);
    // A texture of that size of which only the first rows of the data are uploaded: for pictures
    // that fill from the top and never show the rows below what they filled.
    static Texture2D* createWithTopRows(const uint8_t* rgba, int pixelsWide, int pixelsHigh,
                                        int rows, bool premultiplied);

    bool init(const uint8_t* rgba, int pixelsWide, int pixelsHigh, bool premultiplied);

    // Writes rows of a picture of the texture's size into it, in place: rgba holds the whole
    // picture, rows from the top, and only rows first to first + count - 1 go to GL.
    void updateRows(const uint8_t* rgba, int first, int count);

    GLuint getName() const { return name_; }
    int getPixelsWide() const { return pixelsWide_; }
    int getPixelsHigh() const { return pixelsHigh_; }
    Size getContentSizeInPixels() const
    {
        return {static_cast<float>(pixelsWide_), static_cast<float>(pixelsHigh_)};
    }
    Size getContentSize() const { return getContentSizeInPixels() / contentScale(); }
    bool hasPremultipliedAlpha() const { return premultiplied_; }

    void setAntiAliasTexParameters();
    void setAliasTexParameters();
    bool isAntiAliased() const { return antiAliased_; }
    void setRepeat(bool repeat);
    bool isRepeated() const { return repeated_; }

    // The live texture of a GL name, or null; for code that sees only names (a recorded frame).
    static Texture2D* findByName(GLuint name);

    // The largest texture side this GL accepts, in pixels.
    static int maxTextureSize();
    // Pixels per point of every picture: the director's content scale factor.
    static float contentScale();

protected:
    Texture2D() = default;
    ~Texture2D() override;

private:
    void applyParameters();
    void uploadRows(const uint8_t* rgba, int first, int count);

    GLuint name_ = 0;
    int pixelsWide_ = 0;
    int pixelsHigh_ = 0;
    bool premultiplied_ = true;
    bool antiAliased_ = true;
    bool repeated_ = false;

    template <class T, class... Args>
    friend T* createWith(Args&&...);
    template <class T, class Init, class... Args>
    friend T* createBy(Init, Args&&...);
};

} // namespace engine
