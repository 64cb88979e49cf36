#include "windows/voyages/trade/TradePackNodes.h"

#include <algorithm>
#include <string>

#include "core/tables/resources/ManagerResources.h"
#include "engine/ui/Menu.h"
#include "engine/ui/Scale9Sprite.h"
#include "interface/common/UIStyle.h"
#include "interface/factory/WindowParts.h"
#include "voyages/hints/CHintController.h"

using engine::Label;
using engine::Node;
using engine::Size;
using engine::Sprite;
using engine::Vec2;

namespace {

const char* const kGroup = "fill_trade_ship_window";
const char* const kFirstPicture = "resources/images/beer.png";
constexpr engine::Color4B kPaleGold{255, 244, 97, 255};
constexpr engine::Color4B kOutline{67, 24, 18, 255};
constexpr uint8_t kLoadedOpacity = 180;
constexpr int kHintZ = 100;

ManagerResources& resources()
{
    return ManagerResources::sharedManager();
}

std::string resourceFile(const char* folder, int resourceId)
{
    return std::string("resources/") + folder + "/" + resources().getResourceAdminName(resourceId) +
           ".png";
}

// The menu sits at its parent's origin, so an item's position can be given in the parent's
// coordinates. The caller has to add the menu to a node.
engine::Menu* menuOf(engine::MenuItem* item)
{
    engine::Menu* menu = engine::Menu::create({item});
    menu->setTouchPriority(kTouchPriorityWindowMenu);
    menu->setPosition(0, 0);
    return menu;
}

} // namespace

void TradeHint::show(Node& parent, const Vec2& at, engine::MenuItem* target,
                     HintArrowDirection direction)
{
    // An earlier hint goes first, so there is never more than one arrow and one registered target.
    // If no arrow can be made, the target isn't registered either.
    clear();
    HintArrow* arrow = HintArrow::createWithDirection(direction);
    if (!arrow) return;
    arrow->setBouncesCount(0);
    arrow->setPosition(at);
    parent.addChild(arrow, kHintZ);
    arrow->startAnimation();
    arrow_ = arrow;
    if (target) {
        CHintController::sharedController().addTouchHandler(target);
        target_ = target;
    }
}

void TradeHint::clear()
{
    // The handler is removed while target_ still holds the item; after the reset there would be
    // nothing to name it by. A second call finds both references empty and does nothing.
    if (target_) CHintController::sharedController().removeTouchHandler(target_.get());
    target_.reset();
    if (arrow_) arrow_->removeFromParent();
    arrow_.reset();
}

// --- a crate in the grid

CTradePackItemNode* CTradePackItemNode::create(ITradePackItemNodeDelegate* delegate)
{
    return engine::createBy<CTradePackItemNode>(&CTradePackItemNode::initWithDelegate, delegate);
}

bool CTradePackItemNode::initWithDelegate(ITradePackItemNodeDelegate* delegate)
{
    if (!Node::init()) return false;
    Sprite* background = Sprite::create("interface/window/fill_trade_ship_bg.png");
    picture_ = Sprite::create(kFirstPicture);
    check_ = Sprite::create("quest/check.png");
    if (!background || !picture_ || !check_) return false;
    delegate_ = delegate;
    const Size size = background->getContentSize();
    setContentSize(size);
    background->setPosition(size.width / 2, size.height / 2);
    addChild(background);
    picture_->setPosition(size.width * 0.5f, size.height * 0.6f);
    addChild(picture_.get(), 1);
    check_->setPosition(size.width / 2, size.height / 2);
    check_->setVisible(false);
    addChild(check_.get(), 3);
    LabelStyle style;
    style.size = 12;
    amount_ = createLabel("", style);
    if (amount_) {
        amount_->enableOutline(kOutline, 1);
        amount_->setPosition(size.width * 0.5f, size.height * 0.2f);
        addChild(amount_.get(), 2);
    }
    // The item covers the whole crate. fillItemByPack() sets pack_ but not the index, which has to
    // be set apart; while it is below 0 a click is dropped.
    item_ = engine::MenuItem::create([this](engine::MenuItem*) {
        if (delegate_ && packIndex_ >= 0)
            delegate_->onItemClick(pack_, static_cast<unsigned>(packIndex_));
    });
    item_->setContentSize(size);
    item_->setAnchorPoint({0.5f, 0.5f});
    item_->setPosition(size.width / 2, size.height / 2);
    addChild(menuOf(item_.get()), 4);
    return true;
}

