/*
 * Offers the player a settler's trade of one resource for others, and settles it. The controller
 * stores the offer in the model before a view is made, because the view reads its pictures,
 * amounts and captions from there while building. The two answer buttons only notify the observer.
 * Accepting goes through the controller's action, which asks one callback for the price and uses
 * the other to pay, credit the reward, close the window and tell the settlers' controller;
 * refusing closes the window and cancels the deal.
 */
#include "windows/shop/shortdeal/WindowShortDeal.h"

#include "core/tables/resources/ManagerResources.h"
#include "core/utils/Text.h"
#include "engine/sprite/Sprite.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "engine/text/Label.h"
#include "engine/ui/Menu.h"
#include "interface/common/UIStyle.h"
#include "interface/factory/WindowParts.h"
#include "map/settlers/SettlersController.h"
#include "windows/social/common/RewardCredit.h"

using engine::Label;
using engine::Node;
using engine::Size;
using engine::Sprite;
using engine::Vec2;

namespace {

const char* const kGroup = "short_deal_window";
const engine::Color4B kInk{100, 49, 2, 255};
constexpr float kButtonWidth = 87.5f;
// The title's line, as a share of the bubble's height: below the cloud's top bumps.
constexpr float kTitleHeightShare = 0.77f;

ManagerResources& resources()
{
    return ManagerResources::sharedManager();
}

// A resource's picture: its frame from the loaded sheets, else its file.
Sprite* resourceImage(int resourceId)
{
    // A resource without a name has no picture, and the null is passed on for the callers to skip.
    // For a name "wood" the frame tried is "res/wood_1.png" and the file
    // "resources/images/wood.png".
    const std::string& name = resources().getResourceAdminName(resourceId);
    if (name.empty()) return nullptr;
    const std::string frame = utils::stringWithFormat("res/%s_%d.png", name.c_str(), 1);
    if (engine::SpriteFrameCache::shared().getSpriteFrameByName(frame))
        return Sprite::createWithSpriteFrameName(frame);
    return Sprite::create("resources/images/" + name + ".png");
}

Label* inkLabel(const std::string& text, float size)
{
    LabelStyle style;
    style.size = size;
    style.color = kInk;
    return createLabel(text, style);
}

// Here x and y are shares of the given size, not points: 0.25 of a width of 200 is 50. Shares
// below 0 put the node outside the parent. A null node is skipped, so one missing picture leaves a
// gap and the rest of the window is still built.
void placeAt(Node* node, Node& parent, const Size& size, float x, float y, int z)
{
    if (!node) return;
    node->setPosition(size.width * x, size.height * y);
    parent.addChild(node, z);
}

} // namespace

// Picks the single resource the window pictures. This affects the display alone, as collectReward
// credits the whole bundle.
ResPack WindowShortDealModel::getShownRevenue() const
{
    if (revenue_.getMainResourceID() != 0) {
        const int id = revenue_.getMainResourceID();
        return ResPack(id, revenue_.getResourceAmount(id));
    }
    // With no main resource, the first entry whose rate reaches 100 is shown: for rates 30, 100,
    // 100 that is the second.
    for (unsigned i = 0; i < revenue_.size(); ++i)
        if (revenue_[i].getRate() >= 100) return revenue_[i];
    // Nothing qualified, so the view gets id 0 and its amount caption reads "+0".
    return ResPack(0, 0);
}

