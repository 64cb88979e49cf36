#include "engine/text/Label.h"
#include "engine/base/Counters.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"

#include "support/common/GLTestContext.h"

#include <gtest/gtest.h>

namespace {

using engine::Label;
using engine::Ref;
using engine::Size;

const std::string kFont = "/usr/share/fonts/truetype/paratype/PTS75F.ttf";

TEST(Label, SizeIsKnownAtOnceAndMatchesMeasuring)
{
    Ref<Label> label = Label::create("Hello", kFont, 12);
    ASSERT_TRUE(label);
    const Size hello = label->getContentSize();
    EXPECT_GT(hello.width, 10);
    EXPECT_GT(hello.height, 10);

    label->setString("Hello, world");
    EXPECT_GT(label->getContentSize().width, hello.width);
    EXPECT_EQ(label->getContentSize(), engine::measureText("Hello, world", kFont, 12));
    label->setString("");
    EXPECT_EQ(label->getContentSize(), Size(0, 0));

    // Cyrillic and accented Latin have glyphs of their own, measured like any other.
    float one = engine::measureText("Ж", kFont, 12).width;
    EXPECT_GT(one, 5);
    EXPECT_NEAR(engine::measureText("ЖЖЖЖ", kFont, 12).width, 4 * one, 0.5f);
    EXPECT_GT(engine::measureText("Привет, Ёлка", kFont, 12).width,
              engine::measureText("Privet", kFont, 12).width);
    EXPECT_GT(engine::measureText("é", kFont, 12).width, 0);

    // Fractional sizes keep their own widths.
    EXPECT_LT(engine::measureText("Hello", kFont, 7).width,
              engine::measureText("Hello", kFont, 7.5f).width);
}

TEST(Label, WrapsToItsBoxAndMeasuresInPointsAtAnyScale)
{
    const std::string text = "The harbour master counts every barrel twice";
    Ref<Label> wrapped = Label::create(text, kFont, 12, {80, 0});
    EXPECT_GT(wrapped->getLineCount(), 2);
    EXPECT_FLOAT_EQ(wrapped->getContentSize().width, 80);
    EXPECT_NEAR(wrapped->getContentSize().height,
                wrapped->getLineCount() * wrapped->getLineHeight(), 0.01f);
    EXPECT_EQ(wrapped->getContentSize(), engine::measureText(text, kFont, 12, 80));

    Ref<Label> boxed = Label::create(text, kFont, 12, {300, 100}, engine::TextHAlignment::kCenter,
                                     engine::TextVAlignment::kCenter);
    EXPECT_EQ(boxed->getContentSize(), Size(300, 100));

    // At twice the content scale the glyphs are drawn twice as large, the size in points stays.
    const Size atOne = engine::measureText(text, kFont, 12);
    engine::Director::shared().setContentScaleFactor(2);
    const Size atTwo = engine::measureText(text, kFont, 12);
    engine::Director::shared().setContentScaleFactor(1);
    EXPECT_NEAR(atTwo.width, atOne.width, atOne.width * 0.03f);
    EXPECT_NEAR(atTwo.height, atOne.height, 1);
}

TEST(Label, OutlineIsCappedByTheFontSize)
{
    Ref<Label> label = Label::create("Gold", kFont, 12);
    label->enableOutline({0, 0, 0, 255}, 20);
    EXPECT_FLOAT_EQ(label->getOutlineSize(), 1.2f);
    Ref<Label> small = Label::create("Gold", kFont, 6);
    small->enableOutline({0, 0, 0, 255}, 35);
    EXPECT_FLOAT_EQ(small->getOutlineSize(), 1);
    small->enableOutline({0, 0, 0, 255}, 0.5f);
    EXPECT_FLOAT_EQ(small->getOutlineSize(), 0.5f);
}

TEST(Label, MissingFontFallsBackWithOneLogLine)
{
    int lines = 0;
    engine::setLogSink([&](std::string_view) { ++lines; });
    Ref<Label> missing = Label::create("Hello", "fonts/NoSuchFont.ttf", 12);
    Ref<Label> again = Label::create("Hello", "fonts/NoSuchFont.ttf", 12);
    engine::setLogSink({});
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->getContentSize(), Label::create("Hello", kFont, 12)->getContentSize());
    EXPECT_EQ(lines, 1);
    // The named font is recorded as missing for the scenarios; the fallback's probe is not.
    EXPECT_EQ(engine::takeMissing(engine::MissingKind::kFile),
              std::vector<std::string>{"fonts/NoSuchFont.ttf"});
}

