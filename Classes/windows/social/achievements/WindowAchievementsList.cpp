/*
 * Shows the achievements window: a framed vertical list with one plate per achievement, three rows
 * in sight. The controller reloads the model's ids only when it has no current view, and the view
 * then answers the list's requests for rows and cells from that model. A queue of new achievements
 * steers the scrolling: entering goes to its front, and a plate that has lost its reward button
 * moves it on. As the plates' delegate the view also decides when a check mark appears, and while
 * on screen it follows the settings to clear the checks of a network that is not connected.
 */
#include "windows/social/achievements/WindowAchievementsList.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/sprite/Sprite.h"
#include "engine/text/Label.h"
#include "interface/common/UIStyle.h"
#include "interface/factory/WindowParts.h"
#include "interface/windows/WindowBody.h"
#include "online/social/FacebookManager.h"
#include "online/social/TwitterManager.h"
#include "voyages/achievements/CAchievementsController.h"

using engine::Size;

namespace {

const char* const kGroup = "window_achievement_list";
// Low enough, and set low enough on the screen, that the header's close button stays clear of the
// HUD's counters at the top right at every window scale; the width then follows the plates.
const engine::Size kFrameSize(400, 245);
constexpr float kFrameAnchorY = 0.62f;
// What a plate's red frame adds above and below it, and the gap between two rows.
constexpr float kPlateFrameMargin = 6;
constexpr float kRowGap = 3;
constexpr float kRows = 3;

} // namespace

void WindowAchievementsListModel::loadAchievementIDs()
{
    CAchievementsController& achievements = CAchievementsController::sharedController();
    ids_ = achievements.getAchievementIDs();
    // Emptied before the fetch, so that nothing left over from an earlier opening stays in the
    // queue.
    newIds_.clear();
    achievements.fetchNewAchievementIDs(newIds_);
}

// Drops the front, if there is one, and gives the id that is then next; the view takes 0 to mean
// that none is left.
int WindowAchievementsListModel::advanceNewAchievementsQueue()
{
    if (!newIds_.empty()) newIds_.pop_front();
    return getNewAchievementID();
}

// An unknown id gives 0, the same as the first row; scrollToAchievement moves only for an index
// above 0, so neither case scrolls.
int WindowAchievementsListModel::getAchievementIndex(int achievementId) const
{
    auto at = std::find(ids_.begin(), ids_.end(), achievementId);
    return at == ids_.end() ? 0 : static_cast<int>(at - ids_.begin());
}

WindowAchievementsListView* WindowAchievementsListController::view()
{
    if (WindowAchievementsListView* held = currentView()) return held;
    // Has to happen before the view is made, because build() reloads the list and that needs the
    // ids. A view already held keeps the ids it was built with.
    model().loadAchievementIDs();
    return existingOrNewView();
}

// A dark frame with the title on a big header, leaves at its corners and the list inside.
bool WindowAchievementsListView::build()
{
    WindowFrame* frame = WindowFrame::create(kWindowFrameTypeDefault);
    if (!frame) return false;
    frame->setColor(engine::Color4B{63, 25, 18, 255});
    frame->setContentSize(kFrameSize);
    // Then as wide as the plates with their red frames, shrunk to fit three rows.
    const float inside = frame->getInnerRect().size.height;
    // With an inner height of 240, a row has 240 / 3 - 3 = 77 for a plate of 82.5 + 6 = 88.5, a
    // shrink of about 0.87. The inner width becomes 394 * 0.87 + 6, about 349. The shrink never
    // goes above 1, so plates are not enlarged.
    const float shrink = std::min(1.0f, (inside / kRows - kRowGap) /
                                            (CAchievementPlate::kHeight + kPlateFrameMargin));
    frame->setInnerSize(
        Size((CAchievementPlate::kWidth + kPlateFrameMargin) * shrink + 2 * kRowGap, inside));
    frame->setAnchorPoint({0.5f, kFrameAnchorY});
    frame->setScale(windowScale());
    createBackground(frame);
    const Size size = frame->getContentSize();
    for (bool mirrored : {false, true}) {
        if (engine::Sprite* decor = createSprite("interface/window/side_decor.png")) {
            decor->setFlippedX(mirrored);
            decor->setAnchorPoint({0.5f, 1});
            decor->setPosition(mirrored ? size.width : 0, size.height);
            frame->addChild(decor, -1);
        }
    }
    engine::Node* header = createWindowHeader(size.width, kWindowHeaderTypeBig, true);
    if (!header) return false;
    header->setAnchorPoint({0.5f, 0});
    header->setPosition(size.width / 2, size.height);
    frame->addChild(header, -1);
    LabelStyle title;
    title.size = 17;
    title.color = {251, 214, 100, 255};
    if (engine::Label* label = createLabel(text("label_header", kGroup), title)) {
        label->setPosition(size.width / 2, size.height + windowHeaderTitleHeight(*header));
        frame->addChild(label, 4);
    }
    addFoliageCorners(*frame);

    // Read again, since the inner size has changed since the first measurement.
    const engine::Rect inner = frame->getInnerRect();
    list_ = CScrollListView::create(kScrollListModeVertical);
    if (!list_) return false;
    list_->setDelegate(this);
    list_->setContentSize(inner.size);
    list_->setPosition(inner.origin);
    list_->setOpacity(0);
    // Must be set before reload(), as listCellForRow sizes its cells and plates by it.
    cellSize_ = Size(inner.size.width, inner.size.height / kRows);
    frame->addChild(list_.get(), 1);
    list_->reload();
    return true;
}