// The background is the one picture the window cannot do without; without it the build fails,
// while other missing art is left out.
bool WindowShortDealView::build()
{
    Sprite* background = Sprite::create("interface/settler_deal/background.png");
    if (!background) return false;
    // This is the unscaled size. Children inherit the background's scale, so their positions must
    // be worked out in these units and not multiplied by windowScale().
    const Size size = background->getContentSize();
    background->setScale(windowScale());
    createBackground(background);
    const WindowShortDealModel& offer = model();

    LabelStyle title;
    title.size = 7;
    title.color = kInk;
    title.hAlignment = engine::TextHAlignment::kCenter;
    title.vAlignment = engine::TextVAlignment::kCenter;
    title.box = Size(size.width * 0.8f, 70);
    placeAt(createLabel(text("short_deal_header", kGroup,
                             "Приветик! Хочешь немного поторговаться? \n Есть шанс заработать "
                             "пару золотых!"),
                        title),
            *background, size, 0.5f, kTitleHeightShare, 1);

    // Anchored by the middle of its left edge, the settler starts 30% of the bubble's width to the
    // left of it, at the lowest z of the window's pieces.
    if (Sprite* settler = Sprite::create("interface/settler_deal/settler.png")) {
        settler->setAnchorPoint({0, 0.5f});
        placeAt(settler, *background, size, -0.3f, -0.2f, -1);
    }
    // The pictures keep to their halves of the bubble, so that the arrow shows between them.
    const Size pictureBox(size.width * 0.3f, size.height * 0.35f);
    auto picture = [&pictureBox](int resourceId) -> Node* {
        Sprite* sprite = resourceImage(resourceId);
        return sprite ? squeezeNode(sprite, pictureBox) : nullptr;
    };
    placeAt(picture(offer.getCost().getResourceID()), *background, size, 0.25f, 0.5f, 1);
    if (Sprite* arrow = Sprite::create("interface/settler_deal/arrow.png"))
        placeAt(arrow, *background, size, 0.5f, 0.5f, 0);
    const ResPack shown = offer.getShownRevenue();
    // Remembers the centre of the reward's picture in the background's own coordinates, for
    // collectReward to start from. Keep it equal to the shares 0.75 and 0.5 used for that picture.
    revenueAt_ = Vec2(size.width * 0.75f, size.height * 0.5f);
    placeAt(picture(shown.getResourceID()), *background, size, 0.75f, 0.5f, 1);
    placeAt(inkLabel(utils::stringWithFormat("-%d", offer.getCost().getResourceAmount()), 13),
            *background, size, 0.35f, 0.31f, 1);
    placeAt(inkLabel(utils::stringWithFormat("+%d", shown.getResourceAmount()), 13), *background,
            size, 0.8f, 0.31f, 1);
    placeAt(createCurrentAmountNode(), *background, size, 0.5f, 0.17f, 1);

    accept_ = createAnswer(text("btn_confirm", kGroup, "Да, конечно!"), kButtonColorGreen,
                           "interface/settler_deal/icon_check.png",
                           buttonAction([this] { observer().onWindowEventConfirmClick(); }));
    refuse_ = createAnswer(text("btn_close", kGroup, "Нет, спасибо."), kButtonColorRed,
                           "interface/settler_deal/icon_cross.png",
                           buttonAction([this] { observer().onWindowEventClose(); }));
    // An answer that could not be created is null and must stay out of the menu's list.
    std::vector<engine::MenuItem*> items;
    for (engine::MenuItemSprite* item : {static_cast<engine::MenuItemSprite*>(accept_),
                                         static_cast<engine::MenuItemSprite*>(refuse_)})
        if (item) items.push_back(item);
    // Negative shares hang the answers under the bubble: at a height of 200 they sit at -10 and
    // -60.
    if (accept_) accept_->setPosition(size.width * 0.5f, size.height * -0.05f);
    if (refuse_) refuse_->setPosition(size.width * 0.5f, size.height * -0.3f);
    engine::Menu* menu = engine::Menu::create(items);
    menu->setTouchPriority(kTouchPriorityWindowMenu);
    menu->setPosition(0, 0);
    background->addChild(menu, 2);

    // The answers hang below the bubble: lift the whole so that they stay on screen.
    if (refuse_)
        background->setPositionY(background->getPositionY() +
                                 refuse_->getContentSize().height * background->getScale());
    return true;
}

// An answer button at least as wide as the design's, wider when its caption needs it, with its
// symbol on the left.
engine::MenuItemSprite* WindowShortDealView::createAnswer(const std::string& caption,
                                                          kButtonColor colour, const char* icon,
                                                          engine::MenuCallback callback)
{
    ButtonSpec look;
    look.caption = caption;
    look.color = colour;
    look.fontSize = 7;
    look.width = kButtonWidth;
    // The probe label is only measured, never shown. The limit is 0.9 * 87.5 = 78.75, so a caption
    // 70 wide keeps the standard button, while one 80 wide drops the fixed width and asks for an
    // inner width of 88.
    if (Label* probe = createLabel(caption, buttonLabelStyle(7))) {
        const float width = probe->getContentSize().width;
        if (width > 0.9f * kButtonWidth) {
            look.width = 0;
            look.innerWidth = 1.1f * width;
        }
    }
    look.callback = std::move(callback);
    engine::MenuItemSprite* button = createButton(look);
    if (!button) return nullptr;
    button->setAnchorPoint({0.5f, 0.5f});
    if (Sprite* symbol = Sprite::create(icon)) {
        const Size size = button->getContentSize();
        // Both coordinates come from the height, so the symbol keeps its distance from the left
        // edge however wide the button grows.
        symbol->setPosition(size.height * 0.6f, size.height / 2);
        button->addChild(symbol, 2);
    }
    return button;
}

