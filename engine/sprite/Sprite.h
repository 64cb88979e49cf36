#pragma once

#include <string>

#include "engine/render/Texture2D.h"
#include "engine/render/Vertex.h"
#include "engine/scene/Node.h"
#include "engine/sprite/SpriteFrame.h"

namespace engine {

// A textured rectangle: a whole picture, a part of one, or a frame of a sheet. Its content size is
// the frame's original (untrimmed) size and its anchor the centre; the trimmed picture sits inside
// at the frame's offset. A sprite keeps its quad in its own space and hands it to the renderer,
// which batches it with its neighbours of the same texture, program and blend.
//
// Colour and opacity come from the node's displayed values and are premultiplied into the quad.
// A flip mirrors the picture only, never the anchor or the children. A rectangle larger than the
// texture tiles it when the texture repeats (Texture2D::setRepeat).
//
// The factories give null, not an abort, for a missing file or frame.
class Sprite : public Node
{
public:
    // A sprite without texture: draws nothing until one is set.
    static Sprite* create();
    static Sprite* create(const std::string& filename);
    static Sprite* create(const std::string& filename, const Rect& rect);
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated = false);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    // Looks in the sprite frame cache first, then for a file of that name.
    static Sprite* createWithSpriteFrameName(const std::string& name);

    bool init() override;
    bool initWithTexture(Texture2D* texture, const Rect& rect, bool rotated);
    bool initWithFile(const std::string& filename);
    bool initWithFile(const std::string& filename, const Rect& rect);
    bool initWithSpriteFrame(SpriteFrame* frame);
    bool initWithSpriteFrameName(const std::string& name);

    // --- picture. Setting a texture keeps the rectangle when the sprite had one, and takes the
    // whole texture when it had none.
    virtual void setTexture(Texture2D* texture);
    // False, keeping the current texture, when the file is missing.
    bool setTexture(const std::string& filename);
    Texture2D* getTexture() const { return texture_.get(); }
    // rect in points of the texture; the content size becomes the rectangle's size.
    void setTextureRect(const Rect& rect);
    void setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize);
    const Rect& getTextureRect() const { return rect_; }
    bool isTextureRectRotated() const { return rectRotated_; }
    // Shows a frame: its texture, rectangle, offset and original size.
    void setSpriteFrame(SpriteFrame* frame);
    // False, keeping the current frame, when no frame or file has that name.
    bool setSpriteFrame(const std::string& name);
    void setDisplayFrame(SpriteFrame* frame) { setSpriteFrame(frame); }
    bool isFrameDisplayed(const SpriteFrame* frame) const;
    // A new frame describing what the sprite shows now.
    SpriteFrame* getSpriteFrame() const;
    // Where the trimmed picture's lower-left corner lies in the content box.
    const Vec2& getOffsetPosition() const { return offsetPosition_; }

    void setFlippedX(bool flipped);
    void setFlippedY(bool flipped);
    bool isFlippedX() const { return flippedX_; }
    bool isFlippedY() const { return flippedY_; }

    // Replaces the blend that follows the texture (premultiplied or not) for good.
    void setBlendFunc(const BlendFunc& blend)
    {
        blend_ = blend;
        blendChosen_ = true;
    }
    const BlendFunc& getBlendFunc() const { return blend_; }

    // The quad in the sprite's own space, as the renderer receives it.
    const Quad& getQuad() const { return quad_; }

    void draw(Renderer& renderer, const glm::mat4& transform, uint32_t flags) override;

protected:
    Sprite() = default;
    ~Sprite() override;

    void updateColor() override;

private:
    void updatePositions();
    void updateTexCoords();

    Ref<Texture2D> texture_;
    Rect rect_;
    bool rectRotated_ = false;
    Vec2 unflippedOffsetInPoints_; // the frame's offset
    Vec2 offsetPosition_;
    bool flippedX_ = false;
    bool flippedY_ = false;
    BlendFunc blend_;
    bool blendChosen_ = false;
    Quad quad_;

    template <class T, class... Args>
    friend T* createWith(Args&&...);
    template <class T, class Init, class... Args>
    friend T* createBy(Init, Args&&...);
};

} // namespace engine
