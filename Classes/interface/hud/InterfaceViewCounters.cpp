// The HUD's counters and the drop-down lists of produced resources: what each counter reads, which
// two produced resources the top panel shows, and how the lists open and close.
#include <algorithm>
#include <climits>
#include <cstdio>
#include <functional>

#include "core/tables/resources/ManagerResources.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "interface/common/UIStyle.h"
#include "interface/controller/InterfaceViewDelegate.h"
#include "interface/factory/WindowParts.h"
#include "interface/hud/InterfaceModel.h"
#include "interface/hud/InterfaceView.h"
#include "interface/widgets/UIBadgeNode.h"

namespace {

// Distance between the centres of neighbouring rows. The list's height is this times the number of
// rows, so placing rows and working out which one was touched both depend on it.
constexpr float kRowPitch = 16.5f;
// One and a half pitches. A closed row's centre waits this far above the list's top edge.
constexpr float kRowParkedOffset = 24.75f;
// Shared by the row moves and the delay before the opened or closed callback, so the callback
// comes when the rows have arrived.
constexpr float kListSeconds = 0.3f;
constexpr float kArrowFadeSeconds = 0.15f;
// The two tags let opening and closing cancel each other's pending callback without touching the
// other actions of the list.
constexpr int kListOpeningTag = 1;
constexpr int kListClosingTag = 3;
const engine::Color4B kMembersColour{15, 56, 86, 255};
const engine::Color4B kNoMembersColour{228, 14, 42, 255};

// Accepts a null label and leaves an unchanged text alone, so counters can be refreshed often
// without laying the label out again.
void setText(engine::Label* label, const std::string& text)
{
    if (label && label->getString() != text) label->setString(text);
}

} // namespace

// --- drop slots and list rows

InterfaceView::CDropSlot* InterfaceView::CDropSlot::create(engine::Sprite* sprite)
{
    // No sprite gives no slot, so init can use the sprite without a check.
    return sprite ? engine::createWith<CDropSlot>(sprite) : nullptr;
}

bool InterfaceView::CDropSlot::init(engine::Sprite* sprite)
{
    target_ = sprite;
    const engine::Vec2 centre{sprite->getContentSize().width / 2,
                              sprite->getContentSize().height / 2};
    circle_ = engine::ParticleSystem::create("particles/drop_circle.plist");
    stars_ = engine::ParticleSystem::create("particles/drop_stars.plist");
    // The effects are children of the sprite, so they follow it when it moves to another place.
    // They are stopped at once and stay quiet until trigger() restarts them. A missing effect is
    // skipped.
    for (engine::ParticleSystem* particles : {circle_.get(), stars_.get()}) {
        if (!particles) continue;
        particles->stopSystem();
        particles->setPosition(centre);
        sprite->addChild(particles, 10);
    }
    return true;
}

engine::Vec2 InterfaceView::CDropSlot::getSlotCenter() const
{
    // The content size is in the sprite's own unscaled units. The conversion applies its scale and
    // its parents' transforms, so the result holds wherever the icon currently sits.
    const engine::Size size = target_->getContentSize();
    return target_->convertToWorldSpace({size.width / 2, size.height / 2});
}

void InterfaceView::CDropSlot::trigger()
{
    // A drop that lands during a pulse starts it afresh, so two pulses do not pull at the scale
    // together.
    target_->stopAllActions();
    target_->runAction(engine::Sequence::create(
        {engine::ScaleTo::create(0.3f, 1.3f), engine::ScaleTo::create(0.2f, 1.0f)}));
    for (engine::ParticleSystem* particles : {circle_.get(), stars_.get()})
        if (particles) particles->resetSystem();
}

InterfaceView::CResourceListItem* InterfaceView::CResourceListItem::create()
{
    return engine::createWith<CResourceListItem>();
}