// "(You have: 12 [icon])", centred on a node of its own.
Node* WindowShortDealView::createCurrentAmountNode()
{
    Node* node = Node::create();
    const Size size(50, 25);
    node->setContentSize(size);
    node->setAnchorPoint({0.5f, 0.5f});
    // The amount held is read once, while the window is being built.
    const int id = model().getCost().getResourceID();
    Label* label = inkLabel("(" + text("current_amount_label", kGroup, "У вас есть:") + " " +
                                std::to_string(resources().getAmount(id)),
                            7);
    if (!label) return node;
    Sprite* icon =
        Sprite::create("resources/icons/" + resources().getResourceAdminName(id) + ".png");
    if (icon) squeezeNode(icon, Size(12, 12));
    // The bounding box is taken after squeezing because it includes the scale, which the content
    // size would not.
    const float iconWidth = icon ? icon->getBoundingBox().size.width : 0;
    // With a label 60 wide and an icon 10 wide the row takes 72, so it starts at 25 - 36 = -11 and
    // overhangs the 50-wide node equally on both sides.
    const float labelWidth = label->getContentSize().width;
    // The row (label, icon, bracket) is centred as a whole.
    const float left = size.width / 2 - (labelWidth + iconWidth * 1.2f) / 2;
    label->setAnchorPoint({0, 0.5f});
    label->setPosition(left, size.height / 2);
    node->addChild(label, 1);
    // Without an icon the bracket follows the label directly.
    float closeX = left + labelWidth;
    if (icon) {
        // The negative anchor leaves a gap of a tenth of the icon's width. In the example above
        // the icon covers 50 to 60 and the bracket starts at 49 + 11 = 60.
        icon->setAnchorPoint({-0.1f, 0.5f});
        icon->setPosition(left + labelWidth, size.height / 2);
        node->addChild(icon, 2);
        closeX = icon->getPositionX() + iconWidth * 1.1f;
    }
    if (Label* bracket = inkLabel(")", 7)) {
        bracket->setAnchorPoint({0, 0.5f});
        bracket->setPosition(closeX, size.height / 2);
        node->addChild(bracket, 3);
    }
    return node;
}

// Must run while the window still has its background, which turns the remembered point into world
// coordinates.
void WindowShortDealView::collectReward()
{
    Node* background = getBackground();
    const Vec2 from = background ? background->convertToWorldSpace(revenueAt_) : revenueAt_;
    creditRewardFrom(model().getRevenue(), from);
}

WindowShortDealController::WindowShortDealController()
    : action_(
          [this] {
              const ResPack& cost = model().getCost();
              ResBundle bundle;
              // The price is read from the model when asked for, so the controller can be
              // constructed before any offer is set. The new pack takes over just the id and
              // amount, not the rate.
              bundle.addResource(ResPack(cost.getResourceID(), cost.getResourceAmount()));
              return bundle;
          },
          [this] { payAndCollect(); }, {false, kAfterPurchaseAct})
{}

WindowShortDealView* WindowShortDealController::view(int settlerId, const ResPack& cost,
                                                     const ResBundle& revenue)
{
    // While a window is held, the new arguments are ignored, so the model keeps matching what that
    // window shows and what confirming it will charge.
    if (WindowShortDealView* held = currentView()) return held;
    model().setOffer(settlerId, cost, revenue);
    return existingOrNewView();
}

void WindowShortDealController::onWindowEventConfirmClick()
{
    action_.run();
}

void WindowShortDealController::onWindowEventClose()
{
    if (WindowShortDealView* shown = currentView()) shown->removeWindow();
    SettlersController::sharedController().cancelMiniDeal(model().getSettlerID());
}

void WindowShortDealController::payAndCollect()
{
    // Works on a copy, so that changing the rate leaves the model's offer as it was.
    ResPack cost = model().getCost();
    cost.setRate(100); // a mini deal is always paid in full
    ManagerResources::sharedManager().subtractResource(cost);
    if (WindowShortDealView* shown = currentView()) {
        // Collect first, remove second: the reward's starting point depends on the open window.
        shown->collectReward();
        shown->removeWindow();
    }
    SettlersController::sharedController().completeMiniDeal(model().getSettlerID());
}

void WindowShortDealController::openAnimationBegan(CWindowView& view)
{
    SettlersController::sharedController().onSettlerDealWindowOpened(model().getSettlerID());
    Base::openAnimationBegan(view);
}

// A purchase of the lack that comes after this cannot pay a window that is going.
void WindowShortDealController::removeAnimationBegan(CWindowView& view)
{
    // The removal of a view other than the current one must not cancel the current offer's action.
    if (&view == currentView()) action_.cancel();
}

void WindowShortDealController::removeAnimationEnded(CWindowView& view)
{
    // Compared before the Base call, which may change the current view; the settlers' controller
    // hears of the closing only for the current window.
    const bool current = &view == currentView();
    Base::removeAnimationEnded(view);
    if (current)
        SettlersController::sharedController().onSettlerDealWindowClosed(model().getSettlerID());
}
