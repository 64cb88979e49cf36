/*
 * Lays out a question with two buttons over the base window. The "yes" button goes through the
 * view's observer to the controller, which closes the question and then completes the trade
 * request on the shared traders model. The "no" button stays inside the view and just removes the
 * window, leaving the request untouched.
 */
#include "windows/voyages/trade/WindowConfirmSendShip.h"

#include "engine/text/Label.h"
#include "engine/ui/Menu.h"
#include "interface/common/UIStyle.h"
#include "interface/widgets/ExtendableButton.h"
#include "interface/windows/WindowBody.h"
#include "voyages/traders/TradersModel.h"

using engine::Size;

namespace {

const char* const kGroup = "confirm_send_ship_window";
constexpr float kWidth = 210;
constexpr float kButtonWidth = kWidth / 2;
constexpr float kTextWidth = 185;

} // namespace

// The warning in two lines over "send" and "keep loading".
bool WindowConfirmSendShipView::build()
{
    // Built just to be measured: the frame's height depends on a button's height, and the real
    // buttons are placed by the finished frame's size.
    const CExtendableButton* sample =
        CExtendableButton::create(false, kButtonTypeBig, kButtonColorGreen);
    if (!sample) return false;
    FrameSpec look;
    look.innerSize = Size(kWidth, 85 + 2 * sample->getHeight());
    look.title = text("confirm_header", kGroup, "Закончить погрузку?");
    WindowFrame* frame = addWindowFrame(*this, look);
    if (!frame) return false;
    const Size size = frame->getContentSize();

    LabelStyle message;
    message.size = 12;
    message.color = {255, 240, 100, 255};
    message.hAlignment = engine::TextHAlignment::kCenter;
    message.box = Size(kTextWidth, 0);
    // Heights are fractions of the frame's height, so the lines move with it.
    const struct
    {
        const char* key;
        const char* fallback;
        float height;
    } lines[] = {{"confirm_text1", "ДОСТАВКА НЕ ЗАКОНЧЕНА", 0.77f},
                 {"confirm_text2", "Корабль торговца вернется через несколько часов", 0.55f}};
    // A label that can't be made is skipped, while a missing frame or button fails the whole
    // build.
    for (const auto& line : lines) {
        if (engine::Label* label = createLabel(text(line.key, kGroup, line.fallback), message)) {
            label->setPosition(size.width / 2, size.height * line.height);
            frame->addChild(label, 3);
        }
    }

    ButtonSpec button;
    button.type = kButtonTypeBig;
    button.width = kButtonWidth;
    button.caption = text("btn_yes", kGroup, "Да, отправить");
    button.callback = buttonAction([this] { onSendItemPressed(); });
    engine::MenuItemSprite* yes = createButton(button);
    // The same spec serves both buttons, so caption and callback must be replaced before the
    // second createButton.
    button.caption = text("btn_no", kGroup, "Нет, продолжить");
    button.callback = buttonAction([this] { onCloseItemPressed(); });
    engine::MenuItemSprite* no = createButton(button);
    if (!yes || !no) return false;
    // With a content width of 210 the centres fall at 157.5 and 52.5, so two buttons 105 wide meet
    // in the middle.
    yes->setPosition(size.width * 0.75f, size.height * 0.2f);
    no->setPosition(size.width * 0.25f, size.height * 0.2f);
    engine::Menu* menu = engine::Menu::create({yes, no});
    menu->setTouchPriority(kTouchPriorityWindowMenu);
    menu->setPosition(0, 0);
    frame->addChild(menu, 5);
    yes_ = yes;
    no_ = no;
    return true;
}

void WindowConfirmSendShipView::onSendItemPressed()
{
    observer().onWindowEventSendClick();
}

void WindowConfirmSendShipView::onCloseItemPressed()
{
    removeWindow();
}

void WindowConfirmSendShipController::onWindowEventSendClick()
{
    // The close is requested before the request completes, so anything completion sets off comes
    // after it.
    onEventClose();
    CTradersModel::shared()->completeTradeRequest();
}
