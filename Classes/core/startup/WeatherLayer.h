#pragma once

#include <functional>
#include <vector>

#include "engine/scene/Layer.h"

namespace engine {
class Sprite;
}

// A transparent layer above the island with a slowly changing sky: two light beams swinging in
// from the top-left corner, or a cloud drifting across, chosen at random, each followed by a
// pause before the next. Two light shows never follow each other. The sky lies over the whole
// island, bubbles included, so it gives way while the player reads one.
class WeatherLayer : public engine::Layer
{
public:
    enum Kind { kKindNone = 0, kKindLights = 1 }; // any other kind is a cloud

    static WeatherLayer* create();
    bool init() override;
    void update(float dt) override;

    // Fades the current effect out and draws the next kind.
    void switchWeather();
    // While this answers true (a bubble open on the island) the sky fades out, and it comes back
    // once it answers false; the effects run on unseen meanwhile.
    void setClearWhile(std::function<bool()> clear) { clearWhile_ = std::move(clear); }

    int currentKind() const { return kind_; }
    const std::vector<engine::Ref<engine::Sprite>>& effectSprites() const { return sprites_; }

protected:
    WeatherLayer() = default;

private:
    void runLights();
    void runCloud();
    // Holds the layer for a while, then waits briefly and switches.
    void waitAndSwitch(float hold);

    int kind_ = kKindNone;
    bool started_ = false;
    std::function<bool()> clearWhile_;
    std::vector<engine::Ref<engine::Sprite>> sprites_;

    template <class T, class... Args>
    friend T* engine::createWith(Args&&...);
};

// The kind that follows the current one, from 32 random bits.
int nextWeatherKind(int current, uint32_t random);
