/*
 * Turns touches and requests from code into motion of the content node. The touch handlers and an
 * animated scrollCellsToRow set the shared position, time and target, and update carries them out
 * frame by frame, moving the content and refilling rows as it goes. While a finger slides, update
 * measures its speed; after the lift it plans a target, integrates towards it, springs back from
 * beyond an end and calls finishScroll once at rest. Inserting and deleting rows work on the same
 * offset and bounds, so the list keeps its place when the source changes.
 */
#include "interface/list/CScrollListView.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/ActionInterval.h"
#include "engine/base/Director.h"
#include "engine/ui/MenuItem.h"

// How the list follows a finger, throws, slows down and settles on a row.

namespace {

// How far a drag must go before it counts as a slide, in pixels.
constexpr float kSlideThresholdPixels = 64;

// True for the directions in which the axis coordinate grows, which callers turn into a sign of
// +1. kScrollListSlideNone comes out as -1.
bool forward(kScrollListSlide direction)
{
    return direction == kScrollListSlideUp || direction == kScrollListSlideRight;
}

} // namespace

// --- touches

bool CScrollListView::insideList(const engine::Vec2& world) const
{
    const engine::Vec2 at = convertToNodeSpace(world);
    const engine::Size size = getContentSize();
    return at.x >= 0 && at.y >= 0 && at.x < size.width && at.y < size.height;
}

int CScrollListView::rowForTouch(engine::Touch* touch) const
{
    if (!insideList(touch->getLocation())) return -1; // rows clipped away take nothing
    const engine::Vec2 at = content_->convertToNodeSpace(touch->getLocation());
    for (unsigned row = firstDisplayedRow_; row < firstDisplayedRow_ + displayedCount_; ++row) {
        const CScrollListCell* cell = cellAtRow(static_cast<int>(row));
        if (cell && engine::Rect(cell->getPosition(), cell->getContentSize()).containsPoint(at))
            return static_cast<int>(row);
    }
    return -1;
}

engine::MenuItem* CScrollListView::getMenuItemTouched(engine::Node* node,
                                                      engine::Touch* touch) const
{
    if (!node || !node->isVisible()) return nullptr;
    for (engine::Node* child : node->getChildren()) {
        if (auto* menu = dynamic_cast<engine::Menu*>(child)) {
            if (!menu->isEnabled() || !menu->isVisible()) continue;
            if (engine::MenuItem* item = menu->itemForTouch(touch)) return item;
            continue;
        }
        if (engine::MenuItem* item = getMenuItemTouched(child, touch)) return item;
    }
    return nullptr;
}

bool CScrollListView::isMenuTouch(engine::Touch* touch, int row) const
{
    return getMenuItemTouched(cellAtRow(row), touch) != nullptr;
}

void CScrollListView::dropTrackedMenu(engine::Touch* touch)
{
    // Moved out of the member before the call, so that a callback coming back into the list finds
    // nothing tracked, while the local reference keeps the menu alive.
    if (engine::Ref<engine::Menu> menu = std::move(trackedMenu_)) {
        trackedMenu_.reset();
        menu->onTouchCancelled(touch);
    }
}

