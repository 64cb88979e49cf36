#pragma once

#include <array>
#include <string>

#include "engine/scene/Node.h"
#include "engine/sprite/Sprite.h"
#include "engine/ui/NineSliceLayout.h"

namespace engine {

// A picture stretched to any size without stretching its border: it is cut into nine pieces along
// its cap insets (the centre rectangle, in points from the picture's top-left corner; empty means
// a third each way), and the corners keep their size while the edges and the centre stretch. The
// pieces are ordinary sprite children, so that a shader can be set on each (setGLProgram sets it
// on all of them); colour and opacity cascade to them. The content size is the preferred size.
class Scale9Sprite : public Node
{
public:
    enum Piece {
        kTopLeft,
        kTop,
        kTopRight,
        kLeft,
        kCenter,
        kRight,
        kBottomLeft,
        kBottom,
        kBottomRight,
    };

    // A frame of that name from the sprite frame cache, else a picture file; null when neither.
    static Scale9Sprite* create(const std::string& name, const Rect& capInsets = Rect::ZERO);
    static Scale9Sprite* createWithSpriteFrameName(const std::string& name,
                                                   const Rect& capInsets = Rect::ZERO);
    static Scale9Sprite* createWithSpriteFrame(SpriteFrame* frame,
                                               const Rect& capInsets = Rect::ZERO);

    using Node::init;
    bool init(SpriteFrame* frame, const Rect& capInsets);

    void setPreferredSize(const Size& size) { setContentSize(size); }
    const Size& getPreferredSize() const { return getContentSize(); }
    void setContentSize(const Size& size) override;
    // The picture's own size in points.
    const Size& getOriginalSize() const { return originalSize_; }

    void setCapInsets(const Rect& insets);
    // The insets in use (the default thirds when none were given).
    const Rect& getCapInsets() const { return capInsets_; }
    float getInsetLeft() const { return capInsets_.getMinX(); }
    float getInsetTop() const { return capInsets_.getMinY(); }
    float getInsetRight() const { return originalSize_.width - capInsets_.getMaxX(); }
    float getInsetBottom() const { return originalSize_.height - capInsets_.getMaxY(); }
    void setInsetLeft(float inset);
    void setInsetTop(float inset);
    void setInsetRight(float inset);
    void setInsetBottom(float inset);

    // The sprite of a piece; null for a piece with nothing to show (a zero inset).
    Sprite* getPiece(Piece piece) const { return pieces_[piece].get(); }
    void setGLProgram(GLProgram* program) override;
    void setBlendFunc(const BlendFunc& blend);
    const BlendFunc& getBlendFunc() const { return blend_; }

protected:
    Scale9Sprite() = default;
    ~Scale9Sprite() override = default;

private:
    void createPieces();
    void layoutPieces();

    Ref<SpriteFrame> frame_;
    Size originalSize_;
    Rect capInsets_;
    std::array<Ref<Sprite>, 9> pieces_;
    NineSlicePieces layout_{};
    BlendFunc blend_;

    template <class T, class... Args>
    friend T* createWith(Args&&...);
};

} // namespace engine
