/*
 * Builds a popup offering up to two cards, one for the offerwall and one for a video, and opens
 * the chosen one. init() asks the offerwall manager which are available, creates those cards and
 * places them by whether the other exists. Both cards get their button from one helper, which also
 * reports how high the button reaches so the video card can fit its picture. Pressing a button
 * closes the popup first, telling the delegate, and then has the manager show the content.
 */
#include "windows/voyages/offerwall/CWindowOfferwall.h"

#include <algorithm>

#include "engine/sprite/Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/Menu.h"
#include "interface/common/UIStyle.h"
#include "interface/factory/WindowParts.h"
#include "online/offerwall/OfferwallManager.h"

namespace {

constexpr const char* kGroup = "window_offer";
constexpr float kInnerWidth = 185, kInnerHeight = 115;
const engine::Color4B kCardTextColor{88, 38, 38, 255};
const engine::Color4B kTitleColor{255, 244, 97, 255};
// The highest a card's text reaches, as a share of the card's height.
constexpr float kCardTextTop = 0.95f;

// The style both cards start from; each then sets its own box, and the offerwall card also its
// vertical alignment.
LabelStyle cardText(float size)
{
    LabelStyle style;
    style.size = size;
    style.color = kCardTextColor;
    style.hAlignment = engine::TextHAlignment::kCenter;
    style.vAlignment = engine::TextVAlignment::kCenter;
    return style;
}

} // namespace

CWindowOfferwall* CWindowOfferwall::create()
{
    return engine::createWith<CWindowOfferwall>();
}

bool CWindowOfferwall::init()
{
    if (!initWithFrame(kWindowFrameTypeDefault, {kInnerWidth, kInnerHeight})) return false;
    WindowFrame* frame = getFrame();
    const engine::Size size = frame->getContentSize();
    const engine::Vec2 centre(size.width / 2, size.height / 2);

    COfferwallManager* offers = COfferwallManager::sharedManager();
    const bool wall = offers->isCanShowOfferwall();
    const bool video = offers->isCanShowVideo();
    // A card stays null when its offer is not available or its picture cannot be made, and the
    // code below handles either being missing.
    if (wall) offerwallCard_ = createOfferwallCard();
    if (video) videoCard_ = createVideoCard();
    // Both stand side by side, meeting at the centre; one alone stands in the middle.
    if (offerwallCard_) offerwallCard_->setAnchorPoint({videoCard_ ? 1.0f : 0.5f, 0.5f});
    // Both cards must exist before either anchor is chosen, as each looks at the other. With two,
    // anchors 1 and 0 put the first card's right edge and the second's left edge on the centre.
    if (videoCard_) videoCard_->setAnchorPoint({offerwallCard_ ? 0.0f : 0.5f, 0.5f});
    for (engine::Sprite* card : {offerwallCard_, videoCard_}) {
        if (!card) continue;
        card->setPosition(centre);
        frame->addChild(card);
    }

    engine::Menu* menu = engine::Menu::create();
    menu->setTouchPriority(kMenuTouchPriority);
    menu->setPosition(0, 0);
    frame->addChild(menu);
    addHeader();
    return true;
}

// The header stands on the frame, outside its rectangle: its close button is reached by the
// outside-tap rule, since the popup takes every touch before the header's own menu.
void CWindowOfferwall::addHeader()
{
    const engine::Size size = getFrame()->getContentSize();
    engine::Node* header = createWindowHeader(size.width, kWindowHeaderTypeSmall, true);
    if (!header) return;
    // Anchored by its bottom edge at the frame's top edge, so it rises above the frame; the order
    // of -1 draws it behind the frame.
    header->setAnchorPoint({0.5f, 0});
    header->setPosition(size.width / 2, size.height);
    getFrame()->addChild(header, -1);
    LabelStyle style;
    style.size = 9.5f;
    style.color = kTitleColor;
    if (engine::Label* title = createLabel(text("label_header", kGroup), style)) {
        const engine::Size bar = header->getContentSize();
        title->setPosition(0.5f * bar.width, windowHeaderTitleHeight(*header));
        header->addChild(title, 1);
    }
}

