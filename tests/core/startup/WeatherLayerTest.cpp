/*
 * Checks how the next kind of weather is drawn and how the weather layer shows it over real
 * frames. The layer tests put plain pictures into the data folder, fix the random source, add a
 * new layer to the scene and step frames of 1/60 of a second, reading kind, sprites and opacities
 * in between. The random source is static state that outlives a test, so the tests that set it
 * pass an empty one at the end.
 */
#include "core/startup/WeatherLayer.h"

#include <filesystem>

#include "StartupFixture.h"
#include "engine/base/Random.h"
#include "engine/sprite/Sprite.h"
#include "support/common/TestPictures.h"

TEST(WeatherKinds, LightsNeverFollowLightsAndEveryOtherDrawStands)
{
    // The rows fit 1 + random % 4, so 7 gives 4. Where that equals the current kind, the result is
    // the current kind minus two: 2 with random 1 gives 0, and the lights, kind 1, give -1.
    const struct
    {
        int current;
        uint32_t random;
        int next;
    } cases[] = {{0, 0, 1}, {0, 7, 4}, {1, 0, -1}, {1, 4, -1}, {1, 5, 2},
                 {2, 1, 0}, {3, 2, 1}, {4, 3, 2},  {-1, 2, 3}};
    for (const auto& entry : cases)
        EXPECT_EQ(nextWeatherKind(entry.current, entry.random), entry.next)
            << entry.current << " after " << entry.random;
    for (uint32_t random = 0; random < 64; ++random) EXPECT_NE(nextWeatherKind(1, random), 1);
}

class WeatherLayerTest : public StartupTest
{
protected:
    void putPicture(const std::string& name, int width, int height)
    {
        const std::string made =
            testsupport::writeSolid("weather.png", width, height, {255, 250, 220, 255});
        // copy_file creates no folders, so a name such as weather/light.png needs its folder made
        // first.
        std::filesystem::create_directories(
            std::filesystem::path(folder_.file(name)).parent_path());
        std::filesystem::copy_file(made, folder_.file(name),
                                   std::filesystem::copy_options::overwrite_existing);
    }
};

TEST_F(WeatherLayerTest, LightBeamsSwingFromTheTopCornerThenGiveWayToACloud)
{
    putPicture("weather/light.png", 50, 50);
    for (const char* cloud :
         {"weather/clouds_01.png", "weather/clouds_02.png", "weather/clouds_03.png"})
        putPicture(cloud, 60, 30);
    // Set before the layer is made, because the kind is checked right after addChild, ahead of the
    // layer's first frame.
    engine::Random::setSource([] { return 0u; }); // kind 1: the lights
    engine::Ref<WeatherLayer> weather = WeatherLayer::create();
    root_->addChild(weather);
    EXPECT_EQ(weather->currentKind(), WeatherLayer::kKindLights);
    frames(1);
    const float height = weather->getContentSize().height;
    ASSERT_EQ(weather->effectSprites().size(), 2u);
    EXPECT_FLOAT_EQ(weather->effectSprites()[1]->getScale(), 2.0f);
    EXPECT_EQ(weather->effectSprites()[0]->getAnchorPoint(), engine::Vec2(0, 1));
    frames(120); // two seconds: faded in, swinging between the top and 50 points above it
    for (const auto& light : weather->effectSprites()) {
        EXPECT_EQ(light->getOpacity(), 130);
        EXPECT_GE(light->getPosition().y, height - 0.01f);
        EXPECT_LE(light->getPosition().y, height + 50.01f);
    }

    // Ten seconds of light and two of waiting; then a cloud, as lights cannot follow lights.
    engine::Random::setSource([] { return 1u; });
    // These 605 frames on top of the 121 already run make about 12.1 seconds, just past the 12 of
    // light and waiting.
    frames(10 * 60 + 5);
    EXPECT_EQ(weather->currentKind(), 2);
    ASSERT_EQ(weather->effectSprites().size(), 1u);
    EXPECT_EQ(weather->effectSprites()[0]->getOpacity(), 80);
    engine::Random::setSource({});
}

TEST_F(WeatherLayerTest, MissingPicturesOnlySkipTheirEffect)
{
    engine::Ref<WeatherLayer> weather = WeatherLayer::create();
    root_->addChild(weather);
    frames(30);
    EXPECT_TRUE(weather->effectSprites().empty());
    EXPECT_EQ(weather->getParent(), root_.get());
}

// The sky lies over the island's bubbles: while one is open the cloud fades out of sight, and it
// comes back where its drift has taken it once the bubble has gone.
TEST_F(WeatherLayerTest, TheSkyGivesWayWhileABubbleIsOpen)
{
    putPicture("weather/clouds_01.png", 60, 30);
    engine::Random::setSource([] { return 1u; }); // kind 2: a cloud
    engine::Ref<WeatherLayer> weather = WeatherLayer::create();
    bool bubble = false;
    weather->setClearWhile([&bubble] { return bubble; });
    root_->addChild(weather);
    frames(2);
    ASSERT_EQ(weather->effectSprites().size(), 1u);
    const engine::Ref<engine::Sprite> cloud = weather->effectSprites()[0];
    EXPECT_EQ(cloud->getDisplayedOpacity(), 80);

    bubble = true;
    frames(30);
    EXPECT_EQ(cloud->getDisplayedOpacity(), 0);
    // The cloud's own opacity stays 80 while it shows as 0, so hiding does not overwrite the value
    // it comes back to.
    EXPECT_EQ(cloud->getOpacity(), 80);
    const float x = cloud->getPosition().x;
    frames(60);
    EXPECT_EQ(cloud->getDisplayedOpacity(), 0);
    EXPECT_GT(cloud->getPosition().x, x);

    bubble = false;
    frames(30);
    EXPECT_EQ(cloud->getDisplayedOpacity(), 80);
    engine::Random::setSource({});
}
