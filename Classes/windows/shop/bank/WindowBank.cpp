/*
 * Shows in-app offers as a page of plates with prices, under a tab for crystals and one for gold,
 * and hands a press to the purchase manager. The controller reloads the id lists before it makes a
 * view, whose build() then lays out background, sub-frame, tabs and first page. Prices may come
 * later than the window: a plate without one stays disabled with running dots until a store event
 * leads to updatePurchaseItems(), which finds plates in containers_ by the offer's bundle. A
 * started purchase locks the view, and the store's answers unlock it.
 */
#include "windows/shop/bank/WindowBank.h"

#include <algorithm>

#include "core/common/GameFunctions.h"
#include "core/tables/design/Bank.h"
#include "core/tables/texts/Localization.h"
#include "engine/render/LayerColor.h"
#include "engine/render/TextureCache.h"
#include "engine/sprite/Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/Menu.h"
#include "interface/common/UIStyle.h"
#include "interface/factory/WindowParts.h"
#include "interface/widgets/ExtendableButton.h"
#include "interface/windows/WindowFrame.h"
#include "interface/windows/WindowsQueueController.h"
#include "online/offerwall/OfferwallManager.h"
#include "online/purchases/InAppPurchaseManager.h"
#include "online/statistics/StatisticsManager.h"
#include "windows/shop/common/ShopWindowParts.h"
#include "windows/voyages/offerwall/CWindowOfferwall.h"

using engine::Size;
using engine::Vec2;

namespace {

const char* const kGroup = "window_bank";
const std::string kBankArt = "interface/window/bank/";
const engine::Color3B kTabChosen{255, 255, 255};
const engine::Color3B kTabAside{140, 140, 140};

LabelStyle look(float size, engine::Color4B colour = {255, 255, 255, 255})
{
    LabelStyle style;
    style.size = size;
    style.color = colour;
    return style;
}

// Yellow figures on the pale plate get a dark rim, so that they read.
engine::Label* plateLabel(const std::string& shown, float size, engine::Color4B colour)
{
    engine::Label* label = createLabel(shown, look(size, colour));
    if (label) label->enableOutline({67, 24, 18, 255}, 1);
    return label;
}

// "1,000" or "1,000+200".
std::string amountText(int amount, int bonus)
{
    std::string shown = amountToStringWithCommas(amount);
    if (bonus > 0) shown += "+" + amountToStringWithCommas(bonus);
    return shown;
}

} // namespace

void WindowBankModel::reloadInAppIDs()
{
    const CDTInAppPurchases& offers = CDTInAppPurchases::shared();
    // The lists may still hold the ids of an earlier opening, so they are emptied before being
    // filled again.
    gemIds_.clear();
    goldIds_.clear();
    mainIds_.clear();
    offers.fetchInAppIDs(kInAppTypeGold, goldIds_);
    offers.fetchInAppIDs(kInAppTypeCrystals, gemIds_);
    offers.fetchMainInAppIDs(mainIds_);
    const CDTInAppPurchaseActions& sales = CDTInAppPurchaseActions::shared();
    // One rate, the higher of the two sales, shapes the whole window: with 2 for crystals and 3
    // for gold it is 3, which narrows both tabs and brings up the x3 plate. The single offers go
    // by their own rate instead.
    actionRate_ = std::max(sales.getGemsAction().rate, sales.getGoldAction().rate);
}

WindowBankView::WindowBankView() = default;
WindowBankView::~WindowBankView() = default;