bool CScrollListView::handleTouchBegan(engine::Touch* touch)
{
    const bool inside = insideList(touch->getLocation());
    touchedRow_ = rowForTouch(touch);
    // The button gets its press before the list decides whether to take the touch, because a
    // locked list still serves its buttons. In that case the method returns true without setting
    // touchTracking_, and the first branch of handleTouchEnded delivers the release.
    if (touchedRow_ >= 0 && !trackedMenu_) {
        if (engine::MenuItem* item = getMenuItemTouched(cellAtRow(touchedRow_), touch)) {
            trackedMenu_ = dynamic_cast<engine::Menu*>(item->getParent());
            if (trackedMenu_) trackedMenu_->onTouchBegan(touch);
        }
    }
    if (!inside || !isVisible() || !unlocked_) {
        if (isMenuTouch(touch, touchedRow_)) return true;
        trackedMenu_.reset();
        return false;
    }
    if (!isTouchEnabled() || displayedCount_ == 0 || touchTracking_ || touchedRow_ < 0) {
        trackedMenu_.reset();
        return false;
    }
    slideAccumulator_ = 0;
    slideDirection_ = kScrollListSlideNone;
    position_ = lastPosition_ = content_->getPosition();
    // A finger that catches a throw holds the list where it is; the time the throw had left makes
    // the lift carry it on to the nearest row, so that it never rests between two.
    const float throwLeft = remainingTime_;
    stopActionImmediately();
    remainingTime_ = throwLeft;
    // Set after stopActionImmediately, whose finishScroll puts the state back to idle when it
    // interrupts a scroll asked for by code.
    state_ = kScrollListStateTracking;
    highlight(touchedRow_, true);
    touchTracking_ = true;
    return true;
}

kScrollListSlide CScrollListView::getSlideDir(const engine::Vec2& previous,
                                              const engine::Vec2& current)
{
    const float moved = axis(current) - axis(previous);
    // Until a direction is set, steps add up and a reversal starts the sum afresh. At a scale
    // factor of 2 the threshold is 64 / 2 = 32: steps of 20 and 8 make 28, a step of -5 restarts
    // at -5, and a further -30 gives -35 and with it a slide. From then on the sign of the step
    // decides at once, and a step of 0 keeps the direction.
    if (slideDirection_ == kScrollListSlideNone) {
        if ((slideAccumulator_ > 0 && moved < 0) || (slideAccumulator_ < 0 && moved > 0))
            slideAccumulator_ = 0;
        slideAccumulator_ += moved;
        const float threshold =
            kSlideThresholdPixels / engine::Director::shared().getContentScaleFactor();
        if (std::fabs(slideAccumulator_) < threshold) return kScrollListSlideNone;
    }
    if (moved == 0) return slideDirection_;
    if (mode_ == kScrollListModeHorizontal)
        return moved > 0 ? kScrollListSlideRight : kScrollListSlideLeft;
    return moved > 0 ? kScrollListSlideUp : kScrollListSlideDown;
}

void CScrollListView::handleTouchMoved(engine::Touch* touch)
{
    if (!touchTracking_ || !unlocked_ || allRowsFit_) return;
    if (trackedMenu_) {
        engine::MenuItem* item = getMenuItemTouched(cellAtRow(touchedRow_), touch);
        if (!item || item->getParent() != trackedMenu_.get()) dropTrackedMenu(touch);
    }
    const kScrollListSlide direction =
        getSlideDir(touch->getPreviousLocation(), touch->getLocation());
    if (direction == kScrollListSlideNone) return;
    // Just the latest step, not the sum that passed the threshold, so the list doesn't jump when
    // the slide begins. The content itself follows in update.
    const float delta = axis(touch->getLocation()) - axis(touch->getPreviousLocation());
    slideDirection_ = direction;
    setAxis(position_, axis(position_) + delta);
    if (touchedRow_ != selectedRow_) highlight(touchedRow_, false);
}

