#pragma once

#include <utility>

#include "engine/base/Object.h"
#include "engine/input/Touch.h"
#include "engine/render/LayerColor.h"
#include "engine/ui/Menu.h"

class CScrollListView;

enum ScrollListMode : int {
    kScrollListModeHorizontal = 0, // rows side by side, left to right
    kScrollListModeVertical = 1,   // rows stacked from the top down
};

enum kScrollListState : int {
    kScrollListStateIdle = 0,
    kScrollListStateTracking = 1,  // a finger is down on a row
    kScrollListStateScrolling = 2, // moving to a row asked for by code
};

enum kScrollListSlide : int {
    kScrollListSlideNone = 0,
    kScrollListSlideUp = 1,
    kScrollListSlideDown = 2,
    kScrollListSlideLeft = 3,
    kScrollListSlideRight = 4,
};

// One row of a list: a colour layer the window sizes, usually makes transparent and fills with its
// row's nodes. A selected cell shows the selection colour; a separator line may run along its far
// edge.
class CScrollListCell : public engine::LayerColor
{
public:
    // White, opaque and empty, with touches on.
    static CScrollListCell* node();
    // Empty and without a colour of its own, pressed or not: for a window whose rows are their
    // plates, which a pressed row must not hide behind the selection colour.
    static CScrollListCell* plain();
    bool initWithColorWidthHeight(const engine::Color4B& color, float width, float height);

    void selected();
    void unselected();
    bool isSelected() const { return selected_; }
    int getSeparatorStyle() const { return separatorStyle_; }
    void setSeparatorStyle(int style) { separatorStyle_ = style; }
    // Horizontal cells draw their separator along the right edge, vertical ones along the bottom.
    void setSeparatorMode(ScrollListMode mode) { separatorMode_ = mode; }
    void setSelectedColor(const engine::Color3B& color, uint8_t opacity);

    // The colour and opacity when not selected.
    void setColor(const engine::Color3B& color) override;
    void setOpacity(uint8_t opacity) override;
    void draw(engine::Renderer& renderer, const glm::mat4& transform, uint32_t flags) override;

private:
    bool selected_ = false;
    int separatorStyle_ = 1;
    ScrollListMode separatorMode_ = kScrollListModeVertical;
    engine::Color3B selectedColor_{0, 0, 255};
    uint8_t selectedOpacity_ = 255;
    engine::Color3B normalColor_{255, 255, 255};
    uint8_t normalOpacity_ = 255;
    engine::Color3B separatorColor_{128, 128, 128};
};

// What a list asks of its data source and tells it. The source writes the row count or the cell;
// a click also carries the touch that made it.
struct ScrollListData
{
    unsigned rowCount = 0;
    unsigned row = 0;
    CScrollListCell* cell = nullptr;
    engine::Touch* touch = nullptr;
};

class CScrollListViewDelegate
{
public:
    virtual ~CScrollListViewDelegate() = default;
    virtual void listNumberOfRows(CScrollListView* list, ScrollListData& data) = 0;
    virtual void listCellForRow(CScrollListView* list, ScrollListData& data) = 0;
    virtual void listDidClickCellAtRow(CScrollListView* list, ScrollListData& data)
    {
        (void)list;
        (void)data;
    }
    virtual void listDidScrollToRow(CScrollListView* list, ScrollListData& data)
    {
        (void)list;
        (void)data;
    }
};

// The one scrolling list of the interface: a clipped strip of equally sized rows that a window
// fills through its data source. Only the rows in sight have cells. A drag scrolls it, a throw
// slows down steadily and always comes to rest with a row at the list's edge, the ends give a
// little and spring back, taps reach the buttons inside rows, and the source hears which row was
// tapped and where the list came to rest. Windows lock it while they act and scroll it from code.
class CScrollListView : public engine::LayerColor
{
public:
    static CScrollListView* create(ScrollListMode mode);
    bool initWithMode(ScrollListMode mode);

    ScrollListMode getMode() const { return mode_; }
    float getDecelerationTime() const { return decelerationTime_; }
    void setDecelerationTime(float seconds) { decelerationTime_ = seconds; }
    int getHandlerPriority() const { return handlerPriority_; }
    // The list takes touches two steps ahead of this, so that it sees them before a window's menus.
    void setHandlerPriority(int priority);
    int getSeparatorStyle() const { return separatorStyle_; }
    void setSeparatorStyle(int style) { separatorStyle_ = style; }
    CScrollListViewDelegate* getDelegate() const { return delegate_; }
    void setDelegate(CScrollListViewDelegate* delegate) { delegate_ = delegate; }

