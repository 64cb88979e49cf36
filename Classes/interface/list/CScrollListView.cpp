/*
 * Draws a one-axis scrolling list that keeps cells just for the rows in view, and the row cells
 * themselves. Loading starts in onEnter or reload: the delegate gives a row count, the first cell
 * built sets the row extent, and the visible range is then filled and the scroll bounds computed.
 * Cells are children of one content layer tagged with their row number, so a row's cell is looked
 * up by tag. Scrolling means moving that layer; refill then drops the rows that left the view
 * before building those that entered. The displayed range, its first row and count, is shared by
 * these steps and must stay in line with the layer's children.
 */
#include "interface/list/CScrollListView.h"

#include <algorithm>
#include <cmath>

#include "engine/render/GLProgramCache.h"
#include "engine/render/Renderer.h"

// --- cells

CScrollListCell* CScrollListCell::node()
{
    // The new cell is released if init fails and autoreleased otherwise, so a caller that wants to
    // keep it must retain it or add it to a parent.
    CScrollListCell* cell = new CScrollListCell();
    if (!cell->initWithColorWidthHeight({255, 255, 255, 255}, 0, 0)) {
        cell->release();
        return nullptr;
    }
    cell->autorelease();
    return cell;
}

CScrollListCell* CScrollListCell::plain()
{
    CScrollListCell* cell = node();
    if (!cell) return nullptr;
    // Both opacities go to zero, so neither selected() nor unselected() can make the fill show.
    cell->setOpacity(0);
    cell->setSelectedColor({255, 255, 255}, 0);
    return cell;
}

bool CScrollListCell::initWithColorWidthHeight(const engine::Color4B& color, float width,
                                               float height)
{
    if (!LayerColor::initWithColor(color, width, height)) return false;
    // The colours are kept here because selected() overwrites the ones held by the layer, and
    // unselected() needs them to restore the look.
    normalColor_ = {color.r, color.g, color.b};
    normalOpacity_ = color.a;
    setTouchEnabled(true);
    return true;
}

void CScrollListCell::setColor(const engine::Color3B& color)
{
    normalColor_ = color;
    // While the cell is selected the new colour is just remembered; it appears on unselected().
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
    // Runs selected() again so that a cell already lit takes the new colour at once.
    if (selected_) selected();
}

void CScrollListCell::selected()
{
    selected_ = true;
    // Calls the base setters directly: the overrides in this class would store the selection
    // colour as the normal one.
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
    // Style 1 is the one value that draws a line; makeCell passes 0 for the last row.
    if (separatorStyle_ != 1) return;
    const engine::Size size = getContentSize();
    const bool horizontal = separatorMode_ == kScrollListModeHorizontal;
    const engine::Rect line = horizontal ? engine::Rect(size.width - 1, 0, 1, size.height)
                                         : engine::Rect(0, 0, size.width, 1);
    // The line takes the cell's displayed opacity, so it fades together with the cell.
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
    // Mode, swallowing and priority are set before the base class registers. With the default
    // handler priority of -175 the list registers at -177.
    setTouchMode(engine::TouchMode::kOneByOne);
    setSwallowsTouches(true);
    setTouchPriority(handlerPriority_ - 2);
    LayerColor::registerWithTouchDispatcher();
}