// Builds the row from a background, a bar and a slot. The bar starts under the slot and is drawn
// below it. Resource id, icon, text and percentage come later, from onActiveResourceSelected().
bool InterfaceView::CResourceListItem::init()
{
    if (!Node::init()) return false;
    background_ = createUISprite("bg_list_item.png");
    engine::Sprite* slot = createUISprite("bg_res_icon.png");
    engine::Sprite* barBackground = createUISprite("progress_bar_bg.png");
    engine::Sprite* barPicture = createUISprite("progress_bar.png");
    // These four pictures are required and the row fails without one of them. The highlight
    // further down is optional.
    if (!background_ || !slot || !barBackground || !barPicture) return false;
    const engine::Size size = background_->getContentSize();
    setContentSize(size);
    setAnchorPoint({0.5f, 0.5f});
    background_->setPosition({size.width / 2, size.height / 2});
    addChild(background_);
    // The slot is the top panel's, shrunk to the row's height.
    slot->setScale(kRowPitch * 0.9f / slot->getContentSize().height);
    slot->setPosition({12.75f, size.height / 2});
    background_->addChild(slot, 2);
    barBackground->setAnchorPoint({0, 0});
    barBackground->setPosition({11.25f, 5.75f});
    background_->addChild(barBackground, 1);
    if (engine::Sprite* blick = createUISprite("progress_bar_blick.png")) {
        blick->setAnchorPoint({0, 0});
        barBackground->addChild(blick, 2);
    }
    engine::ProgressTimer* bar = engine::ProgressTimer::create(barPicture);
    bar->setType(engine::ProgressTimer::Type::kBar);
    // A midpoint at the left and a change rate along x only make the bar fill from left to right
    // at full height.
    bar->setMidpoint({0, 0});
    bar->setBarChangeRate({1, 0});
    bar->setPercentage(0);
    bar->setAnchorPoint({0, 0});
    barBackground->addChild(bar, 1);
    LabelStyle style;
    style.size = 10;
    style.shadow = true;
    engine::Label* label = createLabel("", style);
    label->setPosition(
        {barBackground->getContentSize().width / 2, barBackground->getContentSize().height / 2});
    barBackground->addChild(label, 3);
    setSlot(slot);
    setBar(bar);
    setLabel(label);
    return true;
}

// --- counters

engine::Label* InterfaceView::getCounterLabel(int resourceId) const
{
    // Uses find, because indexing would add an empty entry for an unknown id and is not possible
    // in a const method.
    auto it = labels_.find(resourceId);
    return it == labels_.end() ? nullptr : it->second.get();
}

engine::ProgressTimer* InterfaceView::getCounterBar(int resourceId) const
{
    auto it = bars_.find(resourceId);
    return it == bars_.end() ? nullptr : it->second.get();
}

// A counter reads "amount" or "amount/limit"; a bar fills over its range. The settlers' figure
// turns red when nobody is free.
void InterfaceView::updateDisplayedResourceInfo(int resourceId)
{
    // Without a model or an entry for this resource, the counter keeps what it last showed.
    const DisplayedResourceInfo* info =
        model_ ? model_->getDisplayedResourceInfo(resourceId) : nullptr;
    if (!info) return;
    const int amount = info->getAmount();
    const int low = info->getMinAmount();
    const int high = info->getMaxAmount();
    if (engine::Label* label = getCounterLabel(resourceId)) {
        const int shown = std::max(0, amount);
        char buffer[32];
        // A maximum below 1 or equal to INT_MAX counts as no limit. With a maximum of 100, an
        // amount of 120 reads "100/100". With no limit, an amount of -3 reads "0".
        if (high < 1 || high == INT_MAX)
            std::snprintf(buffer, sizeof buffer, "%d", shown);
        else
            std::snprintf(buffer, sizeof buffer, "%d/%d", std::min(shown, high), high);
        setText(label, buffer);
        auto room = counterRoom_.find(label);
        if (room != counterRoom_.end()) {
            // The content size does not include the label's scale, so the factor is worked out
            // afresh each time and does not build up. With room for 40, a figure 50 wide is scaled
            // to 0.8, and a shorter one returns to 1.
            const float wide = label->getContentSize().width;
            label->setScale(wide > room->second ? room->second / wide : 1.f);
        }
        if (resourceId == ManagerResources::sharedManager().getMemberResourceID())
            label->setTextColor(amount < 1 ? kNoMembersColour : kMembersColour);
    }
    if (engine::ProgressTimer* bar = getCounterBar(resourceId)) {
        // The subtraction is done in double because int could overflow when the limits are
        // extreme. With a range of 100 to 300, an amount of 150 fills 25 percent. An empty range
        // or an amount at or below the minimum gives 0.
        const double span = static_cast<double>(high) - low;
        const double done = static_cast<double>(amount) - low;
        bar->setPercentage(span > 0 && done > 0 ? static_cast<float>(done / span * 100) : 0);
    }
}

void InterfaceView::updateXPLevelLabel()
{
    if (xpLevelLabel_ && model_)
        setText(xpLevelLabel_, std::to_string(model_->getCurrentLevelXP()));
}

void InterfaceView::updateGoodLevelLabel()
{
    if (goodLevelLabel_ && model_)
        setText(goodLevelLabel_, std::to_string(model_->getCurrentLevelGood()));
}