bool WindowBankView::build()
{
    auto& textures = engine::TextureCache::shared();
    // These three are kept in the view because each page change builds its plates from them anew.
    // Loading may give null, so they are tested where they are used.
    strikeTexture_ = textures.addImage(kBankArt + "red_line.png");
    ribbonTexture_ = textures.addImage(kBankArt + "ribbon_action.png");
    plateTexture_ = textures.addImage(kBankArt + "item_plate.png");
    // The keys are the names that offers give for their pictures, with the number padded to two
    // digits: n = 3 makes "gems_03" and "gold_03". fillItemPlate() looks them up, and an offer
    // with another picture name gets an empty title.
    for (int n = 1; n <= kMaxOffers; ++n) {
        const std::string number = (n < 10 ? "0" : "") + std::to_string(n);
        titles_["gems_" + number] = text(("label_gems_" + number).c_str(), kGroup);
        titles_["gold_" + number] = text(("label_gold_" + number).c_str(), kGroup);
    }
    createBankWindow();
    // createBankWindow() returns nothing; a sub-frame left null is its sign of failure, and
    // createContent() cannot work without one.
    if (!subFrame_) return false;
    // The first page takes the main ids and does not go through selectTab(), so both tabs keep the
    // bright look they were made with.
    createContent(getModel()->getMainIds());
    // Drives update(), which moves the dots on plates that have no price yet.
    scheduleUpdate();
    return true;
}

void WindowBankView::createBankWindow()
{
    // The layer is fully transparent: it only gives the parts a common size and origin, while the
    // visible darkness comes from the shade added further down.
    engine::LayerColor* background = engine::LayerColor::create({0, 0, 0, 0});
    background->setContentSize({425, 287.5f});
    // A layer ignores its anchor when it is placed unless told otherwise, and then the 0.6 below
    // would have no effect.
    background->setIgnoreAnchorPointForPosition(false);
    background->setAnchorPoint({0.5f, 0.6f});
    createBackground(background);
    const Size size = background->getContentSize();
    if (engine::Sprite* hinges = createSprite("interface/window/line-for-hinges.png")) {
        hinges->setFlippedX(true);
        hinges->setAnchorPoint({0.6f, 0});
        hinges->setPosition(size.width, 0);
        background->addChild(hinges, 0);
    }
    if (engine::Sprite* decor = createSprite("interface/window/side_decor.png")) {
        decor->setAnchorPoint({0.4f, 0});
        decor->setPosition(0, 0);
        background->addChild(decor, 0);
    }

    COfferwallManager* offers = COfferwallManager::sharedManager();
    // Either of the two is enough for the button. They are asked only while the window is built,
    // and when both say no offerwallMenu_ stays null.
    if (offers->isCanShowVideo() || offers->isCanShowOfferwall()) {
        ButtonSpec look;
        look.caption = text("label_header", "window_offer");
        look.type = kButtonTypeBig;
        look.color = kButtonColorYellow;
        look.width = 150;
        look.callback = [this](engine::MenuItem*) { offerwallItemPressed(); };
        if (engine::MenuItemSprite* button = createButton(look)) {
            button->setAnchorPoint({0.5f, 0.5f});
            button->setPosition(size.width / 2, 0);
            offerwallMenu_ = engine::Menu::create({button});
            offerwallMenu_->setTouchPriority(kTouchPriorityWindowMenu);
            offerwallMenu_->setPosition(0, 0);
            background->addChild(offerwallMenu_, 100);
        }
    }

    // Has to come before the shade and the header, which take their width from the sub-frame.
    createSubFrame();
    if (!subFrame_) return;
    const Size frame = subFrame_->getContentSize();
    engine::LayerColor* shade = engine::LayerColor::create({0, 0, 0, 200});
    shade->setContentSize({frame.width, size.height - 2.5f});
    // Centred under the sub-frame: with one 382.5 wide in the 425 of the background, (425 - 382.5)
    // / 2 = 21.25 is left on each side. At -1 the shade lies beneath the hinges and the decoration
    // at 0.
    shade->setPosition((size.width - frame.width) / 2, 0);
    background->addChild(shade, -1);

    engine::Node* header = createTallHeader(frame.width, text("label_header", kGroup, "Банк"),
                                            [this] { closeItemPressed(); });
    if (header) {
        header->setAnchorPoint({0.5f, 0});
        header->setPosition(size.width / 2, size.height);
        background->addChild(header, 5); // under the sub-frame, whose tabs stand on it
    }
}

