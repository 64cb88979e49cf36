/*
 * Fills, shows and answers a confirmation window that offers to collect the waiting yields for
 * crystals. The controller first puts a trimmed reward list in the model and only then has the
 * view created, because building the view reads both the rewards and the price from that model.
 * The accepting button goes to the view, which sends a player short of crystals to the bank, and
 * otherwise on to the controller, which closes the window, checks the stock again, pays and asks
 * the map to collect. The other button only removes the window.
 */
#include "windows/buildings/collect/WindowCollectAll.h"

#include <algorithm>
#include <vector>

#include "core/tables/resources/ManagerResources.h"
#include "core/utils/Text.h"
#include "engine/sprite/Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/Menu.h"
#include "interface/common/UIStyle.h"
#include "interface/controller/InterfaceController.h"
#include "interface/dialogs/CDialogBase.h"
#include "interface/dialogs/DialogsQueueController.h"
#include "interface/factory/WindowParts.h"
#include "interface/windows/WindowBody.h"
#include "map/controller/MapController.h"
#include "windows/buildings/common/BuildingWindowParts.h"

using engine::Label;
using engine::Node;
using engine::Size;
using engine::Sprite;

namespace {

const char* const kGroup = "collect_all_window";
constexpr float kButtonWidth = 100;
// The curved end of a big button, and the room between a button's icon and its words.
constexpr float kButtonEnd = 15;
constexpr float kIconGap = 3;
// The tallest a reward's picture stands.
constexpr float kRewardHeight = 30;

ManagerResources& resources()
{
    return ManagerResources::sharedManager();
}

// Strictly less, so a stock equal to the price is enough: at price 1, a stock of 0 is short and a
// stock of 1 is not.
bool crystalsShort(int price)
{
    return resources().getAmount(resources().getCrystalResourceID()) < price;
}

} // namespace

// Drops experience, cuts the rest down to kShownRewards and copies the result into a new bundle,
// leaving the input as it was. The result is empty when there was nothing but experience, and
// viewFor relies on that to tell that there is nothing to ask about.
ResBundle WindowCollectAllModel::rewardsToShow(const ResBundle& ready)
{
    const int xp = resources().getXPResourceID();
    std::vector<ResPack> packs;
    for (unsigned i = 0; i < ready.size(); ++i) {
        if (ready[i].getResourceID() != xp) packs.push_back(ready[i]);
    }
    // Sorted only when something has to go. Amounts 50, 10, 30, 20, 40 become 10, 20, 30, 40, 50,
    // and the resize drops the 50. The stable sort keeps equal amounts in their incoming order, so
    // of two equal packs at the cut the earlier one stays.
    if (packs.size() > kShownRewards) {
        std::stable_sort(packs.begin(), packs.end(), [](const ResPack& a, const ResPack& b) {
            return a.getResourceAmount() < b.getResourceAmount();
        });
        packs.resize(kShownRewards);
    }
    ResBundle shown;
    for (const ResPack& pack : packs) shown.addResource(pack);
    return shown;
}

// A small frame with the waiting rewards, the question on its header and the answers below.
bool WindowCollectAllView::build()
{
    FrameSpec look;
    look.colour = {63, 25, 18, 255};
    look.innerSize = Size(200, 20);
    look.title = text("confirm_header", kGroup, "Собрать доход?");
    look.foliage = false;
    WindowFrame* frame = addWindowFrame(*this, look);
    if (!frame) return false;
    addFoliage(*frame, 0.5f);
    addButtons(*frame);
    rewards_ = createRewarsNode();
    // In the middle of what the frame holds, whose least height its corners set.
    const engine::Rect inner = frame->getInnerRect();
    // Centring by the anchor works because createRewarsNode gives the row a content size that
    // spans all its groups.
    rewards_->setAnchorPoint({0.5f, 0.5f});
    rewards_->setPosition(inner.getMidX(), inner.getMidY());
    frame->addChild(rewards_, 3);
    return true;
}