void InterfaceView::showAchievementsBadge()
{
    if (achievementsBadge_) achievementsBadge_->setVisible(true);
    // The toggle carries its badge only while the strip is closed.
    if (toggleBadge_) toggleBadge_->setVisible(!extraMenuOpen_);
}

void InterfaceView::hideAchievementsBadge()
{
    if (achievementsBadge_) achievementsBadge_->setVisible(false);
    if (toggleBadge_) toggleBadge_->setVisible(false);
}

// Runs every frame: the badges change only when the count does.
void InterfaceView::updateAchievementsBadge(int count)
{
    // The visibility of the achievements badge stands for both badges here, so the hiding runs
    // once and not on each frame with a zero count.
    if (count < 1) {
        if (achievementsBadge_ && achievementsBadge_->isVisible()) hideAchievementsBadge();
        return;
    }
    for (CUIBadgeNode* badge : {achievementsBadge_.get(), toggleBadge_.get()})
        if (badge && badge->getValue() != count) badge->setValue(count);
    // Called only when the badge goes from hidden to visible. Opening or closing the strip
    // afterwards does not change the toggle's badge through this path.
    if (achievementsBadge_ && !achievementsBadge_->isVisible()) showAchievementsBadge();
}

void InterfaceView::setFreeGoldVisible(bool visible)
{
    if (freeGoldNode_) freeGoldNode_->setVisible(visible);
    if (freeGoldButton_) {
        freeGoldButton_->setVisible(visible);
        freeGoldButton_->setEnabled(visible);
    }
}

void InterfaceView::hideFreeGoldBadge()
{
    if (freeGoldBadge_) freeGoldBadge_->setVisible(false);
}

// --- produced resources

// Every locally produced resource gets an icon; the first two by priority are shown, the others
// wait in the rows of the lists, which hide under the top panel.
void InterfaceView::createProducedResources()
{
    ManagerResources& resources = ManagerResources::sharedManager();
    resources.sortByPriority(resources.getLocallyProducedResourceIDs(), produced_);
    for (int id : produced_) {
        engine::Sprite* icon =
            createSprite("resources/icons/" + resources.getResourceAdminName(id) + ".png");
        // A resource without a picture stays in produced_ and still gets a place with its label
        // and bar, only without an icon.
        if (!icon) continue;
        squeezeNode(icon, {17, 17});
        icons_[id] = icon;
    }
    if (produced_.size() >= 1) leftActive_ = produced_[0];
    if (produced_.size() >= 2) rightActive_ = produced_[1];
    if (produced_.size() >= 2) {
        // Two resources stand in the top panel and the rest get a row each. Seven produced
        // resources give five rows and a list 82.5 units high.
        const size_t rows = produced_.size() - 2;
        list_ = engine::Node::create();
        // Anchored at its top left corner, the list hangs down from whichever side's anchor point
        // it is given.
        list_->setAnchorPoint({0, 1});
        list_->setPosition(leftListAnchor_);
        list_->setVisible(false);
        top_->addChild(list_, -1);
        float width = 0;
        const float height = static_cast<float>(rows) * kRowPitch;
        for (size_t i = 0; i < rows; ++i) {
            CResourceListItem* row = CResourceListItem::create();
            if (!row) continue;
            row->setAnchorPoint({0, 0.5f});
            // The rows all wait at one point above the list, at 107.25 for a height of 82.5.
            // Opening spreads them out.
            row->setPosition({0, height + kRowParkedOffset});
            list_->addChild(row);
            rows_.emplace_back(row);
            width = row->getContentSize().width;
        }
        // Opening, closing and the touch tests all read this size.
        list_->setContentSize({width, height});
    }
    // Has to come after the rows are made, since it hands them their resources.
    onActiveResourceSelected();
}

// Moves an icon from its present parent to the middle of a slot.
void InterfaceView::placeInSlot(engine::Node* icon, engine::Node* slot)
{
    // Holds the icon while it has no parent, since leaving the old one may drop a reference.
    // Passing false keeps its actions.
    engine::Ref<engine::Node> hold(icon);
    if (icon->getParent()) icon->removeFromParent(false);
    icon->setPosition({slot->getContentSize().width / 2, slot->getContentSize().height / 2});
    slot->addChild(icon, 1);
}