void WindowBankView::createSubFrame()
{
    engine::Node* background = getBackground();
    const Size size = background->getContentSize();
    subFrame_ = WindowFrame::create(kWindowFrameTypeDefault);
    if (!subFrame_) return;
    subFrame_->setContentSize({0.9f * size.width, 0.9f * size.height});
    subFrame_->setAnchorPoint({0.5f, 0});
    subFrame_->setPosition(size.width / 2, 0.7f * subFrame_->getInnerRect().origin.y);
    if (engine::Texture2D* pattern =
            engine::TextureCache::shared().addImage("interface/patterns/pattern_dark_blue.png"))
        subFrame_->fillWithTexture(pattern);
    background->addChild(subFrame_, 10);

    const Size frame = subFrame_->getContentSize();
    // The plate needs a rate of exactly 3. At 2 the tabs still leave the middle free, since
    // createTabs() asks for 2 or more, but this plate is not added.
    if (getModel()->getActionRate() == 3) {
        if (engine::Sprite* plate = createSprite(kBankArt + "plate_x3.png")) {
            plate->setAnchorPoint({0.5f, 0.11f});
            plate->setPosition(frame.width / 2, frame.height);
            subFrame_->addChild(plate, 5);
            const std::string locale = getAppLocale();
            engine::Sprite* label = createSprite(kBankArt + "x3_label_" + locale + ".png");
            // A language without its own picture falls back to the default one. When the default
            // language is already in use the same file is not tried twice, and with no picture at
            // all the plate stays without a label.
            if (!label && locale != getDefaultAppLocale())
                label = createSprite(kBankArt + "x3_label_" + getDefaultAppLocale() + ".png");
            if (label) {
                label->setPosition(0.5f * plate->getContentSize().width,
                                   0.4f * plate->getContentSize().height);
                plate->addChild(label);
            }
        }
    }
    createTabs();
}

// Two tabs stand on the sub-frame's top border: crystals on the left, gold on the right. During a
// sale they are narrower and flush with its sides, to leave the middle to the sale's ribbon.
void WindowBankView::createTabs()
{
    const Size frame = subFrame_->getContentSize();
    const bool sale = getModel()->getActionRate() >= 2;
    const float width = (sale ? 0.4f : 0.43f) * frame.width;
    engine::Menu* menu = engine::Menu::create();
    menu->setTouchPriority(kTouchPriorityWindowMenu);
    menu->setPosition(0, 0);
    subFrame_->addChild(menu, 1);

    struct Tab
    {
        unsigned index;
        kButtonColor colour;
        const char* caption;
        const char* icon;
        float captionX, iconX;
    };
    const Tab tabs[] = {
        {0, kButtonColorBlue, "label_gems", "resources/images/crystal.png", 0.65f, 0.25f},
        {1, kButtonColorRed, "label_gold", "resources/images/gold.png", 0.3f, 0.75f},
    };
    for (const Tab& tab : tabs) {
        // A tab consists of a face, a pressed face hidden inside it and a separate menu item that
        // takes the touches. When either face cannot be made the tab is left out and the maps get
        // no entry, so they must be read with find().
        CExtendableButton* button = CExtendableButton::create(false, kButtonTypeBig, tab.colour);
        CExtendableButton* pressed = CExtendableButton::create(true, kButtonTypeBig, tab.colour);
        if (!button || !pressed) continue;
        button->setWidth(width);
        pressed->setWidth(width);
        const Size buttonSize = button->getContentSize();
        // With a frame 382.5 wide and a sale, a tab is 153 wide: the left one starts at 0 and the
        // right one at 382.5 - 153 = 229.5, with 76.5 free between them. Without a sale the width
        // is 164.475 and the starts are 19.125 and 198.9, which leaves 15.3.
        const float left = tab.index == 0 ? (sale ? 0 : 0.05f * frame.width)
                                          : (sale ? frame.width : 0.95f * frame.width) - width;
        button->setAnchorPoint({0, 0.15f});
        button->setPosition(left, frame.height);
        // Lets the dimming in selectTab() reach the caption and the icon, which are children of
        // the face.
        button->setCascadeColorEnabled(true);
        // In front of the top border they stand on, which would otherwise cut their names.
        subFrame_->addChild(button, 1);
        pressed->setAnchorPoint({0.5f, 0.5f});
        pressed->setPosition(buttonSize.width / 2, buttonSize.height / 2);
        pressed->setVisible(false);
        // Below the caption and the icon at 2, so that these stay readable when the pressed face
        // is shown.
        button->addChild(pressed, 0);
        if (engine::Label* caption =
                createLabel(text(tab.caption, kGroup), buttonLabelStyle(9.5f))) {
            caption->setPosition(tab.captionX * buttonSize.width, 0.5f * buttonSize.height);
            button->addChild(caption, 2);
        }
        if (engine::Sprite* icon = createSprite(tab.icon)) {
            // The icon gets 0.8 of the button's height: on a button 40 high, a picture 64 high is
            // scaled by 32 / 64 = 0.5. The max() prevents a division by zero for a picture without
            // height.
            icon->setScale(0.8f * buttonSize.height /
                           std::max(1.0f, icon->getContentSize().height));
            icon->setPosition(tab.iconX * buttonSize.width, 0.5f * buttonSize.height);
            button->addChild(icon, 2);
        }
        engine::MenuItem* item = engine::MenuItem::create(
            [this](engine::MenuItem* sender) { onTabItemSelected(sender); });
        item->setSelectedCallback([this](engine::MenuItem* sender) { tabSelected(sender); });
        item->setUnselectedCallback([this](engine::MenuItem* sender) { tabUnselected(sender); });
        // The item repeats the size, anchor and position of the face. Its menu sits at the
        // sub-frame's origin, so both use the same coordinates and the touch area covers the face;
        // a change to one needs the same change to the other.
        item->setContentSize(buttonSize);
        item->setAnchorPoint({0, 0.15f});
        item->setPosition(left, frame.height);
        // The callbacks receive only the sender, so the tag is what tells them which tab it was.
        item->setTag(static_cast<int>(tab.index));
        item->setUserObject(button);
        menu->addChild(item);
        tabButtons_[tab.index] = button;
        tabItems_[tab.index] = item;
        tabPressedLooks_[tab.index] = pressed;
    }
}