// Both buttons come from one ButtonSpec and end up in one menu on the frame's lower edge. The
// members yes_ and no_ are set last, so both stay null when either button could not be made.
void WindowCollectAllView::addButtons(Node& frame)
{
    const Size size = frame.getContentSize();
    const LabelStyle caption = buttonLabelStyle(9);

    ButtonSpec look;
    look.type = kButtonTypeBig;
    look.width = kButtonWidth;
    look.callback = buttonAction([this] { onCollectItemPressed(); });
    engine::MenuItemSprite* yes = createButton(look);
    // Only the colour and the callback change; type and width carry over, so the two buttons match
    // in size.
    look.color = kButtonColorRed;
    look.callback = buttonAction([this] { removeWindow(); });
    engine::MenuItemSprite* no = createButton(look);
    if (!yes || !no) return;

    const Size button = yes->getContentSize();
    // What a button says stands between its icon and its right end, shrunk when it is longer
    // than that room (a longer language), so that it never runs into the icon.
    auto placeBesideIcon = [&button](engine::MenuItemSprite& item, const char* iconFile,
                                     float iconX, Node& content, float width) {
        // Where the words may begin when the icon cannot be loaded.
        float left = button.width * 0.12f;
        if (Sprite* icon = Sprite::create(iconFile)) {
            icon->setPosition(button.width * iconX, button.height * 0.5f);
            item.addChild(icon, 2);
            left = button.width * iconX + icon->getContentSize().width / 2 + kIconGap;
        }
        // On a button 100 wide with a 14 wide icon centred at 22, left is 22 + 7 + 3 = 32 and the
        // room is 100 - 15 - 32 = 53. Content 40 wide keeps its size and starts at 32 + 6.5 =
        // 38.5; content 106 wide is scaled by 0.5 and fills the room from 32.
        const float room = button.width - kButtonEnd - left;
        const float scale = width > room ? room / width : 1;
        content.setScale(scale);
        content.setAnchorPoint({0, 0.5f});
        content.setPosition(left + (room - width * scale) / 2, button.height / 2);
        item.addChild(&content, 2);
    };
    // "Collect [crystal] x1" as one row.
    Node* row = Node::create();
    float x = 0;
    Label* answer = createLabel(text("btn_yes", kGroup, "Да"), caption);
    Sprite* crystal = Sprite::create("resources/icons/crystal.png");
    Label* price = createLabel(utils::stringWithFormat("x%d", model().getPrice()), caption);
    for (Node* piece : std::initializer_list<Node*>{answer, crystal, price}) {
        // A piece that could not be made leaves no hole, since x moves only for pieces that join
        // the row.
        if (!piece) continue;
        piece->setAnchorPoint({0, 0.5f});
        piece->setPosition(x, 0);
        x += piece->getContentSize().width + 2;
        row->addChild(piece);
    }
    // The row is given no content size, so its width is passed separately, less the gap of 2 added
    // after the last piece.
    placeBesideIcon(*yes, "interface/settler_deal/icon_check.png", 0.22f, *row, x - 2);
    if (Label* decline = createLabel(text("btn_no", kGroup, "Нет, спасибо"), caption))
        placeBesideIcon(*no, "interface/settler_deal/icon_cross.png", 0.2f, *decline,
                        decline->getContentSize().width);
    // Anchored at nine tenths of their height on y 0, the buttons overlap the frame by a tenth and
    // hang below it with the rest.
    yes->setAnchorPoint({0.5f, 0.9f});
    no->setAnchorPoint({0.5f, 0.9f});
    yes->setPosition(size.width * 0.75f, 0);
    no->setPosition(size.width * 0.25f, 0);
    engine::Menu* menu = engine::Menu::create({yes, no});
    menu->setTouchPriority(kTouchPriorityWindowMenu);
    menu->setPosition(0, 0);
    frame.addChild(menu, 5);
    yes_ = yes;
    no_ = no;
}

