/*
 * Runs one weather effect at a time as sprites with actions, on a layer whose cascading opacity
 * dims them all together. switchWeather retires the old sprites and picks a kind, the next update
 * builds the effect, and waitAndSwitch queues the action that calls switchWeather again. A missing
 * picture leads to another pick, tried on the following frame.
 */
#include "core/startup/WeatherLayer.h"

#include <algorithm>
#include <cmath>

#include "core/utils/Text.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Random.h"
#include "engine/platform/FileUtils.h"
#include "engine/sprite/Sprite.h"

namespace {

// How fast the sky fades away for a bubble and back, in opacity a second.
constexpr float kClearingRate = 255 / 0.3f;

engine::Sprite* optionalSprite(const std::string& path)
{
    return engine::FileUtils::shared().isFileExist(path) ? engine::Sprite::create(path) : nullptr;
}

} // namespace

// A draw gives 1 to 4, and a repeat of the current kind becomes the draw less 2, so the result
// differs from the current kind and lies between -1 and 4. With current 1 and random 8 the draw is
// 1 and the result -1, a cloud; with current 3 and random 6 the draw is 3 and the result 1, the
// lights.
int nextWeatherKind(int current, uint32_t random)
{
    const int kind = static_cast<int>(random % 4) + 1;
    return kind == current ? static_cast<int>(random % 4) - 1 : kind;
}

WeatherLayer* WeatherLayer::create()
{
    return engine::createWith<WeatherLayer>();
}

bool WeatherLayer::init()
{
    if (!Layer::init()) return false;
    setTouchEnabled(false);
    setCascadeOpacityEnabled(true);
    scheduleUpdate();
    switchWeather();
    return true;
}

void WeatherLayer::update(float dt)
{
    const float wanted = clearWhile_ && clearWhile_() ? 0 : 255;
    const float step = kClearingRate * dt;
    const float now = getOpacity();
    // The clamp stops the fade exactly at 0 or 255, which also keeps the cast below in range. At
    // 850 a second, a frame of 0.1 s takes 255 down to 170.
    const float next = now < wanted ? std::min(wanted, now + step) : std::max(wanted, now - step);
    setOpacity(static_cast<uint8_t>(std::lround(next)));
    if (started_) return;
    started_ = true;
    if (kind_ == kKindLights) {
        runLights();
    } else {
        runCloud();
    }
}

void WeatherLayer::switchWeather()
{
    for (const auto& sprite : sprites_) {
        sprite->stopAllActions();
        sprite->runAction(
            engine::Sequence::create({engine::FadeTo::create(1, 0), engine::RemoveSelf::create()}));
    }
    // The list lets go at once, while the sprites stay children of the layer until their
    // one-second fade ends.
    sprites_.clear();
    kind_ = nextWeatherKind(kind_, engine::Random::next32());
    started_ = false;
}

void WeatherLayer::waitAndSwitch(float hold)
{
    // Clearing the layer's own actions leaves one pending switch at most; the sprites' actions run
    // on.
    stopAllActions();
    runAction(engine::Sequence::create(
        {engine::DelayTime::create(hold),
         engine::CallFunc::create(
             [this] {
                 stopAllActions();
                 runAction(engine::Sequence::create(
                     {engine::DelayTime::create(2),
                      engine::CallFunc::create([this] { switchWeather(); }, this)}));
             },
             this)}));
}

// Two beams swing up and down from the top-left corner while they fade in, stay and fade out.
void WeatherLayer::runLights()
{
    const float height = getContentSize().height;
    const float startHeights[] = {height, height + 25};
    for (float y : startHeights) {
        engine::Sprite* light = optionalSprite("weather/light.png");
        if (!light) {
            switchWeather();
            return;
        }
        light->setAnchorPoint({0, 1});
        light->setOpacity(0);
        light->setScale(2.0f);
        light->setPosition(0, y);
        addChild(light);
        sprites_.emplace_back(light);
    }
    for (const auto& light : sprites_) {
        auto* up = engine::MoveTo::create(4, {0, height});
        auto* down = engine::MoveTo::create(4, {0, height + 50});
        const bool upFirst = (engine::Random::next32() & 1) != 0;
        auto* first = engine::EaseSineIn::create(upFirst ? up : down);
        auto* second = engine::EaseSineIn::create(upFirst ? down : up);
        light->runAction(engine::RepeatForever::create(
            engine::Sequence::create({first, engine::DelayTime::create(1), second})));
        // 2 + 6 + 2 seconds equal the hold of 10 given to waitAndSwitch, so the beams are
        // invisible when the 2-second pause begins.
        light->runAction(
            engine::Sequence::create({engine::FadeTo::create(2, 130), engine::DelayTime::create(6),
                                      engine::FadeTo::create(2, 0)}));
    }
    waitAndSwitch(10);
}

// One cloud crosses from the left edge up to the top right.
void WeatherLayer::runCloud()
{
    const engine::Size size = getContentSize();
    const int number = engine::Random::range(1, 3);
    engine::Sprite* cloud =
        optionalSprite(utils::stringWithFormat("weather/clouds_%02d.png", number));
    if (!cloud) {
        switchWeather();
        return;
    }
    const float y = engine::Random::unit() * size.height * 0.5f;
    cloud->setScale(0.6f);
    // Anchored on its right edge, the cloud starts wholly off the left side.
    cloud->setAnchorPoint({1, 0.5f});
    cloud->setOpacity(80);
    cloud->setPosition(0, y);
    addChild(cloud);
    sprites_.emplace_back(cloud);
    cloud->runAction(
        engine::MoveTo::create(18, {size.width + cloud->getContentSize().width, y + size.height}));
    waitAndSwitch(20);
}