void WindowBankView::createContent(const std::vector<int>& ids)
{
    const engine::Rect inner = subFrame_->getInnerRect();
    const Size cell(inner.size.width / 3, inner.size.height / 2);
    if (!content_) {
        content_ = engine::Layer::create();
        content_->setContentSize(inner.size);
        content_->setPosition(inner.origin);
        subFrame_->addChild(content_, 2);
    } else {
        // The containers point at labels and buttons of the old page. They go together with the
        // plates, or late prices and dots would still be written to plates that are no longer
        // shown.
        releasePurchaseItemContainers();
        content_->removeAllChildren(true);
    }
    for (size_t c = 0; c < ids.size() && c < kMaxOffers; ++c) {
        engine::Node* node = engine::Node::create();
        node->setContentSize(cell);
        node->setAnchorPoint({0.5f, 0.5f});
        // Three to a row with the upper row first: c = 0 is centred 0.5 cells across and 1.5 up,
        // while c = 4 is in column 1 of row 1, so 1.5 across and 1.5 - 1 = 0.5 up.
        node->setPosition(cell.width * (static_cast<float>(c % 3) + 0.5f),
                          cell.height * (1.5f - static_cast<float>(c / 3)));
        fillItemPlate(*node, ids[c]);
        content_->addChild(node);
    }
    dotsCount_ = 1;
    // With nothing left to count down, the next update() writes dots at once, so that new plates
    // without a price do not stay blank for a whole period.
    dotsCountdown_ = 0;
}

