#pragma once

#include "core/utils/Singleton.h"
#include "interface/popups/CostedAction.h"
#include "interface/windows/WindowTriple.h"
#include "map/objects/static/CMapObjectStatic.h"

// The island's port starts broken. Tapping it then offers its repair, the port's first grade,
// with what it costs and how long it takes.
class WindowPortRepairModelDelegate
{
public:
    virtual ~WindowPortRepairModelDelegate() = default;
};

class WindowPortRepairModel : public WindowModel
{
public:
    WindowPortRepairModelDelegate* getObserver() const { return observer_; }
    void setObserver(WindowPortRepairModelDelegate* observer) { observer_ = observer; }
    int getObjectID() const { return objectId_; }
    void setObjectID(int objectId) { objectId_ = objectId; }
    void clearData() { objectId_ = 0; }

private:
    WindowPortRepairModelDelegate* observer_ = nullptr;
    int objectId_ = 0;
};

class WindowPortRepairViewDelegate : public IWindowViewDelegate
{
public:
    virtual void onCloseItemPressed() = 0;
    virtual void onRepairItemPressed() = 0;
    virtual void onEventClose() = 0;
};

class WindowPortRepairView
    : public WindowViewOf<WindowPortRepairViewDelegate, WindowPortRepairModel>,
      public WindowPortRepairModelDelegate
{
public:
    engine::MenuItem* getRepairButton() const { return repairButton_; }

protected:
    bool build() override;

private:
    void repairItemPressed();

    engine::MenuItem* repairButton_ = nullptr;
};

// Repairs the port: the costed action of its first grade, then the port's upgrade, which takes
// the cost and starts the timed repair.
class WindowPortRepairController
    : public WindowController<WindowPortRepairViewDelegate, WindowPortRepairModel,
                              WindowPortRepairView>
{
    using Base =
        WindowController<WindowPortRepairViewDelegate, WindowPortRepairModel, WindowPortRepairView>;

public:
    static WindowPortRepairController& sharedController()
    {
        return processWide<WindowPortRepairController>();
    }

    // The port the next view shows. While a view is built (waiting or open) the request changes
    // nothing, so the window never charges for another port than it shows.
    void setTargetObject(CMapObjectStatic* port);
    CMapObjectStatic* getTargetObject() const { return target_.get(); }
    WindowPortRepairView* view();
    const WindowPortRepairModel& getModel() const { return model(); }
    bool hasPendingPopup() const { return action_.isBusy(); }

    void onCloseItemPressed() override { onEventClose(); }
    void onRepairItemPressed() override;
    void removeAnimationBegan(CWindowView& view) override;
    void removeAnimationEnded(CWindowView& view) override;

private:
    WindowPortRepairController();
    friend WindowPortRepairController& processWide<WindowPortRepairController>();

    void startAction();

    engine::Ref<CMapObjectStatic> target_;
    CostedAction action_;
};