void CScrollListView::handleTouchEnded(engine::Touch* touch)
{
    if (state_ != kScrollListStateTracking || !touchTracking_ || !unlocked_) {
        touchTracking_ = false;
        if (engine::Ref<engine::Menu> menu = std::move(trackedMenu_)) {
            trackedMenu_.reset();
            menu->onTouchEnded(touch); // a locked list still lets its buttons work
        }
        return;
    }
    // Nothing can scroll when the rows fit, so the state goes idle here. Otherwise update takes
    // over, and even a plain tap on a resting list leads to finishScroll and its call to the
    // delegate on a later frame.
    if (allRowsFit_)
        state_ = kScrollListStateIdle;
    else
        autoScrolling_ = true;
    touchTracking_ = false;
    const int row = rowForTouch(touch);
    if (row < 0) {
        highlight(touchedRow_, touchedRow_ == selectedRow_);
        touchedRow_ = -1;
        dropTrackedMenu(touch);
        return;
    }
    if (row != touchedRow_) {
        highlight(touchedRow_, touchedRow_ == selectedRow_);
        dropTrackedMenu(touch);
        return;
    }
    if (slideDirection_ != kScrollListSlideNone) {
        dropTrackedMenu(touch); // a drag that began on a button never fires it
        if (touchedRow_ != selectedRow_) highlight(touchedRow_, false);
        return;
    }
    if (selectedRow_ != touchedRow_) highlight(selectedRow_, false);
    selectedRow_ = touchedRow_;
    CScrollListCell* cell = cellAtRow(row);
    engine::MenuItem* item = getMenuItemTouched(cell, touch);
    auto* menu = item ? dynamic_cast<engine::Menu*>(item->getParent()) : nullptr;
    trackedMenu_.reset();
    if (menu) {
        // The press begun in handleTouchBegan is cancelled and replayed whole, so the button gets
        // a complete pair of began and ended. The extra reference covers a callback that lets go
        // of the menu, and the return keeps a button press from counting as a click on the row.
        engine::Ref<engine::Menu> keep(menu);
        menu->onTouchCancelled(touch);
        if (menu->onTouchBegan(touch)) menu->onTouchEnded(touch);
        return;
    }
    if (delegate_) {
        engine::Ref<CScrollListView> keep(this);
        ScrollListData data;
        data.row = static_cast<unsigned>(row);
        data.cell = cell;
        data.touch = touch;
        delegate_->listDidClickCellAtRow(this, data);
    }
}

void CScrollListView::handleTouchCancelled(engine::Touch* touch)
{
    dropTrackedMenu(touch);
    if (touchedRow_ != selectedRow_) highlight(touchedRow_, false);
    touchTracking_ = false;
    finishScroll();
}

// --- motion

void CScrollListView::finishScroll()
{
    state_ = kScrollListStateIdle;
    slideDirection_ = kScrollListSlideNone;
    clearUnvisibleRows();
    if (delegate_) {
        engine::Ref<CScrollListView> keep(this);
        ScrollListData data;
        data.row = firstVisibleRow_;
        delegate_->listDidScrollToRow(this, data);
    }
}

void CScrollListView::stopActionImmediately()
{
    content_->stopAllActions();
    autoScrolling_ = false;
    remainingTime_ = 0;
    targetPlanned_ = false;
    // Just a scroll asked for by code reports here. A throw caught by a finger is still in the
    // tracking state and reports when it finally settles.
    if (state_ == kScrollListStateScrolling) finishScroll();
}

// A throw that slows down steadily and stops after the given time.
void CScrollListView::planMotion(float distance, float time)
{
    if (time <= 0 || distance <= 0) {
        remainingTime_ = 0;
        speed_ = acceleration_ = distance_ = 0;
        return;
    }
    // Steady slowing covers half of speed times time, hence the factor 2. For 100 in 0.5 s the
    // speed starts at 400 and changes by -800 a second, reaching 0 just as 400 * 0.5 / 2 = 100 is
    // covered.
    distance_ = distance;
    remainingTime_ = time;
    speed_ = 2 * distance / time;
    acceleration_ = -speed_ / time;
}

bool CScrollListView::planCorrection()
{
    const float a = axis(position_);
    const bool vertical = mode_ == kScrollListModeVertical;
    // The scroll axis runs up in a vertical list and the content runs left in a horizontal one.
    const float low = vertical ? lowerBound_ : upperBound_;
    const float high = vertical ? upperBound_ : lowerBound_;
    float overshoot = 0;
    if (a < low) {
        overshoot = low - a;
        slideDirection_ = vertical ? kScrollListSlideUp : kScrollListSlideRight;
        target_ = low;
    } else if (a > high) {
        overshoot = a - high;
        slideDirection_ = vertical ? kScrollListSlideDown : kScrollListSlideLeft;
        target_ = high;
    } else {
        return false;
    }
    // The further out, the longer the way back: 30 past the end, with rows of 60 and a
    // deceleration time of 0.5 s, takes 0.25 s. Without a row extent the time is 0 and the
    // position snaps to the end below.
    planMotion(overshoot, rowExtent_ > 0 ? overshoot / rowExtent_ * decelerationTime_ : 0);
    targetPlanned_ = true;
    if (remainingTime_ <= 0) setAxis(position_, target_);
    return true;
}