class LabelDraw : public testing::Test
{
protected:
    testsupport::SceneRenderer screen_{160, 80};
    Ref<engine::Node> root_ = engine::Node::create();
};

TEST_F(LabelDraw, SteadyFrameRendersNoGlyphUploadsNothingAndIsOneBatch)
{
    ASSERT_TRUE(screen_.ready()) << screen_.error();
    Ref<Label> label = Label::create("Жёлудь and oak", kFont, 14);
    label->enableShadow({0, 0, 0, 128}, {1, -1});
    label->enableOutline({80, 40, 0, 255}, 1);
    label->setPosition(80, 40);
    root_->addChild(label);

    screen_.render(*root_);
    auto before = engine::CounterSnapshot::take();
    label->setString("Жёлудь and oak");
    screen_.render(*root_);
    auto steady = engine::CounterSnapshot::take() - before;
    EXPECT_EQ(steady.glyphRenders, 0u);
    EXPECT_EQ(steady.textureUploads, 0u);
    EXPECT_EQ(screen_.renderer().getDrawCallsThisFrame(), 1u);

    // A new text draws only its new glyphs.
    before = engine::CounterSnapshot::take();
    label->setString("Жёлудь and oaks");
    screen_.render(*root_);
    EXPECT_EQ((engine::CounterSnapshot::take() - before).glyphRenders, 2u); // "s" and its outline
}

// A window's first frame shows labels with new glyphs beside labels already shown in the same font
// and size: the glyphs went into the atlas as the labels were made, so the frame draws them all
// from one texture, in one batch.
TEST_F(LabelDraw, NewLabelsShareTheShownLabelsTextureInTheirFirstFrame)
{
    ASSERT_TRUE(screen_.ready()) << screen_.error();
    Ref<Label> shown = Label::create("oak", kFont, 13);
    shown->setPosition(40, 40);
    root_->addChild(shown);
    screen_.render(*root_);

    Ref<Label> added = Label::create("ЖЖЖ", kFont, 13);
    added->setPosition(120, 40);
    root_->addChild(added);
    const auto before = engine::CounterSnapshot::take();
    screen_.render(*root_);
    const auto spent = engine::CounterSnapshot::take() - before;
    EXPECT_EQ(spent.glyphRenders, 0u);
    EXPECT_EQ(spent.textureUploads, 1u);
    EXPECT_EQ(screen_.renderer().getDrawCallsThisFrame(), 1u);
    int inked = 0;
    for (int x = 100; x < 140; ++x)
        for (int y = 30; y < 50; ++y) inked += screen_.pixel(x, y).r > 200;
    EXPECT_GT(inked, 20);
}

TEST_F(LabelDraw, FillShadowAndTintReachThePixels)
{
    ASSERT_TRUE(screen_.ready()) << screen_.error();
    // A tall "I" is a solid stem: its middle shows the fill, the shadow lies beside it.
    Ref<Label> label = Label::create("I", kFont, 40);
    label->setTextColor({255, 0, 0, 255});
    label->enableShadow({0, 0, 255, 255}, {12, 0});
    label->setPosition(80, 40);
    root_->addChild(label);
    screen_.render(*root_);
    EXPECT_PRED3(testsupport::nearWithin, screen_.pixel(80, 40), engine::Color4B(255, 0, 0, 255), 8)
        << testsupport::describe(screen_.pixel(80, 40));
    EXPECT_PRED3(testsupport::nearWithin, screen_.pixel(92, 40), engine::Color4B(0, 0, 255, 255), 8)
        << testsupport::describe(screen_.pixel(92, 40));
    EXPECT_EQ(screen_.pixel(120, 40), engine::Color4B(0, 0, 0, 255));

    // The node's colour tints the fill; half opacity halves it.
    label->setColor({255, 255, 0});
    label->setOpacity(128);
    screen_.render(*root_);
    EXPECT_PRED3(testsupport::nearWithin, screen_.pixel(80, 40), engine::Color4B(128, 0, 0, 255), 8)
        << testsupport::describe(screen_.pixel(80, 40));
}

} // namespace