void WindowBankView::fillItemPlate(engine::Node& cell, int offerId)
{
    const CInApp* offer = CDTInAppPurchases::shared().getInApp(offerId);
    // An id without an offer leaves its cell empty, and the other plates keep their places.
    if (!plateTexture_ || !offer) return;
    const Size size = cell.getContentSize();
    const InAppProduct* product = CInAppPurchaseManager::shared()->getProduct(offer->getBundle());
    // A product may be listed before it has a price, so only one above zero counts.
    // updatePurchaseItems() makes the same test, and the two have to agree.
    const bool priceKnown = product && product->price > 0;

    engine::Sprite* plate = engine::Sprite::createWithTexture(plateTexture_);
    const float plateWidth = plate->getContentSize().width;
    ButtonSpec buttonLook;
    // The price is a label of its own instead of the caption, so that the container can hold it
    // and change its text later.
    buttonLook.caption = "";
    buttonLook.width = 0.8f * plateWidth;
    buttonLook.callback = [this](engine::MenuItem* sender) { purchaseItemPressed(sender); };
    engine::MenuItemSprite* button = createButton(buttonLook);
    engine::Label* price =
        createLabel(priceKnown ? product->localizedPrice : "", buttonLabelStyle(10));
    // Nothing has been added to the cell yet, so a failure leaves it empty, with no plate that
    // lacks a way to buy and no entry in containers_.
    if (!button || !price) return;
    // Measured before the button is enlarged to the whole cell below; the price and the plate are
    // placed by the size of the visible face.
    const Size buttonSize = button->getContentSize();
    price->setPosition(buttonSize.width / 2, buttonSize.height / 2);
    button->addChild(price, 2);
    // The whole cell is the button's touch area; its faces stay at the item's origin.
    button->setContentSize(size);
    button->setAnchorPoint({0.5f, 0.5f});
    button->setPosition(0.6f * size.width, 0.52f * size.height);
    // purchaseItemPressed() reads the offer's id back from this tag.
    button->setTag(offerId);
    // Without a price the offer cannot be pressed until showPrice() enables it.
    button->setEnabled(priceKnown);
    engine::Menu* menu = engine::Menu::create({button});
    menu->setTouchPriority(kTouchPriorityWindowMenu);
    menu->setPosition(0, 0);
    cell.addChild(menu, 1);

    engine::Ref<CPurchaseItemContainer> container = engine::createWith<CPurchaseItemContainer>();
    container->setItemLabel(price);
    container->setItem(button);
    container->setPriceKnown(priceKnown);
    // Keyed by bundle, because that is how prices are looked up in the store. A second offer with
    // the same bundle on one page would take the place of the first.
    containers_[offer->getBundle()] = container;

    plate->setAnchorPoint({0.5f, 0});
    plate->setPosition(size.width / 2, 0.7f * buttonSize.height);
    cell.addChild(plate, 0);
    const Size plateSize = plate->getContentSize();
    if (engine::Sprite* picture =
            createSprite(kBankArt + "items/" + offer->getImageName() + ".png")) {
        picture->setPosition(0.5f * plateSize.width, 0.52f * plateSize.height);
        plate->addChild(picture, 1);
    }
    const auto title = titles_.find(offer->getImageName());
    // A long name (a longer language) shrinks to the plate; its rim stays thin enough to keep
    // the gaps between words.
    LabelStyle titleLook = look(10, {255, 240, 100, 255});
    titleLook.maxWidth = 0.92f * plateSize.width;
    if (engine::Label* label =
            createLabel(title == titles_.end() ? "" : title->second, titleLook)) {
        label->enableOutline({67, 24, 18, 255}, 0.6f);
        label->setPosition(0.5f * plateSize.width, 0.9f * plateSize.height);
        plate->addChild(label, 2);
    }
    addAmountLine(*plate, *button, *offer);
}

