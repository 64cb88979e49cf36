#include "interface/list/CScrollListView.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "engine/actions/ActionInterval.h"
#include "engine/base/Director.h"
#include "engine/render/GLProgramCache.h"
#include "engine/render/Renderer.h"
#include "engine/ui/MenuItem.h"

namespace {

// How far a drag must go before it counts as a slide, in pixels.
constexpr float kSlideThresholdPixels = 64;

bool forward(kScrollListSlide direction)
{
    return direction == kScrollListSlideUp || direction == kScrollListSlideRight;
}

} // namespace

// --- cells

CScrollListCell* CScrollListCell::node()
{
    CScrollListCell* cell = new CScrollListCell();
    if (!cell->initWithColorWidthHeight({255, 255, 255, 255}, 0, 0)) {
        cell->release();
        return nullptr;
    }
    cell->autorelease();
    return cell;
}

bool CScrollListCell::initWithColorWidthHeight(const engine::Color4B& color, float width,
                                               float height)
{
    if (!LayerColor::initWithColor(color, width, height)) return false;
    normalColor_ = {color.r, color.g, color.b};
    normalOpacity_ = color.a;
    setTouchEnabled(true);
    return true;
}

void CScrollListCell::setColor(const engine::Color3B& color)
{
    normalColor_ = color;
    if (!selected_) LayerColor::setColor(color);
}

void CScrollListCell::setOpacity(uint8_t opacity)
{
    normalOpacity_ = opacity;
    if (!selected_) LayerColor::setOpacity(opacity);
}

void CScrollListCell::setSelectedColor(const engine::Color3B& color, uint8_t opacity)
{
    selectedColor_ = color;
    selectedOpacity_ = opacity;
    if (selected_) selected();
}

void CScrollListCell::selected()
{
    selected_ = true;
    LayerColor::setColor(selectedColor_);
    LayerColor::setOpacity(selectedOpacity_);
}

void CScrollListCell::unselected()
{
    selected_ = false;
    LayerColor::setColor(normalColor_);
    LayerColor::setOpacity(normalOpacity_);
}

void CScrollListCell::draw(engine::Renderer& renderer, const glm::mat4& transform, uint32_t flags)
{
    LayerColor::draw(renderer, transform, flags);
    if (separatorStyle_ != 1) return;
    const engine::Size size = getContentSize();
    const bool horizontal = separatorMode_ == kScrollListModeHorizontal;
    const engine::Rect line = horizontal ? engine::Rect(size.width - 1, 0, 1, size.height)
                                         : engine::Rect(0, 0, size.width, 1);
    const engine::Color4B colour = engine::premultiplied(
        {separatorColor_.r, separatorColor_.g, separatorColor_.b, getDisplayedOpacity()});
    engine::Quad quad;
    const float left = line.origin.x, bottom = line.origin.y;
    const float right = left + line.size.width, top = bottom + line.size.height;
    quad.bl.x = left, quad.bl.y = bottom;
    quad.br.x = right, quad.br.y = bottom;
    quad.tl.x = left, quad.tl.y = top;
    quad.tr.x = right, quad.tr.y = top;
    quad.bl.color = quad.br.color = quad.tl.color = quad.tr.color = colour;
    renderer.drawQuad(quad, transform, nullptr,
                      engine::GLProgramCache::shared().get(engine::GLProgramCache::kColor),
                      engine::BlendFunc::ALPHA_PREMULTIPLIED);
}

// --- the list

CScrollListView* CScrollListView::create(ScrollListMode mode)
{
    CScrollListView* list = new CScrollListView();
    if (!list->initWithMode(mode)) {
        list->release();
        return nullptr;
    }
    list->autorelease();
    return list;
}

bool CScrollListView::initWithMode(ScrollListMode mode)
{
    if (!LayerColor::initWithColor({0, 0, 0, 0}, 0, 0)) return false;
    mode_ = mode;
    content_ = engine::Layer::create();
    content_->setPosition(0, 0);
    addChild(content_, 0);
    setTouchEnabled(true);
    return true;
}