void CScrollListView::planTarget()
{
    targetPlanned_ = true;
    const bool vertical = mode_ == kScrollListModeVertical;
    const float sign = forward(slideDirection_) ? 1.0f : -1.0f;
    const float a = axis(position_);
    const float low = vertical ? lowerBound_ : upperBound_;
    const float high = vertical ? upperBound_ : lowerBound_;
    const float end = a + sign * distance_;
    if (end < low || end > high) {
        // Cut short at the end it heads for; one already past it springs back at once.
        target_ = end < low ? low : high;
        const float cut = distance_ - std::fabs(end - target_);
        // This time makes planMotion arrive at the speed the throw already has, so cutting it
        // short shows no jerk: at speed 400 with 50 left the time is 0.25 s and the speed again 2
        // * 50 / 0.25 = 400. Past the end cut is negative and the time becomes 0, which sends the
        // next update to planCorrection.
        planMotion(cut, speed_ > 0 ? 2 * cut / speed_ : 0);
        return;
    }
    if (rowExtent_ <= 0) return;
    const float f = std::fabs(end / rowExtent_) - std::floor(std::fabs(end / rowExtent_));
    // Onward to the next row boundary, in whole rows of content.
    const bool deeper = vertical ? sign > 0 : sign < 0;
    float fraction = 0;
    if (slideDirection_ != kScrollListSlideNone) {
        // With rows of 60, a vertical list at 100 thrown up by 50 would end at 150, half way into
        // a row; the missing half adds 30 and the target is 180. Thrown down it would end at 50,
        // and the 0.83 of a row still left adds 50 and gives 0.
        fraction = deeper ? 1 - f : f;
    } else if (f < 0.5f) {
        // No direction means that the list was held without a slide, so it takes the shorter way:
        // at 78 with rows of 60, f is 0.3 and it goes back 18 to 60.
        fraction = f;
        slideDirection_ = vertical ? kScrollListSlideDown : kScrollListSlideRight;
    } else {
        fraction = 1 - f;
        slideDirection_ = vertical ? kScrollListSlideUp : kScrollListSlideLeft;
    }
    const float direction = forward(slideDirection_) ? 1.0f : -1.0f;
    const float total = (slideDirection_ != kScrollListSlideNone && distance_ > 0 ? distance_ : 0) +
                        fraction * rowExtent_;
    target_ = a + direction * total;
    // A whole number of rows: the end lies on a boundary even after rounding.
    target_ = std::round(target_ / rowExtent_) * rowExtent_;
    planMotion(std::fabs(target_ - a), fraction * decelerationTime_);
}

void CScrollListView::integrate(float dt)
{
    const float step = std::clamp(dt, 0.0f, remainingTime_);
    float next = speed_ + acceleration_ * step;
    // The mean of the two speeds is exact for steady slowing, so below the limit of a row a frame
    // the path doesn't depend on the frame rate. From 400 at -800, a step of 0.1 s ends at 320 and
    // moves 36.
    float moved = (speed_ + next) / 2 * step;
    remainingTime_ -= step;
    if (rowExtent_ > 0 && moved > rowExtent_) {
        // Never more than a row a frame: the rest is covered at this pace from here.
        moved = rowExtent_;
        const float rest = std::max(0.0f, distance_ - moved);
        // Planning the rest for 2 * rest / pace makes the new starting speed equal the pace: with
        // rows of 60 and a step of 0.1 s the pace is 600, and a rest of 240 takes 0.8 s.
        const float pace = step > 0 ? rowExtent_ / step : speed_;
        planMotion(rest, pace > 0 ? 2 * rest / pace : 0);
        next = speed_;
    } else {
        distance_ = std::max(0.0f, distance_ - moved);
    }
    speed_ = next;
    const float sign = forward(slideDirection_) ? 1.0f : -1.0f;
    setAxis(position_, axis(position_) + sign * moved);
    if (remainingTime_ <= 0 && targetPlanned_) setAxis(position_, target_);
}

