/*
 * Builds a framed message at the centre of the screen and closes it on a tap outside the frame.
 * init puts the parts together from the frame outwards and returns false at the first one it
 * cannot make. onTouchEnded and onCloseItemPressed both end in close, which detaches the popup;
 * leaving the scene then strips its children.
 */
#include "interface/windows/CWindowConnectionError.h"

#include "engine/base/Director.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/text/Label.h"
#include "interface/common/UIStyle.h"
#include "interface/factory/WindowParts.h"

namespace {

// The size asked for before scaling. WindowFrame raises a side that falls below its art's minimum,
// so the message is laid out from the size read back from the frame.
constexpr float kFrameWidth = 235, kFrameHeight = 75;
// Above the windows' own buttons, so that no button beneath the popup reacts.
constexpr int kPopupTouchPriority = -176;

} // namespace

CWindowConnectionError* CWindowConnectionError::create()
{
    return engine::createWith<CWindowConnectionError>();
}

bool CWindowConnectionError::init()
{
    if (!Layer::init()) return false;
    setTouchEnabled(true);

    frame_ = WindowFrame::create(kWindowFrameTypeDefault);
    if (!frame_) return false;
    frame_->setContentSize({kFrameWidth, kFrameHeight});
    const engine::Size screen = engine::Director::shared().getWinSize();
    frame_->setPosition(screen.width / 2, screen.height / 2);
    frame_->setScale(windowScale());
    frame_->setColor(engine::Color4B{64, 25, 16, 255});
    frame_->setAnchorPoint({0.5f, 0.5f});
    setContentSize(frame_->getContentSize());
    setAnchorPoint({0.5f, 0.5f});
    addChild(frame_, -1);
    const engine::Size size = frame_->getContentSize();

    engine::Node* header = createWindowHeader(kFrameWidth, kWindowHeaderTypeSmall, true);
    if (!header) return false;
    header->setAnchorPoint({0.5f, 0});
    // With its anchor at the middle of its lower edge, the header stands on the frame's top edge:
    // at (117.5, 75) for a frame of 235 by 75.
    header->setPosition(size.width / 2, size.height);
    frame_->addChild(header, -1);
    LabelStyle title;
    title.size = 10;
    title.color = {251, 214, 100, 255};
    engine::Label* caption = createLabel(
        text("connection_error_header", "connection_error_window", "Проблемы с соединением"),
        title);
    if (!caption) return false;
    const engine::Size headerSize = header->getContentSize();
    caption->setPosition(0.5f * headerSize.width, windowHeaderTitleHeight(*header));
    header->addChild(caption, 1);

    LabelStyle body;
    body.size = 10;
    body.shadow = true;
    body.hAlignment = engine::TextHAlignment::kCenter;
    body.vAlignment = engine::TextVAlignment::kCenter;
    body.box = size;
    engine::Label* message = createLabel(text("connection_error_text", "connection_error_window",
                                              "Проблемы с интернет соединением, попробуйте позже"),
                                         body);
    if (!message) return false;
    message->setAnchorPoint({0.5f, 0});
    // The box is as tall as the frame and starts a tenth of the way up: on a height of 75 it runs
    // from 7.5 to 82.5, so the text centres at 45, a little above the middle.
    message->setPosition(0.5f * size.width, 0.1f * size.height);
    frame_->addChild(message, 1);
    return true;
}

void CWindowConnectionError::registerWithTouchDispatcher()
{
    // Mode, swallowing and priority are set before the base call so that the registration picks
    // them up.
    setTouchMode(engine::TouchMode::kOneByOne);
    setSwallowsTouches(true);
    setTouchPriority(kPopupTouchPriority);
    Layer::registerWithTouchDispatcher();
}

bool CWindowConnectionError::onTouchBegan(engine::Touch* touch)
{
    (void)touch;
    return true;
}

void CWindowConnectionError::onTouchEnded(engine::Touch* touch)
{
    const engine::Size screen = engine::Director::shared().getWinSize();
    const engine::Vec2 inView = touch->getLocationInView();
    if (inView.x > screen.width || inView.y > screen.height) return;
    const engine::Rect frame(0, 0, frame_->getContentSize().width, frame_->getContentSize().height);
    // Both points go into the frame's own space, which undoes its position and scale, so the
    // unscaled rectangle fits them. A drag that starts or ends on the frame keeps the popup open.
    const engine::Vec2 start = frame_->convertToNodeSpace(touch->getStartLocation());
    const engine::Vec2 end = frame_->convertToNodeSpace(touch->getLocation());
    if (!frame.containsPoint(start) && !frame.containsPoint(end)) close();
}

void CWindowConnectionError::onCloseItemPressed(engine::Object* sender)
{
    (void)sender;
    playSound(kSoundButtonPress);
    close();
}

void CWindowConnectionError::close()
{
    // Detaching can drop the last reference to the popup; this one keeps it alive until the call
    // returns.
    engine::Ref<CWindowConnectionError> keep(this);
    removeFromParent(true);
}

void CWindowConnectionError::onExit()
{
    // init is what adds the children, so a popup that has left the scene cannot simply be added
    // again.
    removeAllChildren(true);
    Layer::onExit();
}