void WindowAchievementsListView::onEnter()
{
    WindowViewOf::onEnter();
    // The list jumps to the first new achievement without animation; an id that is not in the list
    // leaves it at the top.
    scrollToAchievement(getModel()->getNewAchievementID(), false);
    CSettings::shared().addObserver(this);
}

void WindowAchievementsListView::onExit()
{
    // Pairs with addObserver in onEnter, so the settings do not call a view that has left the
    // screen.
    CSettings::shared().removeObserver(this);
    WindowViewOf::onExit();
}

void WindowAchievementsListView::scrollToAchievement(int achievementId, bool animated)
{
    const int index = getModel()->getAchievementIndex(achievementId);
    if (index > 0 && list_) list_->scrollCellsToRow(static_cast<unsigned>(index), animated);
}

// Looks two levels down, through the cells the list holds now to their children, and keeps those
// that are plates.
std::vector<CAchievementPlate*> WindowAchievementsListView::visiblePlates() const
{
    std::vector<CAchievementPlate*> plates;
    if (!list_) return plates;
    for (engine::Node* cell : list_->getContentLayer()->getChildren())
        for (engine::Node* child : cell->getChildren())
            if (auto* plate = dynamic_cast<CAchievementPlate*>(child)) plates.push_back(plate);
    return plates;
}

void WindowAchievementsListView::listNumberOfRows(CScrollListView*, ScrollListData& data)
{
    data.rowCount = static_cast<unsigned>(getModel()->getAchievementIDs().size());
}

void WindowAchievementsListView::listCellForRow(CScrollListView*, ScrollListData& data)
{
    CScrollListCell* cell = CScrollListCell::plain();
    cell->setContentSize(cellSize_);
    const std::vector<int>& ids = getModel()->getAchievementIDs();
    // A row past the end asks for id 0. If no plate can be made for an id, the list still gets a
    // cell, an empty one.
    const int id = data.row < ids.size() ? ids[data.row] : 0;
    if (CAchievementPlate* plate = CAchievementPlate::create(this, id)) {
        // Three rows stand in the list, each plate shrunk to its row with a gap between them.
        const engine::Size own = plate->getContentSize();
        // The tighter direction wins: in a cell of 349 by 80, the width allows 346 / 388 = 0.89
        // and the height 77 / 88.5 = 0.87, so 0.87 is used. The lower bounds of 1 prevent a
        // division by zero.
        plate->setScale(std::min(
            {1.0f, (cellSize_.width - kRowGap) / std::max(1.0f, own.width),
             (cellSize_.height - kRowGap) / std::max(1.0f, own.height + kPlateFrameMargin)}));
        plate->setPosition(cellSize_.width / 2, cellSize_.height / 2);
        cell->addChild(plate);
    }
    data.cell = cell;
}

void WindowAchievementsListView::listDidScrollToRow(CScrollListView*, ScrollListData& data)
{
    engine::log("DID SCROLL TO Row %i", static_cast<int>(data.row));
}

// Moves the queue on and goes to the next new achievement, unless none is left or it is the one
// just collected.
void WindowAchievementsListView::onEventRewardItemRemoved(int achievementId)
{
    const int next = getModel()->advanceNewAchievementsQueue();
    if (next != 0 && next != achievementId) scrollToAchievement(next, false);
}

// With a valid session the mark appears at once. Otherwise login starts and the mark is held back,
// although the plate has already saved the check as on.
void WindowAchievementsListView::onEventEnableFacebookPost(CAchievementPlate* plate)
{
    if (CFacebookManager::shared()->isSessionValid())
        plate->updateSocialItems();
    else
        CFacebookManager::shared()->authorize({"publish_actions"});
}

void WindowAchievementsListView::onEventEnableTwitterPost(CAchievementPlate* plate)
{
    if (CTwitterManager::shared()->isSessionValid())
        plate->updateSocialItems();
    else
        CTwitterManager::shared()->authorize();
}

// Turning a check off needs no session, so the mark goes at once.
void WindowAchievementsListView::onEventDisableFacebookPost(CAchievementPlate* plate)
{
    plate->updateSocialItems();
}

void WindowAchievementsListView::onEventDisableTwitterPost(CAchievementPlate* plate)
{
    plate->updateSocialItems();
}

// A network that is not connected takes the checks of every plate on screen with it.
void WindowAchievementsListView::onEventSettingsUpdated()
{
    CSettings& settings = CSettings::shared();
    for (CAchievementPlate* plate : visiblePlates()) {
        if (!settings.isFacebookConnected()) {
            // Both the plate's copy and the saved setting are cleared: updateSocialItems reads the
            // copy, while a plate created later reads the setting.
            plate->setFbCheck(0);
            settings.setCheckStateFBAchievement(false, plate->getAchievementID());
        }
        if (!settings.isTwitterConnected()) {
            plate->setTwCheck(0);
            settings.setCheckStateTWAchievement(false, plate->getAchievementID());
        }
        plate->updateSocialItems();
    }
}