void CScrollListView::update(float dt)
{
    if (touchTracking_) {
        targetPlanned_ = false;
        if (slideDirection_ == kScrollListSlideNone) {
            // A finger that hasn't begun to slide gives no speed, but remainingTime_ stays as
            // handleTouchBegan left it, so lifting it from a caught throw still leads to
            // planTarget.
            speed_ = acceleration_ = distance_ = 0;
        } else if (dt > 0) {
            speed_ = std::fabs(axis(position_) - axis(lastPosition_)) / dt;
            if (static_cast<int>(speed_) > 0) {
                remainingTime_ = decelerationTime_;
                distance_ = speed_ * decelerationTime_ / 2;
                acceleration_ = -speed_ / decelerationTime_;
            }
        }
    } else if (autoScrolling_) {
        if (remainingTime_ <= 0) {
            if (!planCorrection()) {
                // Cleared before finishScroll, so that a scroll the delegate starts from within
                // its callback isn't switched off again.
                autoScrolling_ = false;
                finishScroll();
            }
        } else if (!targetPlanned_) {
            planTarget();
        }
        if (autoScrolling_ && remainingTime_ > 0) integrate(dt);
    }
    lastPosition_ = position_;

    // The ends give by a quarter of the list at most.
    const float give = listExtent() / 4;
    const bool vertical = mode_ == kScrollListModeVertical;
    const float low = (vertical ? lowerBound_ : upperBound_) - give;
    const float high = (vertical ? upperBound_ : lowerBound_) + give;
    const float a = axis(position_);
    if (a < low || a > high) {
        setAxis(position_, std::clamp(a, low, high));
        remainingTime_ = 0;
    }
    if (position_ != content_->getPosition()) {
        content_->setPosition(position_);
        refill();
    }
}

// --- moves asked for by code

void CScrollListView::scrollCellsToRow(unsigned row, bool animated)
{
    if (allRowsFit_ || rowCount_ == 0 || rowExtent_ <= 0) return;
    stopActionImmediately();
    position_ = lastPosition_ = content_->getPosition();
    // Holds the goal to the last row that still fills the list: of 20 rows with 6 displayed, row
    // 18 becomes 14. The inner min keeps the unsigned subtraction from wrapping.
    row = std::min(row, rowCount_ - std::min(displayedCount_, rowCount_));
    const float now = offsetOf(axis(content_->getPosition()));
    const float wanted = static_cast<float>(row) * rowExtent_;
    if (std::fabs(wanted - now) < 0.5f && row == firstDisplayedRow_) {
        finishScroll();
        return;
    }
    const bool vertical = mode_ == kScrollListModeVertical;
    const bool deeper = wanted > now;
    slideDirection_ = vertical ? (deeper ? kScrollListSlideUp : kScrollListSlideDown)
                               : (deeper ? kScrollListSlideLeft : kScrollListSlideRight);
    state_ = kScrollListStateScrolling;
    const float goal = vertical ? wanted : -wanted;
    if (!animated) {
        setAxis(position_, goal);
        lastPosition_ = position_;
        content_->setPosition(position_);
        refill();
        finishScroll();
        return;
    }
    target_ = goal;
    planMotion(std::fabs(goal - axis(position_)), decelerationTime_);
    // Marks the plan as made, so that update goes straight to integrate and doesn't replace
    // target_ in planTarget.
    targetPlanned_ = true;
    autoScrolling_ = true;
}

