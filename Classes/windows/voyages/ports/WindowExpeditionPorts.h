#pragma once

#include <vector>

#include "core/utils/Singleton.h"
#include "interface/list/CScrollListView.h"
#include "interface/windows/WindowTriple.h"

class CWorldMapPort;

namespace engine {
class Label;
}

// The ports of the chart that a voyage can go to now, as the two port windows show them.
class PortListModel : public WindowModel
{
public:
    const std::vector<const CWorldMapPort*>& getPorts() const { return ports_; }
    // Every port on the chart without a voyage; locked ones only when asked.
    void collectFreePorts(bool withLocked);
    const CWorldMapPort* portAt(unsigned row) const;
    // The row of the port, -1 when it is not listed.
    int rowOf(int portId) const;

private:
    std::vector<const CWorldMapPort*> ports_; // the world map's
};

class WindowExpeditionListModel : public PortListModel
{};

class WindowExpeditionSliderModel : public PortListModel
{
public:
    int getTargetPortID() const { return targetPortId_; }
    void setTargetPortID(int id) { targetPortId_ = id; }

private:
    int targetPortId_ = 0;
};

class WindowExpeditionListViewDelegate : public IWindowViewDelegate
{
public:
    virtual void onEventPortSelected(int portId) = 0;
    virtual void onEventClose() = 0;
};
using WindowExpeditionSliderViewDelegate = WindowExpeditionListViewDelegate;

// A column of port plates on dark red cloth; tapping an open port prepares a voyage there.
class WindowExpeditionListView
    : public WindowViewOf<WindowExpeditionListViewDelegate, WindowExpeditionListModel>,
      public CScrollListViewDelegate
{
public:
    static constexpr float kWidth = 340;

    unsigned getNumberOfRows() const { return rows_; }
    CScrollListView* getList() const { return list_.get(); }

    void listNumberOfRows(CScrollListView* list, ScrollListData& data) override;
    void listCellForRow(CScrollListView* list, ScrollListData& data) override;
    void listDidClickCellAtRow(CScrollListView* list, ScrollListData& data) override;
    void listDidScrollToRow(CScrollListView* list, ScrollListData& data) override;

protected:
    bool build() override;
    void openAnimationEnded() override;

private:
    unsigned rows_ = 0;
    engine::Size rowSize_;
    engine::Ref<CScrollListView> list_;
};

// One port plate at a time in a strip that slides, or steps with the arrows, through the free
// ports; the chart highlights the port in view and the button prepares a voyage to it.
class WindowExpeditionSliderView
    : public WindowViewOf<WindowExpeditionSliderViewDelegate, WindowExpeditionSliderModel>,
      public CScrollListViewDelegate
{
public:
    static constexpr float kWidth = 340;

    int getSelectedPortID() const { return selectedPortId_; }
    unsigned getNumberOfRows() const { return rows_; }
    CScrollListView* getList() const { return list_.get(); }
    engine::MenuItem* getOpenButton() const { return openButton_; }
    engine::Label* getHeaderLabel() const { return header_.get(); }
    // The arrow items: the left one moves on to the next port, the right one back.
    engine::MenuItem* getLeftItem() const { return leftItem_; }
    engine::MenuItem* getRightItem() const { return rightItem_; }
    void onLeftScrollItemPressed();
    void onRightScrollItemPressed();

    void listNumberOfRows(CScrollListView* list, ScrollListData& data) override;
    void listCellForRow(CScrollListView* list, ScrollListData& data) override;
    void listDidClickCellAtRow(CScrollListView* list, ScrollListData& data) override;
    void listDidScrollToRow(CScrollListView* list, ScrollListData& data) override;

protected:
    ~WindowExpeditionSliderView() override;
    bool build() override;
    void openAnimationEnded() override;
    void windowWillClose() override;

private:
    void createButtons(engine::Node& body);
    void openExpedition();
    void select(int portId);
    void step(int rows);

    unsigned rows_ = 0;
    int selectedPortId_ = 0;
    bool hintTarget_ = false;
    engine::Ref<engine::Label> header_;
    engine::Ref<CScrollListView> list_;
    engine::MenuItem* openButton_ = nullptr;
    engine::MenuItem* leftItem_ = nullptr;
    engine::MenuItem* rightItem_ = nullptr;
};

// Lists the free ports while the port refresh is paused, so the list stays as it was built.
class WindowExpeditionListController
    : public WindowController<WindowExpeditionListViewDelegate, WindowExpeditionListModel,
                              WindowExpeditionListView>
{
    using Base = WindowController<WindowExpeditionListViewDelegate, WindowExpeditionListModel,
                                  WindowExpeditionListView>;

public:
    static WindowExpeditionListController& sharedController()
    {
        return processWide<WindowExpeditionListController>();
    }

    WindowExpeditionListView* view();
    const WindowExpeditionListModel& getModel() const { return model(); }

    // The voyage window for the port comes next; the refresh stays paused through it.
    void onEventPortSelected(int portId) override;
    void removeAnimationEnded(CWindowView& view) override;

private:
    WindowExpeditionListController() : Base({false}) {}
    friend WindowExpeditionListController& processWide<WindowExpeditionListController>();

    bool portSelected_ = false;
};

class WindowExpeditionSliderController
    : public WindowController<WindowExpeditionSliderViewDelegate, WindowExpeditionSliderModel,
                              WindowExpeditionSliderView>
{
    using Base = WindowController<WindowExpeditionSliderViewDelegate, WindowExpeditionSliderModel,
                                  WindowExpeditionSliderView>;

public:
    static WindowExpeditionSliderController& sharedController()
    {
        return processWide<WindowExpeditionSliderController>();
    }

    // The strip of free, open ports, turned to the tapped one.
    WindowExpeditionSliderView* view(int portId);
    const WindowExpeditionSliderModel& getModel() const { return model(); }

    void onEventPortSelected(int portId) override;
    void removeAnimationEnded(CWindowView& view) override;

private:
    WindowExpeditionSliderController() : Base({false}) {}
    friend WindowExpeditionSliderController& processWide<WindowExpeditionSliderController>();

    bool portSelected_ = false;
};
