#pragma once

#include <string>

#include "core/sound/SoundTypes.h"
#include "engine/math/Geometry.h"
#include "engine/text/TextLayout.h"

namespace engine {
class Label;
}

// The look and the touch order shared by every window, dialog, popup and HUD panel, kept in one
// place so that no window restates them.

// Who is asked first for a touch: lower numbers first. Dialogs sit above the window-top focus
// shadow, which sits above every window and its menus; the lower focus shadows and the HUD's
// curtains come under the windows, and the map's bubbles under those.
enum kTouchPriority : int {
    kTouchPriorityDialogMenu = -195,
    kTouchPriorityDialog = -190,
    kTouchPriorityFocusTop = -179,
    kTouchPriorityList = -177,
    kTouchPriorityWindowMenu = -175,
    kTouchPriorityWindow = -170,
    kTouchPriorityFocus = -149,
    kTouchPriorityMapBubble = -140,
    kTouchPriorityHud = 0,
};

// The face every label of the interface names. The engine draws from its bold fallback face, which
// covers Cyrillic, whenever this file is not shipped.
inline constexpr const char* kGameFont = "fonts/Candara-Bold.ttf";

// How much the interface grows on a screen: 1536 over the frame's height in pixels, kept within
// 1.0 and 1.2, so that windows read the same on phones and tablets.
float windowScale();
float windowScaleForFrameHeight(float frameHeightInPixels);

// Dialog texts are sized to the window scale, in whole points.
int dialogTextSize();

struct LabelStyle
{
    float size = 9;
    engine::Color4B color{255, 255, 255, 255};
    bool shadow = false;
    engine::TextHAlignment hAlignment = engine::TextHAlignment::kLeft;
    engine::TextVAlignment vAlignment = engine::TextVAlignment::kTop;
    engine::Size box = engine::Size::ZERO;
    // The widest the label may stand; a longer text (a longer language) shrinks to it, keeping
    // its proportions. 0: any width.
    float maxWidth = 0;
};

// Button captions: white with a soft shadow down and to the right.
LabelStyle buttonLabelStyle(float size);

// A label in the game's font; the shadow, when asked, is offset (0.5, -0.5) at half opacity.
// It is scaled down, never up, to the style's widest.
engine::Label* createLabel(const std::string& text, const LabelStyle& style);

// An amount the player lacks is red with a pale rim, so that it reads on the red and blue cloths
// of the windows as on their paper; one the player has takes the given colour and no rim.
inline constexpr engine::Color4B kLackingInk{230, 15, 25, 255};
void showAmountLacking(engine::Label& label, bool lacking, const engine::Color4B& enough);

// A text of the player's language by its key and group, or the fallback.
std::string text(const char* key, const char* group, const char* fallback = "");

void playSound(kSoundType type);
