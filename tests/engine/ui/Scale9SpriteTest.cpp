/*
 * Builds stretchable panels from a four-colour picture and checks both the boxes of their pieces
 * and the pixels they draw. Each quadrant has its own colour, so a pixel tells which part of the
 * picture it came from. Tests that draw put the panel under root_ and render that tree before
 * reading pixels.
 */
#include "engine/ui/Scale9Sprite.h"
#include "engine/render/GLProgramCache.h"
#include "engine/render/TextureCache.h"

#include "support/common/GLTestContext.h"
#include "support/common/TestPictures.h"

#include <gtest/gtest.h>

namespace {

using engine::Rect;
using engine::Ref;
using engine::Scale9Sprite;

class Scale9SpriteTest : public testing::Test
{
protected:
    // Declared first, so the graphics context exists before the other members and is destroyed
    // after them.
    testsupport::SceneRenderer screen_{160, 100};
    Ref<engine::Node> root_ = engine::Node::create();
    // 30 x 30, a colour in each quadrant.
    std::string picture_ = testsupport::writeQuadrants("panel.png", 30);
};

TEST_F(Scale9SpriteTest, PiecesKeepCornersAndStretchTheRest)
{
    ASSERT_TRUE(screen_.ready()) << screen_.error();
    Ref<Scale9Sprite> panel = Scale9Sprite::create(picture_);
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->getCapInsets(), Rect(10, 10, 10, 10)); // a third each way
    // Set after creation, so pieces that already exist must be laid out again.
    panel->setPreferredSize({100, 60});
    EXPECT_EQ(panel->getContentSize(), engine::Size(100, 60));
    EXPECT_EQ(panel->getChildrenCount(), 9u);
    // Boxes are in the panel's space with y up, so the top row starts at 60 - 10 = 50.
    EXPECT_EQ(panel->getPiece(Scale9Sprite::kTopLeft)->getBoundingBox(), Rect(0, 50, 10, 10));
    EXPECT_EQ(panel->getPiece(Scale9Sprite::kTop)->getBoundingBox(), Rect(10, 50, 80, 10));
    EXPECT_EQ(panel->getPiece(Scale9Sprite::kCenter)->getBoundingBox(), Rect(10, 10, 80, 40));
    EXPECT_EQ(panel->getPiece(Scale9Sprite::kBottomRight)->getBoundingBox(), Rect(90, 0, 10, 10));

    // The corners show the picture's corners, unstretched, wherever the panel is placed.
    panel->setPosition(80, 50); // centred: spans 30..130 x 20..80
    root_->addChild(panel);
    screen_.render(*root_);
    // Two points in from the panel's corner at (30, 80), well inside the 10 x 10 piece.
    EXPECT_EQ(screen_.pixel(32, 78), testsupport::kTopLeft);
    EXPECT_EQ(screen_.pixel(128, 78), testsupport::kTopRight);
    EXPECT_EQ(screen_.pixel(32, 22), testsupport::kBottomLeft);
    EXPECT_EQ(screen_.pixel(128, 22), testsupport::kBottomRight);
    // x 50 is 10 into the 80-wide top piece, which maps to 10 + 10 x 10 / 80 = 11.25 in the
    // picture, still left of the colour change at 15.
    EXPECT_EQ(screen_.pixel(50, 78), testsupport::kTopLeft); // the top edge, stretched
    // Left of the panel, so the background shows.
    EXPECT_EQ(screen_.pixel(20, 50), engine::Color4B(0, 0, 0, 255));
}