// Deals out the places again after a change of the active pair. Each produced resource goes to the
// left side, the right side or the next row, and labels_ and bars_ are pointed at its new place.
// With fewer than two resources it does nothing.
void InterfaceView::onActiveResourceSelected()
{
    if (produced_.size() < 2) return;
    std::vector<int> descending = produced_;
    // Rows follow the ids from high to low, not the priority that chose the first pair.
    std::sort(descending.begin(), descending.end(), std::greater<>());
    std::vector<int> others;
    for (int id : descending)
        if (id != leftActive_ && id != rightActive_) others.push_back(id);
    // the smallest ids fill an empty side first
    for (int* side : {&leftActive_, &rightActive_}) {
        // Zero marks an empty side. With ids 7, 5 and 3 and only 5 active on the right, the others
        // are 7 and 3, so the left takes 3 from the back and 7 goes to a row.
        if (*side != 0 || others.empty()) continue;
        *side = others.back();
        others.pop_back();
    }
    size_t row = 0;
    for (int id : descending) {
        engine::Node* place = nullptr;
        engine::Label* label = nullptr;
        engine::ProgressTimer* bar = nullptr;
        if (id == leftActive_) {
            place = leftSlot_;
            label = leftLabel_;
            bar = leftBar_;
        } else if (id == rightActive_) {
            place = rightSlot_;
            label = rightLabel_;
            bar = rightBar_;
        } else if (row < rows_.size()) {
            // The row counter advances only for resources that are not active, so the rows fill
            // from the top without gaps.
            CResourceListItem* item = rows_[row++];
            item->setResourceID(id);
            place = item->getSlot();
            label = item->getLabel();
            bar = item->getBar();
        }
        auto icon = icons_.find(id);
        if (place && icon != icons_.end()) placeInSlot(icon->second, place);
        // From here on, updates for this id reach the label of its new place.
        if (label) labels_[id] = label;
        if (bar) bars_[id] = bar;
        // The insert succeeds only the first time, so the delegate hears of each resource once,
        // however often the places change.
        if (reported_.insert(id).second && delegate_) delegate_->onEventResourceDisplayed(id);
        // The label and bar may still show the resource that stood here before.
        updateDisplayedResourceInfo(id);
    }
}

// Ignores the resource already on the left and ids that are not produced. The resource it replaces
// goes back to the rows, unless the two sides swap.
void InterfaceView::selectLeftActiveResource(int resourceId)
{
    if (resourceId == leftActive_) return;
    if (std::find(produced_.begin(), produced_.end(), resourceId) == produced_.end()) return;
    // Picking the other side's resource swaps the two. With 3 on the left and 5 on the right,
    // choosing 5 gives 5 and 3, so no resource stands on both sides.
    if (resourceId == rightActive_) rightActive_ = leftActive_;
    leftActive_ = resourceId;
    onActiveResourceSelected();
}

// The mirror of selectLeftActiveResource(), with the same checks and the same swap.
void InterfaceView::selectRightActiveResource(int resourceId)
{
    if (resourceId == rightActive_) return;
    if (std::find(produced_.begin(), produced_.end(), resourceId) == produced_.end()) return;
    if (resourceId == leftActive_) leftActive_ = rightActive_;
    rightActive_ = resourceId;
    onActiveResourceSelected();
}

// --- the lists

void InterfaceView::openResourcesList(kResourcesListMode mode)
{
    if (!list_ || rows_.empty() || mode == kResourcesListModeNone) return;
    // The pending closed callback would otherwise hide the list while it is opening.
    list_->stopActionByTag(kListClosingTag);
    closeInfos();
    list_->setVisible(true);
    listState_ = kResourcesListOpening;
    listMode_ = mode;
    list_->setPosition(mode == kResourcesListModeLeft ? leftListAnchor_ : rightListAnchor_);
    if (engine::Sprite* arrow = mode == kResourcesListModeLeft ? leftArrow_ : rightArrow_) {
        arrow->stopAllActions();
        arrow->runAction(engine::FadeTo::create(kArrowFadeSeconds, 0));
    }
    const float height = list_->getContentSize().height;
    for (size_t i = 0; i < rows_.size(); ++i) {
        rows_[i]->stopAllActions();
        // Row centres start half a pitch below the top. In a list 82.5 high the first of five
        // stops at 74.25 and the last at 8.25.
        rows_[i]->runAction(engine::MoveTo::create(
            kListSeconds, {0, height - (static_cast<float>(i) + 0.5f) * kRowPitch}));
    }
    auto* opened =
        engine::Sequence::create({engine::DelayTime::create(kListSeconds),
                                  engine::CallFunc::create([this] { onResourcesListOpened(); })});
    opened->setTag(kListOpeningTag);
    list_->runAction(opened);
}

void InterfaceView::onResourcesListOpened()
{
    listState_ = kResourcesListOpen;
    // The list is raised above the panel only once the rows have arrived. Until then they slide
    // out from behind it.
    if (list_) top_->reorderChild(list_, 10);
}

