/*
 * Checks the geometry of the window building blocks: frames, stretching buttons, headers, name
 * plates, dotted lines, captions and titles. Many expected sizes are computed from the loaded
 * pictures or from the objects' own getters, so redrawn art of another size moves both sides of a
 * comparison together. Tests that create frames, buttons, headers or labels first construct an
 * InterfaceHarness and keep it to the end of the body; the scaling table uses bare nodes and does
 * without one.
 */
#include "interface/factory/WindowParts.h"
#include "engine/render/TextureCache.h"
#include "engine/sprite/Sprite.h"
#include "engine/text/Label.h"
#include "interface/common/UIStyle.h"
#include "interface/widgets/ExtendableButton.h"
#include "interface/windows/WindowFrame.h"
#include "support/common/TestPictures.h"
#include "tests/interface/InterfaceHarness.h"

using engine::Rect;
using engine::Ref;
using engine::Size;
using interface_test::InterfaceHarness;

TEST(WindowFrame, TheInnerSizeIsWhatTheBorderLeavesAndSmallSizesAreRaised)
{
    InterfaceHarness harness;
    for (kWindowFrameType type : {kWindowFrameTypeDefault, kWindowFrameTypeGold}) {
        Ref<WindowFrame> frame = WindowFrame::create(type);
        ASSERT_TRUE(frame);
        // The border width l counts left and right together: the inner rectangle starts at l / 2,
        // while the outer width exceeds the content by the whole l. Half of b likewise gives the
        // inner rectangle's lower edge.
        const float l = frame->getBorderWidth(), b = frame->getBottomBorderHeight();
        frame->setInnerSize({300, 200});
        EXPECT_EQ(frame->getInnerRect(), Rect(l / 2, b / 2, 300, 200));
        EXPECT_EQ(frame->getOuterRect().size.width, frame->getContentSize().width + l);

        // A request below the minimum is raised to it, not refused; a refusal would leave the size
        // from the inner-size call above.
        frame->setContentSize({1, 1});
        EXPECT_EQ(frame->getContentSize(), frame->getMinContentSize());
    }
    // 2 is neither of the two types above, and create answers it with null instead of a default
    // frame.
    EXPECT_EQ(WindowFrame::create(static_cast<kWindowFrameType>(2)), nullptr);
}

// Counts the children of the frame's background, its first child, since a fill shows up there as
// one extra node. 300 lies between 256 and 512 and is turned down without a trace, 256 is
// accepted.
TEST(WindowFrame, TilesOnlyTexturesWithPowerOfTwoSides)
{
    InterfaceHarness harness;
    Ref<WindowFrame> frame = WindowFrame::create(kWindowFrameTypeDefault);
    // The size is set before the fill, and the tiled node is expected to cover exactly this
    // content area.
    frame->setContentSize({600, 400});
    auto& textures = engine::TextureCache::shared();
    engine::Texture2D* odd = textures.addImage(testsupport::writeQuadrants("odd.png", 300));
    engine::Texture2D* even = textures.addImage(testsupport::writeQuadrants("even.png", 256));
    ASSERT_TRUE(odd && even);
    // The background may have children of its own, so the checks compare with this count instead
    // of with zero.
    const size_t before = frame->getChildren().front()->getChildrenCount();
    frame->fillWithTexture(odd);
    EXPECT_EQ(frame->getChildren().front()->getChildrenCount(), before);
    frame->fillWithTexture(even);
    engine::Node* background = frame->getChildren().front();
    ASSERT_EQ(background->getChildrenCount(), before + 1);
    EXPECT_EQ(background->getChildren().back()->getContentSize(), Size(600, 400));
    // Null takes the fill away again and brings the count back to where it began.
    frame->fillWithTexture(nullptr);
    EXPECT_EQ(background->getChildrenCount(), before);
}

TEST(ExtendableButton, StretchesOnlyInWidthAndNeverBelowItsPicture)
{
    InterfaceHarness harness;
    for (kButtonType type : {kButtonTypeSmall, kButtonTypeBig}) {
        Ref<CExtendableButton> button = CExtendableButton::create(false, type, kButtonColorGreen);
        ASSERT_TRUE(button);
        // The offset is the room lost at one end, so inner and outer width differ by twice this
        // value.
        const float offset = type == kButtonTypeBig ? 15 : 14;
        const Size picture(button->getMinWidth(), button->getHeight());
        EXPECT_EQ(button->getInnerOffsetX(), offset);

        // Half the picture's width is too narrow, so the button stays at the picture's full size
        // and the inner width follows from that, not from the request.
        button->setWidth(picture.width / 2);
        EXPECT_EQ(button->getContentSize(), picture);
        EXPECT_EQ(button->getInnerWidth(), picture.width - 2 * offset);

        button->setInnerWidth(100);
        // 100 inside needs 128 outside for the small type and 130 for the big one; the maximum
        // covers a picture that is wider than that.
        const float width = std::max(100 + 2 * offset, picture.width);
        EXPECT_EQ(button->getContentSize(), Size(width, picture.height));

        // The height of 999 is dropped and only the width is taken; the background has to follow,
        // or the button would be drawn at another size than it reports.
        button->setContentSize({200, 999});
        EXPECT_EQ(button->getContentSize(), Size(200, picture.height));
        EXPECT_EQ(button->getBackground()->getContentSize(), Size(200, picture.height));
    }
}