// A null pack is stored, but the drawing stays as it was. A loaded pack shows the check over a
// dimmed picture and hides its amount.
void CTradePackItemNode::fillItemByPack(STradePack* pack)
{
    pack_ = pack;
    if (!pack) return;
    if (amount_) {
        amount_->setString(std::to_string(pack->amount));
        amount_->setVisible(!pack->loaded);
    }
    picture_->setTexture(resourceFile("images", pack->resourceID));
    picture_->setOpacity(pack->loaded ? kLoadedOpacity : 255);
    check_->setVisible(pack->loaded);
}

void CTradePackItemNode::activeHint()
{
    const Size picture = picture_->getContentSize();
    hint_.show(*this, {picture_->getPositionX(), picture_->getPositionY() + picture.height / 2},
               item_.get());
}

void CTradePackItemNode::deactiveHint()
{
    hint_.clear();
}

// --- the detail plate

CTradePackInfoNode* CTradePackInfoNode::create(ITradePackInfoNodeDelegate* delegate)
{
    return engine::createBy<CTradePackInfoNode>(&CTradePackInfoNode::initWithDelegate, delegate);
}

bool CTradePackInfoNode::initWithDelegate(ITradePackInfoNodeDelegate* delegate)
{
    if (!Node::init()) return false;
    const Size size(kWidth, kHeight);
    setContentSize(size);
    engine::Scale9Sprite* plate =
        engine::Scale9Sprite::create("interface/window/expedition/rounded_rect.png");
    pictureBox_ = Sprite::create("interface/window/dotted_line_box.png");
    picture_ = Sprite::create(kFirstPicture);
    if (!plate || !pictureBox_ || !picture_) return false;
    delegate_ = delegate;
    plate->setContentSize(size);
    plate->setPosition(size.width / 2, size.height / 2);
    addChild(plate);
    pictureBox_->setPosition(size.width * 0.18f, size.height * 0.6f);
    addChild(pictureBox_.get(), 1);
    // The picture is a child of the dotted box, so it is centred in the box's coordinates and not
    // the plate's.
    const Size box = pictureBox_->getContentSize();
    picture_->setPosition(box.width / 2, box.height / 2);
    pictureBox_->addChild(picture_.get());

    rewardRow_ = Node::create();
    rewardRow_->setContentSize(Size(size.width * 0.5f, size.height * 0.35f));
    rewardRow_->setAnchorPoint({0.5f, 0.5f});
    rewardRow_->setPosition(size.width * 0.6f, size.height * 0.7f);
    addChild(rewardRow_.get(), 1);

    LabelStyle style;
    style.size = 10;
    style.color = kPaleGold;
    have_ = createLabel("", style);
    need_ = createLabel("", style);
    Label* slash = createLabel("/", style);
    // fillInfoByPack() writes to have_ and need_ without testing them, so the plate can't do
    // without either.
    if (!have_ || !need_ || !slash) return false;
    // The held amount ends at 0.18 of the width and the needed one begins at 0.2, with the slash
    // between. Longer numbers therefore grow away from the slash and never over it.
    have_->setAnchorPoint({1, 0.5f});
    have_->setPosition(size.width * 0.18f, size.height * 0.18f);
    slash->setPosition(size.width * 0.19f, size.height * 0.18f);
    need_->setAnchorPoint({0, 0.5f});
    need_->setPosition(size.width * 0.2f, size.height * 0.18f);
    for (Label* label : {have_.get(), slash, need_.get()}) addChild(label, 2);

    ButtonSpec button;
    button.type = kButtonTypeBig;
    button.width = 0.55f * size.width;
    button.fontSize = 10;
    button.caption = text("load_btn", kGroup, "Погрузить");
    button.callback = [this](engine::MenuItem*) {
        if (delegate_ && pack_ && packIndex_ >= 0)
            delegate_->onLoadPackClick(pack_, static_cast<unsigned>(packIndex_));
    };
    loadItem_ = createButton(button);
    if (!loadItem_) return false;
    loadItem_->setPosition(size.width * 0.63f, size.height * 0.25f);
    addChild(menuOf(loadItem_.get()), 3);
    return true;
}