engine::Sprite* CWindowOfferwall::createVideoCard()
{
    engine::Sprite* card = createSprite("interface/window/paper_frame.png");
    if (!card) return nullptr;
    const engine::Size size = card->getContentSize();
    LabelStyle style = cardText(10);
    // Width is fixed and height left at 0, so the label's own height, read below, tells how far
    // the wrapped text reaches.
    style.box = {0.75f * size.width, 0};
    float captionBottom = size.height;
    if (engine::Label* caption = createLabel(text("watch_video", kGroup), style)) {
        // A text of three lines would rise above the card; it then hangs from the card's top
        // margin, where the other card's text begins.
        const float half = caption->getContentSize().height / 2;
        // On a card 100 high, a text 16 high could be centred at 87 and stays at 85; one 30 high
        // is lowered to 95 - 15 = 80, which puts its bottom at 65.
        const float y = std::min(0.85f * size.height, kCardTextTop * size.height - half);
        caption->setPosition(0.5f * size.width, y);
        card->addChild(caption, 1);
        captionBottom = y - half;
    }
    // Created before the play picture, whose height depends on where the button ends.
    const float buttonTop =
        addCardButton(*card, text("button_watch", kGroup), &CWindowOfferwall::onVideoItemPressed);
    if (engine::Sprite* play = createSprite("interface/play_spr.png")) {
        // Between a long text and the button when the middle is taken.
        play->setPosition(0.5f * size.width,
                          std::min(0.5f * size.height, (captionBottom + buttonTop) / 2));
        card->addChild(play, 1);
    }
    return card;
}

engine::Sprite* CWindowOfferwall::createOfferwallCard()
{
    engine::Sprite* card = createSprite("interface/window/paper_frame.png");
    if (!card) return nullptr;
    const engine::Size size = card->getContentSize();
    // A box of the card's size centred a little below the middle, so the text stands at its top.
    LabelStyle style = cardText(10);
    style.box = size;
    style.vAlignment = engine::TextVAlignment::kTop;
    if (engine::Label* caption = createLabel(text("free_gems", kGroup), style)) {
        // On a card 100 high the box spans -5 to 95, so the text begins at 95, the same height as
        // kCardTextTop.
        caption->setPosition(0.5f * size.width, 0.45f * size.height);
        card->addChild(caption, 1);
    }
    if (engine::Sprite* gems = createSprite("interface/window/bank/items/gems_03.png")) {
        gems->setPosition(0.5f * size.width, size.height / 1.8f);
        card->addChild(gems, 1);
        if (engine::Sprite* ribbon = createSprite("interface/window/bank/ribbon_action.png")) {
            const engine::Size picture = gems->getContentSize();
            // The ribbon is a child of the gems picture, so it is placed by that picture's size,
            // not the card's.
            ribbon->setPosition(picture.width / 2, picture.height / 4);
            gems->addChild(ribbon, 1);
            LabelStyle free;
            free.size = 10;
            if (engine::Label* label = createLabel("Free", free)) {
                const engine::Size band = ribbon->getContentSize();
                label->setPosition(band.width / 2, band.height / 2.2f);
                ribbon->addChild(label, 1);
            }
        }
    }
    addCardButton(*card, text("button_select", kGroup), &CWindowOfferwall::onOfferwallItemPressed);
    return card;
}

// Adds the button in a menu of its own and returns the height of its top edge on the card, or 0,
// the card's bottom, when no button could be made. On a card 100 high, a button 20 high gives 15 +
// 10 = 25.
float CWindowOfferwall::addCardButton(engine::Sprite& card, const std::string& caption,
                                      void (CWindowOfferwall::*press)())
{
    const engine::Size size = card.getContentSize();
    ButtonSpec look;
    look.caption = caption;
    look.width = 0.95f * size.width;
    look.fontSize = 9;
    // The member pointer lets one helper serve both cards. The callback holds a plain pointer to
    // the popup, without keeping it alive.
    look.callback = [this, press](engine::MenuItem*) { (this->*press)(); };
    engine::MenuItemSprite* button = createButton(look);
    if (!button) return 0;
    button->setAnchorPoint({0.5f, 0.5f});
    button->setPosition(0.5f * size.width, 0.15f * size.height);
    engine::Menu* menu = engine::Menu::create({button});
    menu->setTouchPriority(kMenuTouchPriority);
    menu->setPosition(0, 0);
    card.addChild(menu, 2);
    return 0.15f * size.height + button->getContentSize().height / 2;
}

void CWindowOfferwall::close()
{
    // Holds the popup until the end of this method, since the opener may drop its own reference
    // when told of the closing.
    engine::Ref<CWindowOfferwall> keep(this);
    // The delegate is cleared before it is called, so closing again, even from inside that call,
    // does not notify it twice.
    if (IWindowOfferwallDelegate* opener = std::exchange(delegate_, nullptr))
        opener->onWindowOfferwallClosed();
    CShadedPopup::close();
}

void CWindowOfferwall::onVideoItemPressed()
{
    playSound(kSoundButtonPress);
    // The popup may be gone once close() returns, so what follows goes through the shared manager
    // and touches no member.
    close();
    COfferwallManager::sharedManager()->showVideo();
}

void CWindowOfferwall::onOfferwallItemPressed()
{
    playSound(kSoundButtonPress);
    // Closes before showing, as for the video, so the opener has been told by the time the
    // offerwall is requested.
    close();
    COfferwallManager::sharedManager()->showOfferwall();
}