    void reload();
    CScrollListCell* cellAtRow(int row) const;
    void selectCellAtRow(int row);
    void unselectCellAtRow(int row);
    void scrollCellsToRow(unsigned row, bool animated);
    void insertCellAtRow(unsigned row, bool animated);
    void deleteCellsAtRow(unsigned row, unsigned count);
    void lock();
    void unlock();

    kScrollListState getState() const { return state_; }
    kScrollListSlide getSlideDirection() const { return slideDirection_; }
    unsigned getRowCount() const { return rowCount_; }
    unsigned getFirstVisibleRow() const { return firstVisibleRow_; }
    unsigned getFirstDisplayedRow() const { return firstDisplayedRow_; }
    unsigned getDisplayedCount() const { return displayedCount_; }
    int getSelectedRow() const { return selectedRow_; }
    bool isUnlocked() const { return unlocked_; }
    bool allRowsFit() const { return allRowsFit_; }
    bool isAutoScrolling() const { return autoScrolling_; }
    float getLowerBound() const { return lowerBound_; }
    float getUpperBound() const { return upperBound_; }
    engine::Layer* getContentLayer() const { return content_; }

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    void visit(engine::Renderer& renderer, const glm::mat4& parentTransform,
               uint32_t parentFlags) override;
    void registerWithTouchDispatcher() override;

    bool onTouchBegan(engine::Touch* touch) override { return handleTouchBegan(touch); }
    void onTouchMoved(engine::Touch* touch) override { handleTouchMoved(touch); }
    void onTouchEnded(engine::Touch* touch) override { handleTouchEnded(touch); }
    void onTouchCancelled(engine::Touch* touch) override { handleTouchCancelled(touch); }
    bool handleTouchBegan(engine::Touch* touch);
    void handleTouchMoved(engine::Touch* touch);
    void handleTouchEnded(engine::Touch* touch);
    void handleTouchCancelled(engine::Touch* touch);

private:
    void displayVisibleRows();
    void appendRowToBack(unsigned row);
    void appendRowToFront(unsigned row);
    void clearUnvisibleRows();
    void calculateBounds();
    // Drops the cells out of sight and builds those that came into it.
    void refill();
    void finishScroll();
    void stopActionImmediately();
    int rowForTouch(engine::Touch* touch) const;
    // The enabled item under the touch in a menu anywhere below the node, depth first.
    engine::MenuItem* getMenuItemTouched(engine::Node* node, engine::Touch* touch) const;
    bool isMenuTouch(engine::Touch* touch, int row) const;
    kScrollListSlide getSlideDir(const engine::Vec2& previous, const engine::Vec2& current);
    void dropTrackedMenu(engine::Touch* touch);
    void highlight(int row, bool on);

    CScrollListCell* makeCell(unsigned row);
    void placeCell(CScrollListCell& cell, unsigned row) const;
    // The rows any part of which lies inside the list.
    std::pair<unsigned, unsigned> visibleRange() const;
    float axis(const engine::Vec2& point) const;
    void setAxis(engine::Vec2& point, float value) const;
    float listExtent() const;
    // How far into the rows a position of the content reaches.
    float offsetOf(float axisPosition) const;
    bool insideList(const engine::Vec2& world) const;

    void planMotion(float distance, float time);
    // Springs back in when the content rests beyond an end; false when it lies within them.
    bool planCorrection();
    // Fixes where a throw comes to rest: at an end, or on a row boundary.
    void planTarget();
    void integrate(float dt);

    ScrollListMode mode_ = kScrollListModeVertical;
    float decelerationTime_ = 1.0f;
    int handlerPriority_ = -175;
    bool allRowsFit_ = false;
    kScrollListState state_ = kScrollListStateIdle;
    kScrollListSlide slideDirection_ = kScrollListSlideNone;
    int separatorStyle_ = 1;
    engine::Ref<engine::Menu> trackedMenu_;
    float remainingTime_ = 0;
    float lowerBound_ = 0, upperBound_ = 0;
    float speed_ = 0, acceleration_ = 0, distance_ = 0;
    float slideAccumulator_ = 0;
    bool targetPlanned_ = false;
    bool autoScrolling_ = false;
    float target_ = 0;
    float rowExtent_ = 0;
    engine::Vec2 position_;
    engine::Vec2 lastPosition_;
    unsigned rowCount_ = 0;
    unsigned displayedCount_ = 0, firstDisplayedRow_ = 0;
    unsigned firstVisibleRow_ = 0;
    CScrollListViewDelegate* delegate_ = nullptr;
    engine::Ref<engine::Layer> content_;
    int selectedRow_ = -1, touchedRow_ = -1;
    bool unlocked_ = true;
    bool touchTracking_ = false;
};