void CTradePackInfoNode::fillInfoByPack(STradePack* pack, unsigned index)
{
    // A loaded pack has nothing left to load, so the whole plate is hidden, button included.
    if (!pack || pack->loaded) {
        setVisible(false);
        return;
    }
    setVisible(true);
    pack_ = pack;
    packIndex_ = static_cast<int>(index);
    fillReward(pack->reward);
    need_->setString(std::to_string(pack->amount));
    need_->setTextColor(kPaleGold);
    const int held = resources().getAmount(pack->resourceID);
    have_->setString(std::to_string(held));
    // Holding exactly the needed amount is enough: 8 of 8 isn't lacking, 7 of 8 is.
    showAmountLacking(*have_, held < pack->amount, kPaleGold);
    picture_->setTexture(resourceFile("images", pack->resourceID));
}

// Each reward's icon and amount, centred in the row; the icons' centres are where drops start.
void CTradePackInfoNode::fillReward(const ResBundle& reward)
{
    rewardRow_->removeAllChildren();
    // Old positions must go with the old icons, or a resource from the last pack would still be
    // found.
    dropPositions_.clear();
    LabelStyle style;
    style.size = 10;
    style.color = kPaleGold;
    Node* line = Node::create();
    float x = 0;
    for (unsigned i = 0; i < reward.size(); ++i) {
        const ResPack& pack = reward[i];
        if (pack.getResourceID() <= 0 || pack.getResourceAmount() <= 0) continue;
        if (Sprite* icon = Sprite::create(resourceFile("icons", pack.getResourceID()))) {
            // An icon 20 wide at x 0 has its centre at 10 and moves x to 22, where its amount
            // begins. An amount 15 wide then moves x to 44.5 for the next reward.
            const float width = icon->getContentSize().width;
            icon->setPosition(x + width / 2, 0);
            line->addChild(icon);
            // Keyed by resource, so if a resource comes twice the later icon gives the position.
            dropPositions_[pack.getResourceID()] = Vec2(x + width / 2, 0);
            x += 1.1f * width;
        }
        if (Label* amount = createLabel(std::to_string(pack.getResourceAmount()), style)) {
            amount->setAnchorPoint({0, 0.5f});
            amount->setPosition(x, 0);
            line->addChild(amount);
            x += amount->getContentSize().width + 7.5f;
        }
    }
    const Size row = rewardRow_->getContentSize();
    // Takes off the gap behind the last amount, so 44.5 becomes 37. With no rewards x is 0, and
    // the maximum keeps the width from becoming -7.5.
    const float width = std::max(0.0f, x - 7.5f);
    line->setPosition(row.width / 2 - width / 2, row.height / 2);
    // The centres were noted relative to the line and are shifted here into the row's coordinates,
    // which getResourceDropPos() converts from. In a row 100 wide the line starts at 31.5, so the
    // centre at 10 becomes 41.5.
    for (auto& [id, at] : dropPositions_) at += line->getPosition();
    rewardRow_->addChild(line);
}

Vec2 CTradePackInfoNode::getResourceDropPos(int resourceId) const
{
    const auto found = dropPositions_.find(resourceId);
    // A resource without an icon in the row falls back to the middle of the plate.
    if (found != dropPositions_.end()) return rewardRow_->convertToWorldSpace(found->second);
    return convertToWorldSpace(Vec2(getContentSize().width / 2, getContentSize().height / 2));
}

void CTradePackInfoNode::activeHint()
{
    // The button's position is relative to its menu, which sits at the plate's origin, so it
    // serves for the plate too.
    hint_.show(*this, loadItem_->getPosition(), loadItem_.get());
}

void CTradePackInfoNode::deactiveHint()
{
    hint_.clear();
}
