#pragma once

#include <string>
#include <vector>

#include "engine/base/Object.h"
#include "engine/math/Geometry.h"
#include "interface/windows/WindowTriple.h"

namespace engine {
class Node;
class Sprite;
} // namespace engine

// A celebration window (a new level, the day's gift) stands alone on the screen: the HUD slides
// away while it opens and comes back as it closes, a light turns behind it and its plates pop in
// one after another. What the two kinds share is written here once.

// The turning light behind the window, at the point on the body and hidden until the window
// opens; null when its art is missing.
engine::Sprite* addCelebrationShine(engine::Node& body, const engine::Vec2& at);

// The window's title at the top of its picture, in the colour given, with a dark rim that keeps it
// readable over the picture's pale sky.
void addCelebrationTitle(engine::Node& top, const std::string& title,
                         const engine::Color4B& colour);

// The sea picture of the top part, chosen by the number, with the number in big painted digits in
// its sky.
void addCelebrationPicture(engine::Node& top, int number);

// The plates pop in one after another and the shine starts to turn; until they have, a tap
// outside the window does not close it.
void playCelebrationOpen(CWindowView& window, const std::vector<engine::Ref<engine::Node>>& plates,
                         engine::Sprite* shine);

// The shine shrinks away as the window begins to close.
void fadeCelebrationShine(engine::Sprite* shine);

void hideHudForCelebration();
void showHudAfterCelebration();

// The controller of a celebration window: the HUD makes way while the window is on screen.
template <class Delegate, class Model, class View>
class CelebrationController : public WindowController<Delegate, Model, View>
{
    using Base = WindowController<Delegate, Model, View>;

public:
    using Base::Base;

    void openAnimationBegan(CWindowView& view) override
    {
        Base::openAnimationBegan(view);
        hideHudForCelebration();
    }

    void removeAnimationBegan(CWindowView& view) override
    {
        (void)view;
        showHudAfterCelebration();
    }
};