void CScrollListView::setHandlerPriority(int priority)
{
    handlerPriority_ = priority;
    setTouchPriority(priority - 2);
}

void CScrollListView::registerWithTouchDispatcher()
{
    setTouchMode(engine::TouchMode::kOneByOne);
    setSwallowsTouches(true);
    setTouchPriority(handlerPriority_ - 2);
    LayerColor::registerWithTouchDispatcher();
}

void CScrollListView::onEnter()
{
    LayerColor::onEnter();
    scheduleUpdate();
    if (rowCount_ == 0) {
        content_->setPosition(0, 0);
        content_->setContentSize(getContentSize());
        if (delegate_) {
            ScrollListData data;
            delegate_->listNumberOfRows(this, data);
            rowCount_ = data.rowCount;
        }
        if (rowCount_ > 0) {
            displayVisibleRows();
            calculateBounds();
        }
    }
    position_ = lastPosition_ = content_->getPosition();
}

void CScrollListView::onExit()
{
    unscheduleUpdate();
    LayerColor::onExit();
}

void CScrollListView::visit(engine::Renderer& renderer, const glm::mat4& parentTransform,
                            uint32_t parentFlags)
{
    if (!isVisible()) return;
    const engine::Vec2 origin = convertToWorldSpace({0, 0});
    const engine::Size size = getContentSize();
    const engine::Vec2 corner = convertToWorldSpace({size.width, size.height});
    const float x = std::trunc(origin.x), y = std::trunc(origin.y);
    renderer.pushScissor(engine::Rect(x, y, std::trunc(corner.x) - x, std::trunc(corner.y) - y));
    LayerColor::visit(renderer, parentTransform, parentFlags);
    renderer.popScissor();
}

// --- geometry

float CScrollListView::axis(const engine::Vec2& point) const
{
    return mode_ == kScrollListModeVertical ? point.y : point.x;
}

void CScrollListView::setAxis(engine::Vec2& point, float value) const
{
    (mode_ == kScrollListModeVertical ? point.y : point.x) = value;
}

float CScrollListView::listExtent() const
{
    return axis({getContentSize().width, getContentSize().height});
}

float CScrollListView::offsetOf(float axisPosition) const
{
    return mode_ == kScrollListModeVertical ? axisPosition : -axisPosition;
}

CScrollListCell* CScrollListView::cellAtRow(int row) const
{
    if (row < 0) return nullptr;
    return dynamic_cast<CScrollListCell*>(content_->getChildByTag(row));
}

CScrollListCell* CScrollListView::makeCell(unsigned row)
{
    if (!delegate_ || row >= rowCount_) return nullptr;
    ScrollListData data;
    data.row = row;
    delegate_->listCellForRow(this, data);
    CScrollListCell* cell = data.cell;
    if (!cell) return nullptr;
    const engine::Size own = cell->getContentSize();
    const engine::Size list = getContentSize();
    cell->setContentSize(mode_ == kScrollListModeHorizontal ? engine::Size(own.width, list.height)
                                                            : engine::Size(list.width, own.height));
    cell->setSeparatorMode(mode_);
    cell->setSeparatorStyle(row + 1 == rowCount_ ? 0 : separatorStyle_);
    if (static_cast<int>(row) == selectedRow_) cell->selected();
    return cell;
}

// Rows lie end to end from the content's start edge: down from its top in a vertical list, right
// from its left edge in a horizontal one.
void CScrollListView::placeCell(CScrollListCell& cell, unsigned row) const
{
    const float at = static_cast<float>(row) * rowExtent_;
    if (mode_ == kScrollListModeHorizontal)
        cell.setPosition(at, 0);
    else
        cell.setPosition(0, getContentSize().height - at - rowExtent_);
}

