/*
 * Sells missing resources for crystals, one button per resource, and carries on with the postponed
 * action once nothing is missing. init turns the bundle into missing_, the pictures and the
 * buttons, each tagged with its resource id. A click leads to buy(), which pays, hands over the
 * goods, logs the exchange and erases the entry from missing_. When that map is empty, the guests
 * are released, the delegate is told, the target's action starts and the popup closes.
 */
#include "interface/popups/CPopupNoResources.h"

#include <algorithm>
#include <cmath>

#include "core/tables/resources/ManagerResources.h"
#include "core/tables/stats/StatTables.h"
#include "engine/actions/ActionInterval.h"
#include "interface/common/UIStyle.h"
#include "interface/popups/CrystalPayment.h"
#include "map/objects/static/CMapObjectStatic.h"
#include "map/settlers/ObjectLiveSettler.h"
#include "map/settlers/SettlersController.h"
#include "online/statistics/StatisticsManager.h"

namespace {

constexpr float kAmountSize = 10;

// What the player pays for an amount: whole crystals, the fraction dropped.
int chargedPrice(int resourceId, int amount)
{
    // The cast cuts toward zero: 2.7 crystals become 2, and 0.4 becomes 0.
    return static_cast<int>(
        ManagerResources::sharedManager().resourceToCrystals(resourceId, amount));
}

} // namespace

CPopupNoResources* CPopupNoResources::create(const ResBundle& missing,
                                             IPopupNoResourcesDelegate* delegate)
{
    CPopupNoResources* popup = engine::createWith<CPopupNoResources>(missing);
    // The delegate is set after init has run, so init cannot rely on having one.
    if (popup) popup->setDelegate(delegate);
    return popup;
}

int CPopupNoResources::shownPrice(int resourceId, int amount)
{
    return std::max(1, chargedPrice(resourceId, amount));
}

void CPopupNoResources::setTargetObject(CMapObjectStatic* object)
{
    target_ = object;
}

engine::MenuItem* CPopupNoResources::getBuyItem(int resourceId) const
{
    const auto found = buyItems_.find(resourceId);
    return found == buyItems_.end() ? nullptr : found->second.get();
}

bool CPopupNoResources::init(const ResBundle& missing)
{
    if (missing.empty() || !initPopup("info_no_resources")) return false;
    setShownOverWindows(true);
    ManagerResources& resources = ManagerResources::sharedManager();

    struct Offer
    {
        int id;
        int amount;
        // Holds the picture until it becomes a child of the panel.
        engine::Ref<engine::Sprite> picture;
    };
    std::vector<Offer> offers;
    float widest = 0, tallest = 0;
    for (unsigned i = 0; i < missing.size(); ++i) {
        const ResPack& pack = missing[i];
        if (pack.getResourceAmount() <= 0) continue;
        // Recorded before the picture is looked up, so a resource without one still counts in
        // allBought().
        missing_[pack.getResourceID()] = pack.getResourceAmount();
        const std::string& name = resources.getResourceAdminName(pack.getResourceID());
        engine::Sprite* picture = engine::Sprite::create("resources/images/" + name + ".png");
        if (!picture) continue; // still lacking, but it cannot be offered
        widest = std::max(widest, picture->getContentSize().width);
        tallest = std::max(tallest, picture->getContentSize().height);
        offers.push_back({pack.getResourceID(), pack.getResourceAmount(), picture});
    }
    // An empty map here means that no pack had a positive amount, so there is nothing to sell.
    if (missing_.empty()) return false;

    CMessageFrame& panel = *getPanel();
    const float count = static_cast<float>(offers.size());
    const float minWidth = panel.getMinContentSize().width;
    // Each offer takes a cell twice as wide as the widest picture, with half a cell to spare. Two
    // offers with a widest picture of 50 want 2 * 50 * 2.5 = 250.
    const float wanted = 2 * widest * (count + 0.5f);
    const engine::Size size(std::max(panel.getContentSize().width, wanted),
                            std::max(panel.getContentSize().height, 2.9f * tallest));
    // When the offers need less than the panel's minimum width, they are spread over that minimum.
    // With 250 wanted and a minimum of 300, two cells are 150 wide and the middles fall at 120 and
    // 270; otherwise cells are 100 wide, with middles at 80 and 180. The check on count avoids a
    // division by zero when no picture was found.
    const float cell = (count > 0 && wanted < minWidth) ? minWidth / count : 2 * widest;
    resizePanel(size);

    for (size_t i = 0; i < offers.size(); ++i) {
        const Offer& offer = offers[i];
        const float x = cell * (static_cast<float>(i) + 0.8f);
        engine::MenuItemSprite* item = createFacesItem(
            2 * widest, false, [this](engine::MenuItem* sender) { onClickResourceItem(sender); });
        if (!item) return false;
        // The tag is how onClickResourceItem learns which resource the pressed button stands for.
        item->setTag(offer.id);
        const bool member = offer.id == resources.getMemberResourceID();
        PriceCaption caption;
        if (!caption.attach(*item, text(member ? "button_invite" : "button_buy", ""),
                            shownPrice(offer.id, offer.amount)))
            return false;
        // Anchored at its middle, the button spans half to one and a half of its height above the
        // panel's bottom.
        item->setPosition(x, item->getContentSize().height);
        getMenu()->addChild(item, 1);
        buyItems_[offer.id] = item;

        float pictureY = 0.6f;
        // A resource that converts to no crystals keeps its picture and amount but loses the
        // button, and the picture moves down towards the free place.
        if (resources.resourceToCrystals(offer.id, offer.amount) <= 0) {
            item->setVisible(false);
            pictureY = 0.45f;
        }
        offer.picture->setPosition(x, pictureY * size.height);
        panel.addChild(offer.picture, 1);

        LabelStyle style;
        style.size = kAmountSize * windowScale();
        style.color = {0, 0, 0, 255};
        engine::Label* amount = createLabel("x" + std::to_string(offer.amount), style);
        if (!amount) return false;
        amount->setAnchorPoint({0, 0});
        amount->setPosition(0.8f * offer.picture->getContentSize().width, 0);
        // As a child of the picture, the amount moves with it; it starts at 80% of the picture's
        // width, on its bottom edge.
        offer.picture->addChild(amount, 1);
    }
    return true;
}

