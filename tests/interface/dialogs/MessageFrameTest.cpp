/*
 * Lays out a message frame of each type from the sizes of its own pieces, so the checks hold
 * whatever art is loaded. It then checks that the frame sets one opacity for all its pieces.
 */
#include "interface/dialogs/CMessageFrame.h"
#include "tests/interface/InterfaceHarness.h"

using engine::Ref;
using engine::Size;
using interface_test::InterfaceHarness;

// The background fills what the corners leave, and sizes below the art's smallest are raised.
TEST(CMessageFrame, TheBackgroundFillsWhatTheCornersLeave)
{
    InterfaceHarness harness;
    for (kCMessageFrameType type : {kCMessageFrameTypePaper, kCMessageFrameTypeBubble}) {
        Ref<CMessageFrame> frame = CMessageFrame::create(type);
        ASSERT_TRUE(frame);
        const auto& children = frame->getChildren();
        // Stops here on another count, since the pieces are then read by fixed index.
        ASSERT_EQ(children.size(), 9u);
        const Size leftTop = children[1]->getContentSize();
        const Size leftBottom = children[4]->getContentSize();
        const Size rightTop = children[5]->getContentSize();

        // With left corners 20 wide and right ones 30, for example, the background would be 137.5
        // - 50 = 87.5 wide.
        frame->setContentSize({137.5f, 75});
        EXPECT_EQ(
            frame->getBackground()->getContentSize(),
            Size(137.5f - leftTop.width - rightTop.width, 75 - leftBottom.height - leftTop.height));
        EXPECT_EQ(frame->getBackground()->getPosition(),
                  engine::Vec2(leftBottom.width, leftBottom.height));
        EXPECT_EQ(children[5]->getPosition(), engine::Vec2(137.5f, 75)); // right-top corner

        frame->setContentSize({1, 1});
        EXPECT_EQ(frame->getContentSize(), frame->getMinContentSize());
        // Strictly wider than both corners, so the background keeps some width even at the
        // smallest size.
        EXPECT_GT(frame->getMinContentSize().width, leftTop.width + rightTop.width);
    }
    EXPECT_EQ(CMessageFrame::create(static_cast<kCMessageFrameType>(2)), nullptr);
}

// A fading bubble takes its edges and background along in one opacity.
TEST(CMessageFrame, FadesAsOne)
{
    InterfaceHarness harness;
    Ref<CMessageFrame> frame = CMessageFrame::create(kCMessageFrameTypeBubble);
    ASSERT_TRUE(frame);
    // Must be overwritten, not blended: 50 under a frame at 100 would otherwise show as about 20.
    frame->getBackground()->setOpacity(50); // whatever a piece was given
    frame->setOpacity(100);
    for (engine::Node* piece : frame->getChildren()) EXPECT_EQ(piece->getDisplayedOpacity(), 100);
}
