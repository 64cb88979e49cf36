#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/math/Geometry.h"

namespace driver {

// Something with a text that a player can see: a label, or a menu item showing one.
struct ShownText
{
    std::string text;
    engine::Rect frame;  // on the frame, in pixels from the top left
    bool button = false; // an enabled item of an enabled menu
};

// The texts of the running scene that a player sees: visible with all their ancestors, not faded
// out, and at least partly on the frame; in drawing order, so the last is the topmost.
std::vector<ShownText> shownTexts();

// Where a player taps to press the button showing exactly this text: the centre of the topmost
// such button, else of the topmost such label (a text drawn on a custom button). Empty when
// nothing on screen shows it.
std::optional<engine::Vec2> pointForText(const std::string& text);

// The centre of an island cell on the frame; empty (with the reason) when no island is shown.
std::optional<engine::Vec2> pointForCell(int column, int row, std::string& error);

} // namespace driver