std::pair<unsigned, unsigned> CScrollListView::visibleRange() const
{
    if (rowCount_ == 0 || rowExtent_ <= 0) return {0, 0};
    const float s = std::round(offsetOf(axis(content_->getPosition())));
    const float last = static_cast<float>(rowCount_ - 1);
    const float first = std::clamp(std::floor(s / rowExtent_), 0.0f, last);
    const float end = std::clamp(std::ceil((s + listExtent()) / rowExtent_) - 1, first, last);
    return {static_cast<unsigned>(first), static_cast<unsigned>(end)};
}

// --- rows

void CScrollListView::reload()
{
    autoScrolling_ = false;
    remainingTime_ = 0;
    for (unsigned row = firstDisplayedRow_; row < firstDisplayedRow_ + displayedCount_; ++row)
        if (CScrollListCell* cell = cellAtRow(static_cast<int>(row)))
            content_->removeChild(cell, true);
    content_->setPosition(0, 0);
    content_->setContentSize(getContentSize());
    position_ = lastPosition_ = content_->getPosition();
    rowCount_ = displayedCount_ = firstDisplayedRow_ = firstVisibleRow_ = 0;
    rowExtent_ = 0;
    allRowsFit_ = false;
    if (delegate_) {
        ScrollListData data;
        delegate_->listNumberOfRows(this, data);
        rowCount_ = data.rowCount;
    }
    if (rowCount_ == 0) return;
    displayVisibleRows();
    calculateBounds();
}

void CScrollListView::displayVisibleRows()
{
    if (rowCount_ == 0) return;
    if (rowExtent_ <= 0) {
        // Every row is taken to be as large as the first one built.
        firstDisplayedRow_ = std::min(firstDisplayedRow_, rowCount_ - 1);
        CScrollListCell* cell = makeCell(firstDisplayedRow_);
        if (!cell) return;
        rowExtent_ = axis({cell->getContentSize().width, cell->getContentSize().height});
        if (rowExtent_ <= 0) return;
        placeCell(*cell, firstDisplayedRow_);
        content_->addChild(cell, static_cast<int>(firstDisplayedRow_),
                           static_cast<int>(firstDisplayedRow_));
        displayedCount_ = 1;
    }
    clearUnvisibleRows();
    const auto [first, last] = visibleRange();
    for (unsigned row = first; row <= last; ++row) appendRowToBack(row);
    firstVisibleRow_ = firstDisplayedRow_;
    allRowsFit_ = static_cast<float>(rowCount_) * rowExtent_ <= listExtent();
}

void CScrollListView::appendRowToBack(unsigned row)
{
    if (row >= rowCount_ || rowExtent_ <= 0 || cellAtRow(static_cast<int>(row))) return;
    CScrollListCell* cell = makeCell(row);
    if (!cell) return;
    placeCell(*cell, row);
    content_->addChild(cell, static_cast<int>(row), static_cast<int>(row));
    if (displayedCount_ == 0) {
        firstDisplayedRow_ = row;
        displayedCount_ = 1;
        return;
    }
    const unsigned last = std::max(firstDisplayedRow_ + displayedCount_ - 1, row);
    firstDisplayedRow_ = std::min(firstDisplayedRow_, row);
    displayedCount_ = last - firstDisplayedRow_ + 1;
}

void CScrollListView::appendRowToFront(unsigned row)
{
    appendRowToBack(row); // a row knows its own place
}

void CScrollListView::clearUnvisibleRows()
{
    if (displayedCount_ == 0) return;
    const auto [first, last] = visibleRange();
    const unsigned shownFirst = firstDisplayedRow_;
    const unsigned shownLast = firstDisplayedRow_ + displayedCount_ - 1;
    for (unsigned row = shownFirst; row <= shownLast; ++row) {
        if (row >= first && row <= last) continue;
        if (CScrollListCell* cell = cellAtRow(static_cast<int>(row)))
            content_->removeChild(cell, true);
    }
    const unsigned keptFirst = std::max(first, shownFirst);
    const unsigned keptLast = std::min(last, shownLast);
    if (keptFirst > keptLast) { // a jump: nothing shown is in sight any more
        firstDisplayedRow_ = first;
        displayedCount_ = 0;
    } else {
        firstDisplayedRow_ = keptFirst;
        displayedCount_ = keptLast - keptFirst + 1;
    }
    firstVisibleRow_ = firstDisplayedRow_;
}