// The amount and bonus; during the offer's own sale the amounts before it are struck through,
// and the buy button wears the sale's ribbon.
void WindowBankView::addAmountLine(engine::Node& plate, engine::MenuItemSprite& button,
                                   const CInApp& offer)
{
    const Size size = plate.getContentSize();
    const engine::Color4B amountColour{225, 221, 33, 255};
    const int rate = offer.getActionRate();
    // A rate of 1 or less means no sale. Returning here also keeps zero out of the divisions
    // below.
    if (rate <= 1) {
        if (engine::Label* label = plateLabel(amountText(offer.getAmount(), offer.getBonusAmount()),
                                              8.75f, amountColour)) {
            label->setPosition(0.5f * size.width, 0.15f * size.height);
            plate.addChild(label, 2);
        }
        return;
    }
    // The offer's amounts already include the sale, so the earlier ones are found by division:
    // 3000 and 600 at a rate of 3 are shown struck through as "1,000+200". Any remainder is
    // dropped.
    if (engine::Label* old =
            plateLabel(amountText(offer.getAmount() / rate, offer.getBonusAmount() / rate), 8.75f,
                       amountColour)) {
        // The old amounts end at 0.45 of the width and the new ones begin at 0.55, so that both
        // grow away from the dash in the middle, however long they are.
        old->setAnchorPoint({1, 0.5f});
        old->setPosition(0.45f * size.width, 0.18f * size.height);
        plate.addChild(old, 2);
        if (strikeTexture_) {
            engine::Sprite* strike = engine::Sprite::createWithTexture(strikeTexture_);
            // The strike is a child of the plate, like the label, so the label's bounding box can
            // be used for it directly. It is stretched to the text: over a label 80 wide, a
            // picture 40 wide gets a scale of 2.
            const engine::Rect box = old->getBoundingBox();
            strike->setPosition(box.getMidX(), box.getMidY());
            strike->setScaleX(box.size.width / std::max(1.0f, strike->getContentSize().width));
            plate.addChild(strike, 3);
        }
    }
    if (engine::Label* dash = plateLabel("-", 8.75f, amountColour)) {
        dash->setPosition(0.5f * size.width, 0.2f * size.height);
        plate.addChild(dash, 2);
    }
    if (engine::Label* now = plateLabel(amountText(offer.getAmount(), offer.getBonusAmount()),
                                        8.75f, amountColour)) {
        now->setAnchorPoint({0, 0.5f});
        now->setPosition(0.55f * size.width, 0.18f * size.height);
        plate.addChild(now, 2);
    }
    // The ribbon hangs on the visible face, not on the item, whose size is by now that of the
    // whole cell.
    engine::Node* face = button.getNormalImage();
    if (ribbonTexture_ && face) {
        engine::Sprite* ribbon = engine::Sprite::createWithTexture(ribbonTexture_);
        ribbon->setAnchorPoint({0.5f, 0});
        ribbon->setPosition(face->getContentSize().width / 2,
                            0.65f * face->getContentSize().height);
        face->addChild(ribbon, 10);
        if (engine::Label* label = createLabel(text("label_action", kGroup), look(6.25f))) {
            label->setPosition(ribbon->getContentSize().width / 2,
                               ribbon->getContentSize().height / 2);
            ribbon->addChild(label);
        }
    }
}

bool WindowBankView::showPrice(const std::string& bundle, const std::string& price)
{
    const auto found = containers_.find(bundle);
    // False means that nothing was changed: the bundle is not on this page, or its price was
    // already there. A repeated report is therefore harmless to the text shown.
    if (found == containers_.end() || found->second->isPriceKnown()) return false;
    CPurchaseItemContainer& container = *found->second;
    // This also stops update() from writing dots over the price.
    container.setPriceKnown(true);
    if (container.getItem()) container.getItem()->setEnabled(true);
    if (container.getItemLabel()) container.getItemLabel()->setString(price);
    return true;
}

void WindowBankView::updatePurchaseItems()
{
    CInAppPurchaseManager* store = CInAppPurchaseManager::shared();
    // Prices are gathered before any is set, so the walk over containers_ has ended by the time
    // showPrice() looks into the same map.
    std::vector<std::pair<std::string, std::string>> priced;
    for (const auto& [bundle, container] : containers_) {
        const InAppProduct* product = store->getProduct(bundle);
        if (!container->isPriceKnown() && product && product->price > 0)
            priced.emplace_back(bundle, product->localizedPrice);
    }
    for (const auto& [bundle, price] : priced) showPrice(bundle, price);
}

void WindowBankView::hideOfferwallBtn()
{
    // Null when the window was built without the button.
    if (!offerwallMenu_) return;
    offerwallMenu_->setEnabled(false);
    offerwallMenu_->setVisible(false);
}

engine::MenuItem* WindowBankView::getTabItem(unsigned index) const
{
    const auto found = tabItems_.find(index);
    return found == tabItems_.end() ? nullptr : found->second.get();
}