TEST(ExtendableButton, LightGreenComesOnlyInTheBigHeight)
{
    struct Case
    {
        kButtonType type;
        kButtonColor color;
        bool active;
        const char* file;
    };
    // The first row is the fallback: light green in the small height gets the plain green picture.
    // The active state only adds a suffix to the name.
    for (const Case& c :
         {Case{kButtonTypeSmall, kButtonColorLightGreen, false, "btn_green_small.png"},
          Case{kButtonTypeBig, kButtonColorLightGreen, false, "btn_light_green_big.png"},
          Case{kButtonTypeBig, kButtonColorRed, true, "btn_red_big_active.png"},
          Case{kButtonTypeSmall, kButtonColorCyan, true, "btn_cyan_small_active.png"}}) {
        EXPECT_EQ(CExtendableButton::textureName(c.type, c.color, c.active),
                  std::string("interface/button/") + c.file);
    }
    InterfaceHarness harness;
    // The loop relies on the colours being consecutive values from green to light green; one added
    // outside that span would go untested.
    for (int colour = kButtonColorGreen; colour <= kButtonColorLightGreen; ++colour) {
        for (bool active : {false, true}) {
            EXPECT_TRUE(CExtendableButton::create(active, kButtonTypeBig,
                                                  static_cast<kButtonColor>(colour)))
                << colour;
        }
    }
}

TEST(WindowParts, ScaleToFitAndSqueezeTable)
{
    struct Case
    {
        // keep is passed to scaleToFit alone; rows with squeeze set call squeezeNode, which takes
        // no such choice.
        Size node, box;
        bool keep;
        bool squeeze;
        float sx, sy;
    };
    // A 200 x 100 node in a 100 x 100 box has the ratios 0.5 and 1: keeping proportions uses the
    // smaller for both axes, otherwise each axis takes its own. A 50 x 50 node is enlarged to 2 by
    // scaleToFit but left at 1 by squeezeNode, which only ever shrinks in these rows.
    for (const Case& c : {Case{{200, 100}, {100, 100}, true, false, 0.5f, 0.5f},
                          Case{{200, 100}, {100, 100}, false, false, 0.5f, 1.0f},
                          Case{{50, 50}, {100, 100}, true, false, 2.0f, 2.0f},
                          Case{{50, 50}, {100, 100}, true, true, 1.0f, 1.0f},
                          Case{{400, 100}, {100, 100}, true, true, 0.25f, 0.25f}}) {
        Ref<engine::Node> node = engine::Node::create();
        node->setContentSize(c.node);
        if (c.squeeze)
            squeezeNode(node, c.box);
        else
            scaleToFit(node, c.box, c.keep);
        EXPECT_FLOAT_EQ(node->getScaleX(), c.sx);
        EXPECT_FLOAT_EQ(node->getScaleY(), c.sy);
    }
    // A null node is handed back as null, so a failed creation can be passed straight through.
    EXPECT_EQ(scaleToFit(nullptr, {1, 1}, true), nullptr);
}

TEST(WindowParts, HeadersNamePlatesAndDottedLinesTakeTheirSizes)
{
    InterfaceHarness harness;
    Ref<engine::Sprite> base = createSprite("interface/window/header/base_big.png");
    ASSERT_TRUE(base);
    const Size art = base->getContentSize();
    Ref<engine::Node> wide = createWindowHeader(art.width * 2, kWindowHeaderTypeBigRibbons, true);
    Ref<engine::Node> narrow = createWindowHeader(art.width / 2, kWindowHeaderTypeBig, false);
    ASSERT_TRUE(wide && narrow);
    // Past the art's width the header grows no taller; below it, the height shrinks in proportion.
    // The 3 units on top are not scaled: art 80 high gives 83 when wide and 43 at half width.
    EXPECT_FLOAT_EQ(wide->getContentSize().height, art.height + 3);
    EXPECT_FLOAT_EQ(narrow->getContentSize().height, art.height / 2 + 3);

    Ref<engine::Sprite> cap = createSprite("interface/window/name_panel_left.png");
    Ref<engine::Sprite> centre = createSprite("interface/window/name_panel_center.png");
    Ref<engine::Node> plate = createNamePanelWithWidth(300);
    ASSERT_TRUE(plate && cap && centre);
    // The plate is as tall as the taller of its two pictures.
    EXPECT_EQ(plate->getContentSize(),
              Size(300, std::max(cap->getContentSize().height, centre->getContentSize().height)));
    EXPECT_EQ(createNamePanelWithHeight(40)->getContentSize().height, 40);

    // Length zero still yields a visible dot, while a length of 200 is reported exactly and not
    // rounded to whole dots.
    Ref<engine::Node> dot = createDottedLine(0, {255, 255, 255}, 255);
    Ref<engine::Node> line = createDottedLine(200, {255, 255, 255}, 255);
    ASSERT_TRUE(dot && line);
    EXPECT_GT(dot->getContentSize().width, 0);
    EXPECT_EQ(line->getContentSize().width, 200);
}