// --- rows that come and go while the list is shown

void CScrollListView::insertCellAtRow(unsigned row, bool animated)
{
    if (!delegate_) return;
    if (rowCount_ > 0) row = std::min(row, rowCount_ - 1);
    ScrollListData data;
    delegate_->listNumberOfRows(this, data);
    rowCount_ = data.rowCount;
    if (rowExtent_ <= 0) {
        reload();
        return;
    }
    if (displayedCount_ == 0 || row > firstDisplayedRow_ + displayedCount_ - 1) {
        calculateBounds();
        return;
    }
    const engine::Vec2 step = mode_ == kScrollListModeVertical ? engine::Vec2(0, -rowExtent_)
                                                               : engine::Vec2(rowExtent_, 0);
    // Runs from the last shown row backwards, so that row 5 has become 6 before row 4 takes the
    // tag 5; the other way round two cells would share a tag. The test precedes the decrement, so
    // row itself is visited last.
    for (unsigned shown = firstDisplayedRow_ + displayedCount_; shown-- > row;) {
        CScrollListCell* cell = cellAtRow(static_cast<int>(shown));
        if (!cell) continue;
        cell->setTag(static_cast<int>(shown + 1));
        content_->reorderChild(cell, static_cast<int>(shown + 1));
        if (animated)
            cell->runAction(engine::MoveBy::create(0.3f, step));
        else
            cell->setPosition(cell->getPosition() + step);
    }
    if (CScrollListCell* cell = makeCell(row)) {
        placeCell(*cell, row);
        content_->addChild(cell, static_cast<int>(row), static_cast<int>(row));
        if (animated) {
            cell->setScale(0);
            cell->runAction(engine::Sequence::create(
                {engine::DelayTime::create(0.25f), engine::ScaleTo::create(0.3f, 1)}));
        }
        ++displayedCount_;
    }
    for (unsigned shown = firstDisplayedRow_; shown < firstDisplayedRow_ + displayedCount_; ++shown)
        if (CScrollListCell* cell = cellAtRow(static_cast<int>(shown)))
            cell->setSeparatorStyle(shown + 1 == rowCount_ ? 0 : separatorStyle_);
    calculateBounds();
    allRowsFit_ = static_cast<float>(rowCount_) * rowExtent_ <= listExtent();
}

void CScrollListView::deleteCellsAtRow(unsigned row, unsigned count)
{
    if (rowCount_ == 0 || !delegate_ || count == 0) return;
    // The rows behind close up: rebuilt from the source where they now stand.
    const engine::Vec2 kept = content_->getPosition();
    // Offset and selection are saved ahead of reload and put back after it. The source must have
    // dropped the rows by now, since the list is rebuilt from it.
    const int selected = selectedRow_;
    row = std::min(row, rowCount_ - 1);
    reload();
    // With rows 2 to 4 deleted, a selection on 7 becomes 4, one on 3 is lost and one on 1 stays.
    if (selected >= static_cast<int>(row + count))
        selectedRow_ = selected - static_cast<int>(count);
    else if (selected >= static_cast<int>(row))
        selectedRow_ = -1;
    else
        selectedRow_ = selected;
    if (rowCount_ == 0) return;
    const bool vertical = mode_ == kScrollListModeVertical;
    const float low = vertical ? lowerBound_ : upperBound_;
    const float high = vertical ? upperBound_ : lowerBound_;
    engine::Vec2 at = kept;
    // Fewer rows bring the end nearer, so the old offset may lie beyond it and is drawn back in at
    // once, without a spring.
    setAxis(at, std::clamp(axis(kept), low, high));
    position_ = lastPosition_ = at;
    content_->setPosition(at);
    refill();
    for (unsigned shown = firstDisplayedRow_; shown < firstDisplayedRow_ + displayedCount_; ++shown)
        highlight(static_cast<int>(shown), static_cast<int>(shown) == selectedRow_);
}