void CPopupNoResources::onClickResourceItem(engine::MenuItem* item)
{
    if (!item || isClosing()) return;
    const int id = item->getTag();
    // A bought resource has left missing_, so a late click on its fading button does nothing.
    if (!missing_.count(id)) return;
    item->setEnabled(false);
    playSound(kSoundButtonPress);
    buy(*item, id);
}

void CPopupNoResources::buy(engine::MenuItem& item, int resourceId)
{
    engine::Ref<CPopupNoResources> keep(this); // the last purchase may let the popup go
    ManagerResources& resources = ManagerResources::sharedManager();
    // Read before the entry is erased below, since the amount is needed for the price, the goods
    // and the log.
    const int amount = missing_[resourceId];
    const int price = chargedPrice(resourceId, amount);
    // Nothing is handed over when the payment fails. Earlier purchases stay, but neither the
    // delegate nor the target is started.
    if (!payCrystals(price)) {
        close();
        closeWindowAndOpenBank();
        return;
    }
    const bool members = resourceId == resources.getMemberResourceID();
    if (members) {
        // Bought settlers are guests; each waits where it stands until the popup is done.
        for (int i = 0; i < amount; ++i) {
            if (ObjectLiveSettler* guest =
                    SettlersController::sharedController().inviteSettler(kSettlerTypeGuest)) {
                guest->halt();
                // The list holds a reference to each halted guest until releaseInvited() sets it
                // going again.
                invited_.emplace_back(guest);
            }
        }
    } else {
        resources.addResource(resourceId, amount);
    }

    const int crystal = resources.getCrystalResourceID();
    SStatExchange exchange;
    exchange.location = "-";
    exchange.spendName = "crystal";
    exchange.receiveAmount = amount;
    exchange.spendAmount = price;
    // Balances are read after the payment and the handover, so the log shows what the player has
    // once the exchange is done.
    exchange.balanceSpend = resources.getAmount(crystal);
    exchange.actionGrade = 1;
    if (members) {
        exchange.source = EExchangeSource::kInviteSettler;
        exchange.receiveName = "members";
        exchange.balanceReceive = SettlersController::sharedController().getSettlersCount();
    } else {
        exchange.source = EExchangeSource::kResourceExchange;
        exchange.receiveName = resources.getResourceAdminName(resourceId);
        exchange.balanceReceive = resources.getAmount(resourceId);
    }
    CStatisticsManager::sharedManager()->logSpendHardEvent(exchange);

    missing_.erase(resourceId);
    // This drops only the popup's own reference. The button remains a child of the menu, so it can
    // still fade out below and then remove itself.
    buyItems_.erase(resourceId);
    if (engine::Sprite* check = engine::Sprite::create("quest/check.png")) {
        check->setPosition(item.getPosition());
        getPanel()->addChild(check, 2);
    }
    item.runAction(engine::Sequence::create(
        {engine::FadeTo::create(0.1f, 0), engine::RemoveSelf::create(true)}));

    // A partial purchase ends here, with the popup still up for the rest.
    if (!allBought()) return;
    // Guests are set going before the opener or the target acts, so that neither finds them still
    // halted.
    releaseInvited();
    if (auto* delegate = dynamic_cast<IPopupNoResourcesDelegate*>(getDelegate()))
        delegate->onMissingResourcesPurchased();
    // An action type other than these two starts nothing. The target is let go afterwards, so the
    // popup cannot start it again.
    if (target_) {
        if (actionType_ == kObjectActionDeal)
            target_->startDeal(actionNumber_);
        else if (actionType_ == kObjectActionGrade)
            target_->startUpgrade();
        target_.reset();
    }
    close();
}

void CPopupNoResources::releaseInvited()
{
    // The list is emptied before the settlers are called, so a repeated call finds nothing to do.
    // That matters because close(), onDialogHidden() and the destructor all come here.
    const std::vector<engine::Ref<ObjectLiveSettler>> invited = std::move(invited_);
    invited_.clear();
    for (const auto& settler : invited) settler->idle();
}

void CPopupNoResources::close()
{
    releaseInvited();
    CRisingPopup::close();
}

// However the popup goes (closed, bought out, hidden by its opener or dropped by the queue), the
// guests it invited go about their business.
void CPopupNoResources::onDialogHidden()
{
    releaseInvited();
    CRisingPopup::onDialogHidden();
}

CPopupNoResources::~CPopupNoResources()
{
    // Halted settlers can outlive the popup, and this is the last point at which it can set them
    // going.
    releaseInvited();
}