// A title of the usual size stands on the header's cloth: clear of the frame's top border, which
// the header tucks behind, and below the header's top, on both heights of header.
TEST(WindowParts, HeaderTitlesStandOnTheClothAboveTheFrameBorder)
{
    InterfaceHarness harness;
    Ref<WindowFrame> frame = WindowFrame::create(kWindowFrameTypeDefault);
    ASSERT_TRUE(frame);
    const float border = frame->getTopBorderHeight() / 2;
    LabelStyle style;
    style.size = 12;
    Ref<engine::Label> title = createLabel("Warehouse", style);
    ASSERT_TRUE(title);
    const float half = title->getContentSize().height / 2;
    for (kWindowHeaderType type : {kWindowHeaderTypeSmall, kWindowHeaderTypeBig}) {
        Ref<engine::Node> header = createWindowHeader(400, type, true);
        ASSERT_TRUE(header) << type;
        // The returned height is treated as the title's centre, so half a label goes either way: a
        // centre of 30 with a label 14 high spans 23 to 37.
        const float y = windowHeaderTitleHeight(*header);
        EXPECT_GE(y - half, border) << type;
        EXPECT_LE(y + half, header->getContentSize().height) << type;
    }
}

// A caption longer than its button's room (a longer language) shrinks to the space between the
// curved ends; a short one keeps its size, and a button sized by its caption never shrinks it.
TEST(WindowParts, LongCaptionsAndTitlesShrinkToTheirRoom)
{
    InterfaceHarness harness;
    // Finds the first label among the item's direct children, or null when there is none.
    const auto captionOf = [](engine::MenuItemSprite* item) -> engine::Node* {
        for (engine::Node* child : item->getChildren())
            if (dynamic_cast<engine::Label*>(child)) return child;
        return nullptr;
    };
    struct Case
    {
        const char* caption;
        float width;
        bool shrinks;
    };
    // Width 0 lets the caption decide the button's size, which is why the same long text shrinks
    // at 105 but not there.
    for (const Case& c :
         {Case{"Go", 105, false}, Case{"Построить и улучшить сразу все здания", 105, true},
          Case{"Построить и улучшить сразу все здания", 0, false}}) {
        ButtonSpec look;
        look.caption = c.caption;
        look.width = c.width;
        Ref<engine::MenuItemSprite> item = createButton(look);
        ASSERT_TRUE(item) << c.caption;
        engine::Node* caption = captionOf(item.get());
        ASSERT_TRUE(caption) << c.caption;
        // The content size ignores the node's own scale, so the width on screen needs the factor.
        const float shown = caption->getContentSize().width * caption->getScaleX();
        // This second button is built only to read the end offset for the same type and colour.
        Ref<CExtendableButton> face = CExtendableButton::create(false, look.type, look.color);
        ASSERT_TRUE(face);
        const float room = item->getContentSize().width - 2 * face->getInnerOffsetX();
        EXPECT_LE(shown, room + 0.01f) << c.caption;
        EXPECT_EQ(caption->getScaleX() < 1, c.shrinks) << c.caption;
        // Both axes shrink alike, so the letters keep their shape.
        EXPECT_FLOAT_EQ(caption->getScaleX(), caption->getScaleY()) << c.caption;
    }

    Ref<engine::Sprite> base = createSprite("interface/window/header/base_small.png");
    ASSERT_TRUE(base);
    const float art = base->getContentSize().width;
    // With art 400 wide, a header of 800 still offers a title less than 400, and a header of 200
    // offers between 100 and 200.
    EXPECT_LT(windowHeaderTitleWidth(art * 2, kWindowHeaderTypeSmall), art);
    EXPECT_LT(windowHeaderTitleWidth(art / 2, kWindowHeaderTypeSmall), art / 2);
    EXPECT_GT(windowHeaderTitleWidth(art / 2, kWindowHeaderTypeSmall), art / 4);
}