void WindowBankView::selectTab(unsigned index)
{
    // Choosing the tab that is already open must not rebuild its page.
    if (static_cast<int>(index) == selectedTab_) return;
    selectedTab_ = static_cast<int>(index);
    // The chosen tab stands bright in front of the border; the other one steps back behind it,
    // dimmed, so that the page shows whose offers it holds.
    for (const auto& [tab, button] : tabButtons_) {
        const bool chosen = static_cast<int>(tab) == selectedTab_;
        button->setLocalZOrder(chosen ? 1 : -1);
        button->setColor(chosen ? kTabChosen : kTabAside);
    }
    // Index 0 is crystals and any other index gives gold. The whole page is made anew, with prices
    // the store knows by now filled in at once.
    createContent(index == 0 ? getModel()->getGemIds() : getModel()->getGoldIds());
}

// Offers still waiting for their price count ".", "..", "..." every half second.
void WindowBankView::update(float dt)
{
    // Time lost in a long frame is not made up: however large dt is, one call moves the dots by
    // one step and starts a full period.
    dotsCountdown_ = std::max(0.0, dotsCountdown_ - dt);
    if (dotsCountdown_ > 0) return;
    dotsCountdown_ = kDotsPeriod;
    // Runs 1, 2, 3 and back to 1, as 3 % 3 + 1 = 1. The step comes before the text is made, so a
    // page that starts from 1 first shows two dots.
    dotsCount_ = dotsCount_ % 3 + 1;
    const std::string dots(static_cast<size_t>(dotsCount_), '.');
    for (const auto& [bundle, container] : containers_)
        if (!container->isPriceKnown() && container->getItemLabel())
            container->getItemLabel()->setString(dots);
}

// The common gate for close, offer wall, purchase and tab presses. There must be an observer to
// tell, the view must not be locked, as it is during a purchase, and the window must be fully
// open, neither arriving nor leaving.
bool WindowBankView::acceptsPress() const
{
    return getViewObserver() && !getViewLocked() && getWindowState() == kWindowStateOpen;
}

void WindowBankView::closeItemPressed()
{
    if (!acceptsPress()) return;
    playSound(kSoundButtonPress);
    getViewObserver()->onWindowEventClose();
}

void WindowBankView::offerwallItemPressed()
{
    if (!acceptsPress()) return;
    playSound(kSoundButtonPress);
    getViewObserver()->onWindowEventOfferwall();
}

void WindowBankView::purchaseItemPressed(engine::MenuItem* sender)
{
    if (!acceptsPress()) return;
    playSound(kSoundButtonPress);
    getViewObserver()->onWindowEventPurchaseItem(sender->getTag());
}

void WindowBankView::onTabItemSelected(engine::MenuItem* sender)
{
    if (!acceptsPress() || !sender) return;
    // The sound also answers a press on the tab already open; only a real change goes on to
    // selectTab().
    playSound(kSoundTabSelect);
    if (sender->getTag() != selectedTab_) selectTab(static_cast<unsigned>(sender->getTag()));
}

// Shows the pressed face while the item is held, until tabUnselected() hides it. It changes looks
// only, so acceptsPress() is not asked.
void WindowBankView::tabSelected(engine::MenuItem* sender)
{
    if (auto pressed = tabPressedLooks_.find(static_cast<unsigned>(sender->getTag()));
        pressed != tabPressedLooks_.end())
        pressed->second->setVisible(true);
}

void WindowBankView::tabUnselected(engine::MenuItem* sender)
{
    if (auto pressed = tabPressedLooks_.find(static_cast<unsigned>(sender->getTag()));
        pressed != tabPressedLooks_.end())
        pressed->second->setVisible(false);
}

// The bank keeps the island's edit mode as it is: it opens over whatever asked for crystals.
WindowBankController::WindowBankController() : WindowController(WindowOptions{false})
{
    // Listening starts with the controller, so store events can arrive when no window exists; the
    // handlers therefore test currentView().
    CInAppPurchaseManager::shared()->addListener(this);
}

