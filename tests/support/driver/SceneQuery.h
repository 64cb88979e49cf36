#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/math/Geometry.h"

namespace engine {
class Node;
}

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

// The boxes of the buttons a finger can press now, on the frame, in drawing order (the topmost
// last); backdrops that close a window by a tap beside it are among them.
std::vector<engine::Rect> shownButtons();

// A node's box as it is drawn, on the frame.
engine::Rect frameBoxOf(const engine::Node& node);

// Where a player taps to press the button showing exactly this text: the centre of the topmost
// such button, else of the topmost such label (a text drawn on a custom button). Empty when
// nothing on screen shows it.
std::optional<engine::Vec2> pointForText(const std::string& text);

// The centre of the topmost enabled button that draws this picture file (the end of its path, as
// "button/btn_ok.png"), for buttons that show no text; with `nth` above 1, of the nth from the top
// (two buttons of one picture). Empty when none is on screen.
std::optional<engine::Vec2> pointForPicture(const std::string& picture, int nth = 1);

// The pictures of the enabled buttons on screen, topmost first, for a script's writer.
std::vector<std::string> shownButtonPictures();

// The centre of the quest column's icon of that quest, when it can be pressed.
std::optional<engine::Vec2> pointForQuest(int questNum);

// Where a finger goes to touch an island object of one kind (its name in the design data, as
// "castle"), the one nearest the middle of the frame: a point of its picture that no object or
// button drawn over it covers. On the sea chart the name is a spot's ("pirate_cove"), tapped in
// its middle. When that object lies towards the frame's edge, `pan` is the drag
// that brings it to the middle instead, as a player scrolls the map before tapping; a spot on the
// frame keeps its `point` as well, for when the chart's edge stops the scrolling.
struct ObjectTarget
{
    std::optional<engine::Vec2> point;
    std::optional<engine::Vec2> pan;
};
ObjectTarget findObject(const std::string& name, std::string& error);

// "@group/key" names one of the game's texts, as it reads in the language the game runs in, so
// that one script serves every language; the text is replaced by it. Other texts stay as they
// are. False (with the reason) for a key the game lacks.
bool resolveGameText(std::string& text, std::string& error);

// Whether the island map is shown and the game takes touches on it: it is loaded and no
// loading or video scene covers it.
bool islandShown();

// The centre of an island cell on the frame; empty (with the reason) when no island is shown.
std::optional<engine::Vec2> pointForCell(int column, int row, std::string& error);

// The centre of the cell on which an island object of that kind stands (its anchor cell), the
// one nearest the middle of the frame: where a finger takes hold of it to move it, or sets
// another down over it.
std::optional<engine::Vec2> pointForObjectCell(const std::string& name, std::string& error);

// Where a player taps to do what the topmost hint arrow on screen shows: the centre of the first
// button that the arrow points into (while the tutorial's focus shadow is up, the first that it
// lets through), else a point inside the node that holds the arrow (a building on the island, a
// plate; on a sea chart, the spot under the arrow), else a little beyond the arrow's tip. Empty
// (with the reason) when no arrow is on screen.
std::optional<engine::Vec2> pointForHint(std::string& error);

// Where a player taps to read on in the dialog on top: the middle of the line it shows, once the
// dialog has come in and stands still. Empty (with the reason) until then.
std::optional<engine::Vec2> pointForDialog(std::string& error);

// What the dialog on top shows now, to see whether a tap moved it on: its address and line, or
// nothing when no dialog stands shown.
std::optional<std::pair<const void*, int>> shownDialogLine();

} // namespace driver
