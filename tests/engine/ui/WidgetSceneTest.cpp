#include "engine/particles/ParticleSystem.h"
#include "engine/render/Image.h"
#include "engine/render/TextureCache.h"
#include "engine/text/Label.h"
#include "engine/ui/ProgressTimer.h"
#include "engine/ui/Scale9Sprite.h"

#include "support/common/GLTestContext.h"
#include "support/common/TestPictures.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using engine::Color4B;
using engine::Ref;

const std::string kFont = "/usr/share/fonts/truetype/paratype/PTS75F.ttf";
constexpr Color4B kBorder{110, 50, 20, 255};
constexpr Color4B kCloth{200, 40, 40, 255};

// A 24 x 24 panel picture: a dark wooden border of 4 pixels round red cloth.
std::string writePanel()
{
    std::vector<uint8_t> rgba(24 * 24 * 4);
    for (int y = 0; y < 24; ++y) {
        for (int x = 0; x < 24; ++x) {
            bool border = x < 4 || y < 4 || x >= 20 || y >= 20;
            Color4B c = border ? kBorder : kCloth;
            uint8_t* p = &rgba[(y * 24 + x) * 4];
            p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
        }
    }
    engine::Image image;
    image.initWithRawData(rgba.data(), 24, 24, false);
    std::string path = testsupport::scratchFolder() + "panel.png";
    image.saveToFile(path);
    return path;
}

// A soft round spark, 16 x 16, white with alpha falling off from the centre.
std::string writeSpark()
{
    std::vector<uint8_t> rgba(16 * 16 * 4);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            float d = std::hypot(x - 7.5f, y - 7.5f) / 8;
            uint8_t* p = &rgba[(y * 16 + x) * 4];
            p[0] = p[1] = p[2] = 255;
            p[3] = static_cast<uint8_t>(std::max(0.f, 1 - d) * 255);
        }
    }
    engine::Image image;
    image.initWithRawData(rgba.data(), 16, 16, false);
    std::string path = testsupport::scratchFolder() + "spark.png";
    image.saveToFile(path);
    return path;
}

// Everything this part of the engine draws, in one scene: labels with shadow, outline and
// Cyrillic, a nine-slice panel, a progress bar and a burst of sparks. The frame is kept as a
// picture in the build folder for a look by eye.
TEST(WidgetScene, DrawsLabelsPanelBarAndParticlesTogether)
{
    testsupport::SceneRenderer screen(320, 200);
    ASSERT_TRUE(screen.ready()) << screen.error();
    screen.setBackground({240, 225, 190, 255});
    Ref<engine::Node> root = engine::Node::create();

    Ref<engine::Scale9Sprite> panel = engine::Scale9Sprite::create(writePanel(), {8, 8, 8, 8});
    ASSERT_TRUE(panel);
    panel->setPreferredSize({280, 120});
    panel->setPosition(160, 110);
    root->addChild(panel);

    Ref<engine::Label> title = engine::Label::create("Корабль прибыл в порт!", kFont, 18);
    title->setTextColor({255, 230, 120, 255});
    title->enableShadow({0, 0, 0, 160}, {2, -2});
    title->setPosition(160, 145);
    root->addChild(title);

    Ref<engine::Label> gold = engine::Label::create("Gold: 1 250 · Café déjà vu", kFont, 13);
    gold->enableOutline({60, 20, 0, 255}, 20); // capped to a tenth of the size
    gold->setPosition(160, 118);
    root->addChild(gold);

    Ref<engine::Label> note = engine::Label::create(
        "The harbour master counts every barrel twice before the ship may leave.", kFont, 9,
        {240, 0}, engine::TextHAlignment::kCenter);
    note->setTextColor({250, 240, 220, 255});
    note->setPosition(160, 90);
    root->addChild(note);

    auto* bar = engine::ProgressTimer::create(
        engine::Sprite::create(testsupport::writeSolid("bar.png", 200, 12, {60, 180, 60, 255})));
    ASSERT_TRUE(bar);
    bar->setType(engine::ProgressTimer::Type::kBar);
    bar->setMidpoint({0, 0});
    bar->setBarChangeRate({1, 0});
    bar->setPercentage(60);
    bar->setPosition(160, 66);
    root->addChild(bar);

    engine::ParticleConfig sparks;
    sparks.maxParticles = 60;
    sparks.life = 1.2f;
    sparks.lifeVariance = 0.3f;
    sparks.emissionRate = 50;
    sparks.angle = 90;
    sparks.angleVariance = 40;
    sparks.speed = 60;
    sparks.speedVariance = 20;
    sparks.gravity = {0, -40};
    sparks.startSize = 10;
    sparks.endSize = 3;
    sparks.startColor = {1, 0.8f, 0.2f, 1};
    sparks.endColor = {1, 0.3f, 0.1f, 0};
    sparks.blend = engine::BlendFunc::ADDITIVE;
    auto* burst = engine::ParticleSystem::createWithConfig(
        sparks, engine::TextureCache::shared().addImage(writeSpark()));
    burst->setPosition(280, 20);
    root->addChild(burst);
    for (int i = 0; i < 60; ++i) burst->update(1 / 60.f);

    screen.render(*root);
    EXPECT_TRUE(screen.savePng(std::string(CORVANE_BUILD_DIR) + "/widget-scene.png"));

    // The panel's border holds its width at the corner; the bar is filled to 60 % of its 200.
    EXPECT_EQ(screen.pixel(22, 52), kBorder);
    EXPECT_EQ(screen.pixel(30, 60), kCloth);
    EXPECT_EQ(screen.pixel(170, 66), Color4B(60, 180, 60, 255));
    EXPECT_EQ(screen.pixel(190, 66), kCloth);
    // The sparks brighten the background above the emitter, and only there.
    auto brightened = [&](int x0, int y0) {
        int count = 0;
        for (int y = y0; y < y0 + 40; y += 2) {
            for (int x = x0; x < x0 + 40; x += 2) {
                Color4B c = screen.pixel(x, y);
                count += c.r + c.g + c.b > 240 + 225 + 190 + 30;
            }
        }
        return count;
    };
    EXPECT_GT(brightened(260, 20), 20);
    EXPECT_EQ(brightened(0, 0), 0);
}

} // namespace