WindowBankController::~WindowBankController()
{
    CInAppPurchaseManager::shared()->removeListener(this);
}

WindowBankView* WindowBankController::view()
{
    if (WindowBankView* shown = currentView()) return shown;
    // Must come before the view is made, since build() reads the ids and the sale rate. A view
    // that is already there keeps the lists it was built from.
    model().reloadInAppIDs();
    return existingOrNewView();
}

void WindowBankController::openAnimationEnded(CWindowView& view)
{
    (void)view;
    CInAppPurchaseManager* store = CInAppPurchaseManager::shared();
    // removeAnimationBegan() takes the listener off, so a later opening has to put it back. On the
    // first opening the constructor has already added it, so addListener() must put up with a
    // listener it knows.
    store->addListener(this);
    // Only an idle store is asked to fetch, so a fetch in any other state is not started a second
    // time.
    if (store->getFetchState() == CInAppPurchaseManager::kFetchIdle) store->fetchProducts(true);
    // Prices that arrived while the window opened are shown now.
    if (WindowBankView* shown = currentView()) shown->updatePurchaseItems();
    CStatisticsManager::sharedManager()->logScreen("screen_bank_open");
}

void WindowBankController::removeAnimationBegan(CWindowView& view)
{
    (void)view;
    CInAppPurchaseManager::shared()->removeListener(this);
    // The local reference keeps the popup alive through close(), which can lead back to
    // onWindowOfferwallClosed() and empty the member during the call.
    if (engine::Ref<CWindowOfferwall> popup = offerwallPopup_) popup->close();
}

void WindowBankController::removeAnimationEnded(CWindowView& view)
{
    WindowController::removeAnimationEnded(view);
    CStatisticsManager::sharedManager()->logScreen("screen_bank_close");
}

void WindowBankController::onWindowEventClose()
{
    if (WindowBankView* shown = currentView()) shown->removeWindow();
}

void WindowBankController::onWindowEventPurchaseItem(int offerId)
{
    // A purchase that does not start leaves the window as it was, neither logged nor locked.
    if (!CInAppPurchaseManager::shared()->purchaseItem(offerId)) return;
    CStatisticsManager::sharedManager()->logScreen("screen_bank_try_purchase");
    // From here until an answer comes, no second purchase, tab change or close gets through
    // acceptsPress(). The end of a product fetch lifts the lock as well.
    if (WindowBankView* shown = currentView()) shown->setViewLocked(true);
}

void WindowBankController::onWindowEventOfferwall()
{
    // One popup at a time: the member stays set until the popup reports that it has closed.
    if (offerwallPopup_) return;
    offerwallPopup_ = CWindowOfferwall::create();
    if (!offerwallPopup_) return;
    // Set before the popup is queued, so that its closing is reported whenever it comes. Without
    // that report the member would stay set and later presses would do nothing.
    offerwallPopup_->setDelegate(this);
    WindowsQueueController::sharedController().addPopupWindow(offerwallPopup_.get());
}

void WindowBankController::onWindowOfferwallClosed()
{
    offerwallPopup_.reset();
}

void WindowBankController::onEventInAppPurchaseDone(const CInApp* offer)
{
    (void)offer;
    if (WindowBankView* shown = currentView()) {
        shown->setViewLocked(false);
        // After a purchase the offer wall button stays hidden for the rest of this window's life.
        shown->hideOfferwallBtn();
    }
}

void WindowBankController::onEventInAppPurchaseFailed(const CInApp* offer)
{
    (void)offer;
    if (WindowBankView* shown = currentView()) shown->setViewLocked(false);
}

void WindowBankController::onEventProductsFetchDone()
{
    if (WindowBankView* shown = currentView()) {
        shown->setViewLocked(false);
        // Fills in only plates still waiting for a price; those that have one keep it.
        shown->updatePurchaseItems();
    }
}

void WindowBankController::onEventProductsFetchFailed()
{
    // Prices that are missing stay missing: the dots go on and those offers remain disabled, while
    // the rest of the window can be used.
    if (WindowBankView* shown = currentView()) shown->setViewLocked(false);
}