// Each reward's picture and amount, large enough to fill the frame's least height; each group a
// quarter of its width after the previous one.
Node* WindowCollectAllView::createRewarsNode()
{
    Node* row = Node::create();
    const ResBundle rewards = model().getWaitDealRewards();
    LabelStyle style;
    style.size = 12;
    style.color = {255, 240, 100, 255};
    float x = 0;
    float width = 0;
    for (unsigned i = 0; i < rewards.size(); ++i) {
        Sprite* picture = resourcePicture("images", rewards[i].getResourceID());
        Label* amount = createLabel(utils::valueToString(rewards[i].getResourceAmount()), style);
        // A reward without its picture or label is left out whole; x has not moved yet, so the
        // next one takes its place.
        if (!picture || !amount) continue;
        amount->enableOutline({67, 24, 18, 255}, 1);
        const Size shown = picture->getContentSize();
        // The longer side becomes kRewardHeight: a 60 by 40 picture is scaled by 0.5 to 30 by 20.
        // The lower bound of 1 prevents a division by zero.
        picture->setScale(kRewardHeight / std::max(1.0f, std::max(shown.width, shown.height)));
        // Read after setScale, because the bounding box takes in the scale and the content size
        // does not.
        const float pictureWidth = picture->getBoundingBox().size.width;
        picture->setAnchorPoint({0, 0.5f});
        picture->setPosition(x, kRewardHeight / 2);
        amount->setAnchorPoint({0, 0.5f});
        amount->setPosition(x + pictureWidth + kIconGap, kRewardHeight / 2);
        row->addChild(picture);
        row->addChild(amount);
        const float group = pictureWidth + kIconGap + amount->getContentSize().width;
        // The width ends with the last group and leaves out the gap after it. Groups of 40 and 60
        // start at 0 and 50, so the width is 110 while x runs on to 125.
        width = x + group;
        x += group * 1.25f;
    }
    row->setContentSize(Size(width, kRewardHeight));
    return row;
}

void WindowCollectAllView::onCollectItemPressed()
{
    if (crystalsShort(model().getPrice())) {
        removeWindow();
        InterfaceController::sharedController()->openBankWindow();
        return;
    }
    // The window is still open here; closing it is left to the controller.
    observer().onWindowEventCollectClick();
}

// Null means that the map scene is not loaded or that there was nothing to show, so callers have
// to check.
WindowCollectAllView* WindowCollectAllController::view()
{
    if (currentView()) return currentView();
    if (!MapController::sceneLoaded()) return nullptr;
    return viewFor(MapController::sharedController()->getReadyDealsReward());
}

WindowCollectAllView* WindowCollectAllController::viewFor(const ResBundle& ready)
{
    // A window already up is returned as it stands, and ready is ignored.
    if (currentView()) return currentView();
    // Has to come before existingOrNewView, since the view lays out its rewards from the model
    // while it is built.
    model().setWaitDealRewards(WindowCollectAllModel::rewardsToShow(ready));
    if (model().getWaitDealRewards().empty()) {
        if (CDialogBase* dialog = CDialogBase::create("info_no_revenue", nullptr))
            DialogsQueueController::sharedController().addDialogToQueue(dialog);
        return nullptr;
    }
    return existingOrNewView();
}

void WindowCollectAllController::onWindowEventCollectClick()
{
    // Closing comes first, so the window goes whether the player pays or is sent to the bank.
    onEventClose();
    const int price = model().getPrice();
    // Checked here as well as in the view, because this method can be called directly; a short
    // stock is never charged.
    if (crystalsShort(price)) {
        InterfaceController::sharedController()->openBankWindow();
        return;
    }
    resources().subtractResource(resources().getCrystalResourceID(), price);
    if (MapController::sceneLoaded()) MapController::sharedController()->collectAllDeals();
}