void CScrollListView::calculateBounds()
{
    lowerBound_ = 0;
    const float span =
        rowExtent_ > 0 ? (static_cast<float>(rowCount_) - listExtent() / rowExtent_) * rowExtent_
                       : 0;
    upperBound_ = std::max(0.0f, span);
    if (mode_ == kScrollListModeHorizontal) upperBound_ = -upperBound_;
}

void CScrollListView::refill()
{
    clearUnvisibleRows();
    const auto [first, last] = visibleRange();
    for (unsigned row = first; row <= last; ++row) appendRowToBack(row);
    firstVisibleRow_ = firstDisplayedRow_;
}

void CScrollListView::selectCellAtRow(int row)
{
    if (CScrollListCell* cell = cellAtRow(row)) cell->selected();
    if (row >= 0) selectedRow_ = row;
}

void CScrollListView::unselectCellAtRow(int row)
{
    if (CScrollListCell* cell = cellAtRow(row)) cell->unselected();
    if (row == selectedRow_) selectedRow_ = -1;
}

void CScrollListView::highlight(int row, bool on)
{
    if (CScrollListCell* cell = cellAtRow(row)) {
        if (on)
            cell->selected();
        else
            cell->unselected();
    }
}

void CScrollListView::lock()
{
    setTouchEnabled(false);
    unlocked_ = false;
}

void CScrollListView::unlock()
{
    setTouchEnabled(true);
    unlocked_ = true;
}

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
    if (engine::Ref<engine::Menu> menu = std::move(trackedMenu_)) {
        trackedMenu_.reset();
        menu->onTouchCancelled(touch);
    }
}

bool CScrollListView::handleTouchBegan(engine::Touch* touch)
{
    const bool inside = insideList(touch->getLocation());
    touchedRow_ = rowForTouch(touch);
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
    stopActionImmediately();
    state_ = kScrollListStateTracking;
    highlight(touchedRow_, true);
    touchTracking_ = true;
    return true;
}

kScrollListSlide CScrollListView::getSlideDir(const engine::Vec2& previous,
                                              const engine::Vec2& current)
{
    const float moved = axis(current) - axis(previous);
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
        planMotion(cut, speed_ > 0 ? 2 * cut / speed_ : 0);
        return;
    }
    if (rowExtent_ <= 0) return;
    const float f = std::fabs(end / rowExtent_) - std::floor(std::fabs(end / rowExtent_));
    // Onward to the next row boundary, in whole rows of content.
    const bool deeper = vertical ? sign > 0 : sign < 0;
    float fraction = 0;
    if (slideDirection_ != kScrollListSlideNone) {
        fraction = deeper ? 1 - f : f;
    } else if (f < 0.5f) {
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
    float moved = (speed_ + next) / 2 * step;
    remainingTime_ -= step;
    if (rowExtent_ > 0 && moved > rowExtent_) {
        // Never more than a row a frame: the rest is covered at this pace from here.
        moved = rowExtent_;
        const float rest = std::max(0.0f, distance_ - moved);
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
    const int selected = selectedRow_;
    row = std::min(row, rowCount_ - 1);
    reload();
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
    setAxis(at, std::clamp(axis(kept), low, high));
    position_ = lastPosition_ = at;
    content_->setPosition(at);
    refill();
    for (unsigned shown = firstDisplayedRow_; shown < firstDisplayedRow_ + displayedCount_; ++shown)
        highlight(static_cast<int>(shown), static_cast<int>(shown) == selectedRow_);
}