TEST_F(Scale9SpriteTest, ExplicitInsetsOnePixelColumnAndZeroSides)
{
    ASSERT_TRUE(screen_.ready()) << screen_.error();
    // A one-point middle column at x 14: everything between the caps is that column.
    Ref<Scale9Sprite> column = Scale9Sprite::create(picture_, {14, 0, 1, 30});
    column->setPreferredSize({120, 30});
    EXPECT_EQ(column->getPiece(Scale9Sprite::kTop), nullptr); // zero-height rows have no piece
    // The caps are 14 and 30 - 15 = 15 wide, which leaves 120 - 29 = 91 for the middle.
    EXPECT_EQ(column->getPiece(Scale9Sprite::kCenter)->getBoundingBox(), Rect(14, 0, 91, 30));
    EXPECT_EQ(column->getPiece(Scale9Sprite::kRight)->getBoundingBox(), Rect(105, 0, 15, 30));

    Ref<Scale9Sprite> sides = Scale9Sprite::create(picture_, {0, 5, 30, 20});
    sides->setPreferredSize({90, 40});
    // A side inset of 0 gives a column without width, and that has no piece either.
    EXPECT_EQ(sides->getPiece(Scale9Sprite::kLeft), nullptr);
    EXPECT_EQ(sides->getPiece(Scale9Sprite::kCenter)->getBoundingBox(), Rect(0, 5, 90, 30));

    // With the corner at the origin, screen coordinates equal panel coordinates.
    column->setAnchorPoint({0, 0});
    root_->addChild(column);
    screen_.render(*root_);
    // The stretched column is the picture's column 14, in its left (red over blue) half; linear
    // filtering lets a trace of column 15 in.
    EXPECT_PRED3(testsupport::nearWithin, screen_.pixel(60, 25), testsupport::kTopLeft, 8);
    EXPECT_PRED3(testsupport::nearWithin, screen_.pixel(60, 5), testsupport::kBottomLeft, 8);
    // Five points into the right cap, which is unstretched: picture column 20, in the right half.
    EXPECT_EQ(screen_.pixel(110, 25), testsupport::kTopRight);
}

TEST_F(Scale9SpriteTest, TurnedSheetFramesShowTheSameCornersAsTheirSprite)
{
    ASSERT_TRUE(screen_.ready()) << screen_.error();
    engine::Texture2D* texture = engine::TextureCache::shared().addImage(picture_);
    // The same texture area, marked as stored turned in its sheet. Sprite and panel both have to
    // turn it back, so the plain sprite serves as the reference.
    Ref<engine::SpriteFrame> turned = engine::SpriteFrame::createWithTexture(
        texture, {0, 0, 30, 30}, true, engine::Vec2::ZERO, {30, 30});
    Ref<engine::Sprite> whole = engine::Sprite::createWithSpriteFrame(turned);
    Ref<Scale9Sprite> panel = Scale9Sprite::createWithSpriteFrame(turned);
    whole->setPosition(40, 50);
    panel->setPosition(120, 50);
    root_->addChild(whole);
    root_->addChild(panel);
    screen_.render(*root_);
    // The first four offsets fall in corner pieces; the last two fall in the top and right edge
    // pieces, as the centre reaches 5 points from the middle. Both nodes are 30 x 30, so nothing
    // is stretched and the pixels must match exactly.
    for (auto [dx, dy] : {std::pair{-13, -13}, {13, -13}, {-13, 13}, {13, 13}, {-3, 8}, {8, -3}}) {
        SCOPED_TRACE(testing::Message() << dx << "," << dy);
        EXPECT_EQ(screen_.pixel(120 + dx, 50 + dy), screen_.pixel(40 + dx, 50 + dy));
    }
}

TEST_F(Scale9SpriteTest, ShaderOpacityAndColourReachEveryPiece)
{
    Ref<Scale9Sprite> panel = Scale9Sprite::create(picture_);
    // Nothing is drawn here; the program serves as a pointer to recognise on the pieces.
    engine::GLProgram* grey = engine::GLProgramCache::shared().get(engine::GLProgramCache::kColor);
    panel->setGLProgram(grey);
    panel->setOpacity(100);
    panel->setColor({10, 20, 30});
    for (engine::Node* piece : panel->getChildren()) {
        EXPECT_EQ(piece->getGLProgram(), grey);
        // The displayed values are read because the panel's settings arrive through the parent. No
        // cascade switch is set here, so the panel has to pass them on by itself.
        EXPECT_EQ(piece->getDisplayedOpacity(), 100);
        EXPECT_EQ(piece->getDisplayedColor(), engine::Color3B(10, 20, 30));
    }
    // A missing picture yields null, not an empty panel.
    EXPECT_EQ(Scale9Sprite::create("no/such/panel.png"), nullptr);
}

} // namespace
