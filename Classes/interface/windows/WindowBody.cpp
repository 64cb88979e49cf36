/*
 * Assembles the common body of a window: addWindowFrame sizes and attaches the frame, then hangs
 * foliage, header and title on it, and PromptFrame adds a message and a row of answers to such a
 * frame. Everything is placed in the frame's own coordinates, so the frame must have its final
 * size before anything is added.
 */
#include "interface/windows/WindowBody.h"

#include "engine/sprite/Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/Menu.h"
#include "interface/common/UIStyle.h"
#include "interface/windows/WindowView.h"

using engine::Size;

void addFoliageCorners(WindowFrame& frame)
{
    for (bool mirrored : {false, true}) {
        engine::Sprite* leaves = createSprite("interface/window/foliage_corner.png");
        // Missing art leaves the frame without leaves; the window still opens.
        if (!leaves) return;
        leaves->setFlippedX(mirrored);
        // The anchors mirror each other (0.38 = 1 - 0.62), so the same point of the picture sits
        // on either corner.
        leaves->setAnchorPoint(mirrored ? engine::Vec2{0.62f, 0.143f}
                                        : engine::Vec2{0.38f, 0.143f});
        leaves->setPosition(mirrored ? frame.getContentSize().width : 0, 0);
        frame.addChild(leaves, 2);
    }
}

WindowFrame* addWindowFrame(CWindowView& view, const FrameSpec& look)
{
    WindowFrame* frame = WindowFrame::create(look.type);
    if (!frame) return nullptr;
    frame->setColor(look.colour);
    frame->setInnerSize(look.innerSize);
    frame->setScale(windowScale());
    view.createBackground(frame);
    if (look.foliage) addFoliageCorners(*frame);

    // Read back after setInnerSize, since the borders, and perhaps the minimum size, make the
    // frame larger than what was asked for.
    const Size size = frame->getContentSize();
    engine::Node* header = createWindowHeader(size.width, look.header, look.withClose);
    // The frame is already on the view at this point, so a null result does not mean the view was
    // left untouched. A title that cannot be made, by contrast, is simply left out.
    if (!header) return nullptr;
    header->setAnchorPoint({0.5f, 0});
    header->setPosition(size.width / 2, size.height);
    frame->addChild(header, -1);
    LabelStyle titleStyle;
    titleStyle.size = 12;
    titleStyle.color = {225, 221, 33, 255};
    titleStyle.maxWidth = windowHeaderTitleWidth(size.width, look.header);
    // The title stands where the header's middle is, but in front of the frame's top border,
    // which the header tucks behind.
    if (engine::Label* title = createLabel(look.title, titleStyle)) {
        title->setPosition(size.width / 2, size.height + windowHeaderTitleHeight(*header));
        frame->addChild(title, 4);
    }
    return frame;
}

void PromptFrame::addMessage(const std::string& message)
{
    LabelStyle style;
    style.size = 10;
    style.color = {255, 240, 100, 255};
    style.hAlignment = engine::TextHAlignment::kCenter;
    style.box = Size(185, 35);
    engine::Label* label = createLabel(message, style);
    if (!label) return;
    const Size size = frame_.getContentSize();
    label->setPosition(size.width / 2, size.height * 0.45f);
    frame_.addChild(label, 1);
}

void PromptFrame::addButtons(const std::vector<PromptButton>& buttons, float height)
{
    // Besides sparing an empty menu, this keeps the division by the number of buttons below from
    // meeting zero.
    if (buttons.empty()) return;
    engine::Menu* menu = engine::Menu::create();
    menu->setTouchPriority(kTouchPriorityWindowMenu);
    menu->setPosition(0, 0);
    const float width = frame_.getContentSize().width;
    // Each button gets an equal slot and stands at its middle. On a width of 210, two buttons have
    // slots of 105 and centres at 52.5 and 157.5, just touching at a button width of 105; a third
    // would cut the slot to 70.
    const float step = width / static_cast<float>(buttons.size());
    for (size_t i = 0; i < buttons.size(); ++i) {
        ButtonSpec look;
        look.caption = buttons[i].caption;
        look.color = buttons[i].color;
        look.width = kButtonWidth;
        look.callback = view_.buttonAction(buttons[i].action);
        engine::MenuItemSprite* item = createButton(look);
        // The place depends on the index, so a button that could not be made leaves a gap and the
        // others stay where they were.
        if (!item) continue;
        item->setPosition(step * (static_cast<float>(i) + 0.5f), height);
        menu->addChild(item);
    }
    frame_.addChild(menu, 3);
}
