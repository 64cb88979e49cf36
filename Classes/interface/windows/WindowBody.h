#pragma once

#include <functional>
#include <string>
#include <vector>

#include "interface/factory/WindowParts.h"
#include "interface/windows/WindowFrame.h"

class CWindowView;

// What a window body looks like: its frame, the size of what it holds, and its header.
struct FrameSpec
{
    kWindowFrameType type = kWindowFrameTypeDefault;
    engine::Color4B colour{63, 25, 18, 255};
    engine::Size innerSize;
    kWindowHeaderType header = kWindowHeaderTypeBig;
    std::string title;
    bool withClose = true;
    bool foliage = true;
};

// Builds a window's body on its view: the frame at the window scale as the background, foliage at
// its lower corners, and the header strip with its title on the top edge.
WindowFrame* addWindowFrame(CWindowView& view, const FrameSpec& look);

// Leaves at the frame's two lower corners, the right one mirrored.
void addFoliageCorners(WindowFrame& frame);

struct PromptButton
{
    std::string caption;
    std::function<void()> action;
    kButtonColor color = kButtonColorGreen;
};

// The body of a question put to the player: a title, a message and a row of answers on the
// frame's lower edge.
class PromptFrame
{
public:
    PromptFrame(CWindowView& view, WindowFrame& frame) : view_(view), frame_(frame) {}

    WindowFrame& frame() const { return frame_; }
    void addMessage(const std::string& message);
    // Each answer acts only while the window is open; they share the width evenly, centred at
    // the height given (the frame's lower edge unless said).
    void addButtons(const std::vector<PromptButton>& buttons, float height = 0);

    static constexpr float kWidth = 210;
    static constexpr float kButtonWidth = 105;

private:
    CWindowView& view_;
    WindowFrame& frame_;
};
