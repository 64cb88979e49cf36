#include "windows/social/common/Celebration.h"

#include <algorithm>
#include <string>

#include "core/utils/Text.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/sprite/Sprite.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "engine/text/Label.h"
#include "interface/common/UIStyle.h"
#include "interface/controller/InterfaceController.h"

namespace {
constexpr float kPlatePopDelay = 0.15f;
constexpr float kPlatePopSeconds = 0.35f;
constexpr float kShineRiseSeconds = 1.0f;
constexpr float kHudHideSeconds = 0.5f;
constexpr float kHudShowSeconds = 0.3f;
const engine::Color4B kTitleRim{67, 24, 18, 255};
const char* const kNumbers = "interface/num.plist";
// The sea picture's middle on the top part, and the number's place in its sky: clear of the
// title above and of the ship, which sails on the picture's left.
constexpr float kPictureY = 105;
constexpr float kNumberY = 122;
constexpr float kNumberScale = 1.5f;
} // namespace

void addCelebrationTitle(engine::Node& top, const std::string& title, const engine::Color4B& colour)
{
    LabelStyle style;
    style.size = 12.5f;
    style.color = colour;
    engine::Label* label = createLabel(title, style);
    if (!label) return;
    label->enableOutline(kTitleRim, engine::Label::maxOutlineSize(style.size));
    label->setAnchorPoint({0.5f, 1});
    label->setPosition(top.getContentSize().width / 2, top.getContentSize().height - 15);
    top.addChild(label, 2);
}

void addCelebrationPicture(engine::Node& top, int number)
{
    const float middle = top.getContentSize().width / 2;
    if (engine::Sprite* picture = engine::Sprite::create(
            utils::stringWithFormat("interface/window/revenue/picture_%02d.jpg", number % 3 + 1))) {
        picture->setPosition(middle, kPictureY);
        top.addChild(picture);
    }
    engine::SpriteFrameCache::shared().addSpriteFramesWithFile(kNumbers);
    engine::Node* digits = engine::Node::create();
    float width = 0;
    float height = 0;
    for (char digit : std::to_string(number)) {
        engine::Sprite* sprite =
            engine::Sprite::createWithSpriteFrameName(utils::stringWithFormat("num_%c.png", digit));
        if (!sprite) continue;
        sprite->setAnchorPoint({0, 0});
        sprite->setPosition(width, 0);
        width += sprite->getContentSize().width;
        height = std::max(height, sprite->getContentSize().height);
        digits->addChild(sprite);
    }
    digits->setContentSize({width, height});
    digits->setAnchorPoint({0.5f, 0.5f});
    digits->setScale(kNumberScale);
    digits->setPosition(middle, kNumberY);
    top.addChild(digits, 1);
}

engine::Sprite* addCelebrationShine(engine::Node& body, const engine::Vec2& at)
{
    engine::Sprite* shine = engine::Sprite::create("interface/shine_numb.png");
    if (!shine) return nullptr;
    shine->setOpacity(0);
    shine->setBlendFunc({1, 1});
    shine->setPosition(at.x, at.y);
    body.addChild(shine, -2);
    return shine;
}

void playCelebrationOpen(CWindowView& window, const std::vector<engine::Ref<engine::Node>>& plates,
                         engine::Sprite* shine)
{
    float delay = 0;
    for (const auto& plate : plates) {
        plate->runAction(
            engine::Sequence::create({engine::DelayTime::create(delay),
                                      engine::Spawn::create({engine::FadeTo::create(0.25f, 255),
                                                             engine::ScaleTo::create(0.25f, 1.2f)}),
                                      engine::ScaleTo::create(0.1f, 1.0f)}));
        delay += kPlatePopDelay;
    }
    if (shine) {
        shine->runAction(engine::ScaleTo::create(0.4f, 5));
        shine->runAction(engine::FadeTo::create(kShineRiseSeconds, 200));
        shine->runAction(engine::RepeatForever::create(engine::RotateBy::create(12, 360)));
    }
    // A celebration comes by itself, often while the player is tapping or pressing back on
    // through something else (the dialogs that greet a start): a stray tap outside it, a back
    // key or the game going away closes it only once its show has played, or its reward would
    // be paid before it was ever seen.
    window.holdAgainstStrayCloses(std::max(kShineRiseSeconds, delay + kPlatePopSeconds));
}

void fadeCelebrationShine(engine::Sprite* shine)
{
    if (!shine) return;
    shine->stopAllActions();
    shine->runAction(
        engine::Spawn::create({engine::FadeTo::create(0.2f, 0), engine::ScaleTo::create(0.2f, 0)}));
}

void hideHudForCelebration()
{
    InterfaceController::sharedController()->hideInterface(kHudHideSeconds, 0);
}

void showHudAfterCelebration()
{
    InterfaceController::sharedController()->showInterface(kHudShowSeconds, 0);
}