void CScrollListView::onEnter()
{
    LayerColor::onEnter();
    scheduleUpdate();
    // Rows load here when the list has none yet. A list that re-enters the scene with rows keeps
    // its cells and its scroll position.
    if (rowCount_ == 0) {
        content_->setPosition(0, 0);
        content_->setContentSize(getContentSize());
        if (delegate_) {
            ScrollListData data;
            delegate_->listNumberOfRows(this, data);
            rowCount_ = data.rowCount;
        }
        if (rowCount_ > 0) {
            // Must come before calculateBounds, which needs the row extent measured in here.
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
    // Both corners are truncated and the size is taken from their difference, so the clip edges
    // fall on whole units: corners at 10.6 and 110.4 give x 10 and width 100.
    const float x = std::trunc(origin.x), y = std::trunc(origin.y);
    renderer.pushScissor(engine::Rect(x, y, std::trunc(corner.x) - x, std::trunc(corner.y) - y));
    LayerColor::visit(renderer, parentTransform, parentFlags);
    // Each push needs this pop; the early return for a hidden list comes before the push.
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
    // Later rows come into view when a vertical content layer moves up (positive y) or a
    // horizontal one moves left (negative x). Flipping the sign lets the range code work with one
    // growing offset: x = -120 becomes 120.
    return mode_ == kScrollListModeVertical ? axisPosition : -axisPosition;
}

CScrollListCell* CScrollListView::cellAtRow(int row) const
{
    // Negative numbers mean "no row" here, as in selectedRow_ = -1. Null also comes back for a row
    // that is out of view and has no cell.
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
    // The cell keeps its own size along the scroll axis and is stretched to the list across it.
    cell->setContentSize(mode_ == kScrollListModeHorizontal ? engine::Size(own.width, list.height)
                                                            : engine::Size(list.width, own.height));
    cell->setSeparatorMode(mode_);
    cell->setSeparatorStyle(row + 1 == rowCount_ ? 0 : separatorStyle_);
    // Cells are destroyed when they scroll out, so the selected look is put back each time the row
    // is built.
    if (static_cast<int>(row) == selectedRow_) cell->selected();
    return cell;
}

// Rows lie end to end from the content's start edge: down from its top in a vertical list, right
// from its left edge in a horizontal one.
void CScrollListView::placeCell(CScrollListCell& cell, unsigned row) const
{
    // In a vertical list of height 200 with rows of 50, row 1 sits at y = 200 - 50 - 50 = 100, and
    // row 5 at -100, below the view until the content moves up.
    const float at = static_cast<float>(row) * rowExtent_;
    if (mode_ == kScrollListModeHorizontal)
        cell.setPosition(at, 0);
    else
        cell.setPosition(0, getContentSize().height - at - rowExtent_);
}

std::pair<unsigned, unsigned> CScrollListView::visibleRange() const
{
    // {0, 0} also reads as "row 0", so callers rely on appendRowToBack refusing rows when the
    // count or extent is zero.
    if (rowCount_ == 0 || rowExtent_ <= 0) return {0, 0};
    // Rounding keeps a sliver from counting as a visible row: with rows of 50, an offset of 99.6
    // becomes 100 and starts at row 2, not 1.
    const float s = std::round(offsetOf(axis(content_->getPosition())));
    const float last = static_cast<float>(rowCount_ - 1);
    const float first = std::clamp(std::floor(s / rowExtent_), 0.0f, last);
    // The minus one leaves out a row that merely touches the far edge. With rows of 50 and a list
    // of 200, offset 0 gives rows 0 to 3, and offset 75 gives 1 to 5.
    const float end = std::clamp(std::ceil((s + listExtent()) / rowExtent_) - 1, first, last);
    return {static_cast<unsigned>(first), static_cast<unsigned>(end)};
}

// --- rows

void CScrollListView::reload()
{
    autoScrolling_ = false;
    remainingTime_ = 0;
    // The old cells must go before the range is reset below, since that range is what finds them.
    // selectedRow_ is not reset, so the same row number is lit again after the reload.
    for (unsigned row = firstDisplayedRow_; row < firstDisplayedRow_ + displayedCount_; ++row)
        if (CScrollListCell* cell = cellAtRow(static_cast<int>(row)))
            content_->removeChild(cell, true);
    content_->setPosition(0, 0);
    content_->setContentSize(getContentSize());
    position_ = lastPosition_ = content_->getPosition();
    rowCount_ = displayedCount_ = firstDisplayedRow_ = firstVisibleRow_ = 0;
    // A zero extent makes displayVisibleRows measure a cell afresh.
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
        // Without a cell from the delegate the extent stays zero and nothing is shown.
        if (!cell) return;
        // Measured before placeCell, which uses the extent to find the position.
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
    // A row that already has a cell is skipped, so callers can pass the whole visible range each
    // time.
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
    // Widens the range at either end, reading the old last row before the first one changes.
    // Showing 3 to 6 and adding 2 gives first 2 and count 6 - 2 + 1 = 5.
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
        // The range can include a row for which the delegate gave no cell, hence the check.
        if (CScrollListCell* cell = cellAtRow(static_cast<int>(row)))
            content_->removeChild(cell, true);
    }
    // Keeps the overlap of shown and visible rows: with 2 to 6 shown and 4 to 8 visible, 4 to 6
    // remain and the count is 3.
    const unsigned keptFirst = std::max(first, shownFirst);
    const unsigned keptLast = std::min(last, shownLast);
    if (keptFirst > keptLast) { // a jump: nothing shown is in sight any more
        firstDisplayedRow_ = first;
        // A zero count makes the next appended row start a new range; otherwise a jump from rows
        // 0-3 to 20-23 would count all the rows between as displayed.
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
    // Ten rows of 50 in a list of 200 can scroll by (10 - 4) * 50 = 300; rows that all fit give 0.
    // In a horizontal list the bound becomes -300, so "upper" is then numerically below "lower".
    upperBound_ = std::max(0.0f, span);
    if (mode_ == kScrollListModeHorizontal) upperBound_ = -upperBound_;
}

void CScrollListView::refill()
{
    // Clearing first keeps the displayed range contiguous when the appended rows extend it.
    clearUnvisibleRows();
    const auto [first, last] = visibleRange();
    for (unsigned row = first; row <= last; ++row) appendRowToBack(row);
    firstVisibleRow_ = firstDisplayedRow_;
}

void CScrollListView::selectCellAtRow(int row)
{
    if (CScrollListCell* cell = cellAtRow(row)) cell->selected();
    // The row is remembered even when it has no cell now; makeCell lights it once it scrolls into
    // view.
    if (row >= 0) selectedRow_ = row;
}

void CScrollListView::unselectCellAtRow(int row)
{
    if (CScrollListCell* cell = cellAtRow(row)) cell->unselected();
    // Unselecting some other row leaves the remembered selection as it is.
    if (row == selectedRow_) selectedRow_ = -1;
}

void CScrollListView::highlight(int row, bool on)
{
    // Changes just the look of a live cell and not selectedRow_, so the highlight is gone once the
    // cell is rebuilt.
    if (CScrollListCell* cell = cellAtRow(row)) {
        if (on)
            cell->selected();
        else
            cell->unselected();
    }
}

void CScrollListView::lock()
{
    // This turns off touch input alone; the scheduled update is not stopped here.
    setTouchEnabled(false);
    unlocked_ = false;
}

void CScrollListView::unlock()
{
    setTouchEnabled(true);
    unlocked_ = true;
}