// Slides the rows back up and leaves the hiding to onResourcesListClosed(). The mode is cleared at
// once, while the state reads closing until the slide is over.
void InterfaceView::closeResourcesList()
{
    if (listMode_ == kResourcesListModeNone || !list_) return;
    // Otherwise the opened callback could still mark the list open and raise it during the slide.
    list_->stopActionByTag(kListOpeningTag);
    listState_ = kResourcesListClosing;
    listMode_ = kResourcesListModeNone;
    const float height = list_->getContentSize().height;
    for (const auto& row : rows_) {
        row->stopAllActions();
        row->runAction(engine::MoveTo::create(kListSeconds, {0, height + kRowParkedOffset}));
    }
    // Goes behind the panel before the rows move, so that they slip under it.
    top_->reorderChild(list_, -1);
    auto* closed =
        engine::Sequence::create({engine::DelayTime::create(kListSeconds),
                                  engine::CallFunc::create([this] { onResourcesListClosed(); })});
    closed->setTag(kListClosingTag);
    list_->runAction(closed);
}

// A side asked for while the other list was closing opens now.
void InterfaceView::onResourcesListClosed()
{
    // State and visibility are reset first, because openResourcesList() below sets them again for
    // a waiting side.
    listState_ = kResourcesListClosed;
    list_->setVisible(false);
    if (listMode_ != kResourcesListModeNone) openResourcesList(listMode_);
    for (auto [arrow, mode] : {std::pair{leftArrow_.get(), kResourcesListModeLeft},
                               std::pair{rightArrow_.get(), kResourcesListModeRight}}) {
        // The side whose list has just been opened keeps its arrow faded out. With no side
        // waiting, both arrows return.
        if (!arrow || listMode_ == mode) continue;
        arrow->stopAllActions();
        arrow->runAction(engine::FadeTo::create(kArrowFadeSeconds, 255));
    }
}

void InterfaceView::openLeftResourcesList()
{
    if (listMode_ == kResourcesListModeLeft) return;
    if (listMode_ == kResourcesListModeRight) {
        closeResourcesList();
        // Must follow closeResourcesList(), which clears the mode. Both sides share one list, so
        // the new side waits here until onResourcesListClosed() opens it.
        listMode_ = kResourcesListModeLeft;
    } else {
        openResourcesList(kResourcesListModeLeft);
    }
    closeInfos();
}

// The mirror of openLeftResourcesList(). A side that is already open or waiting is left as it is.
void InterfaceView::openRightResourcesList()
{
    if (listMode_ == kResourcesListModeRight) return;
    if (listMode_ == kResourcesListModeLeft) {
        closeResourcesList();
        listMode_ = kResourcesListModeRight;
    } else {
        openResourcesList(kResourcesListModeRight);
    }
    closeInfos();
}

bool InterfaceView::listContains(const engine::Vec2& world) const
{
    // A hidden list keeps its size and position, so without this check it would still claim
    // touches.
    if (!list_ || !list_->isVisible()) return false;
    const engine::Vec2 local = list_->convertToNodeSpace(world);
    const engine::Size size = list_->getContentSize();
    return local.x >= 0 && local.x <= size.width && local.y >= 0 && local.y <= size.height;
}

// The top band is the first row, the lowest the last.
void InterfaceView::pickListRow(const engine::Vec2& world)
{
    if (rows_.empty()) return;
    const float height = list_->getContentSize().height;
    const float pitch = height / static_cast<float>(rows_.size());
    const float fromTop = height - list_->convertToNodeSpace(world).y;
    // With five rows, a point 40 units below the top gives 40 / 16.5, so index 2, the third row. A
    // point above the top counts as 0, since a negative float must not be cast to size_t. The
    // bottom edge gives 5 and is held to the last index, 4.
    const size_t index =
        std::min(rows_.size() - 1, static_cast<size_t>(std::max(0.0f, fromTop) / pitch));
    // The id is read before the selection, which deals the rows out again. When no side is set,
    // nothing is selected.
    const int id = rows_[index]->getResourceID();
    const kResourcesListMode side = listMode_;
    if (side == kResourcesListModeLeft)
        selectLeftActiveResource(id);
    else if (side == kResourcesListModeRight)
        selectRightActiveResource(id);
}

void InterfaceView::setArrowPressed(engine::Sprite* arrow, bool pressed)
{
    if (!arrow) return;
    const char* frame =
        pressed ? "interface/hud/btn_arrow_active.png" : "interface/hud/btn_arrow.png";
    // The same name serves as a texture path when no sprite frame is found under it.
    if (!arrow->setSpriteFrame(frame)) arrow->setTexture(frame);
}
