#pragma once

#include <vector>

#include "core/tables/objects/ManagerMapObjectState.h"
#include "core/tables/objects/ObjectBundles.h"
#include "core/utils/Singleton.h"
#include "interface/dialogs/CDialogBase.h"
#include "interface/popups/CostedAction.h"
#include "interface/windows/WindowTriple.h"
#include "map/objects/static/CMapObjectStatic.h"
#include "windows/buildings/common/BuildingWindowParts.h"

// Told when the castle's next grade has come within reach or gone out of it.
class WindowCastleModelDelegate
{
public:
    virtual ~WindowCastleModelDelegate() = default;
    virtual void onGradeDependencyUpdated() = 0;
};

// The castle and what its next grade asks of the island besides the cost: so many buildings of a
// kind at a least grade. Only the first such requirement counts; an object id below 1 means none.
class WindowCastleModel : public WindowModel
{
public:
    WindowCastleModelDelegate* getObserver() const { return observer_; }
    void setObserver(WindowCastleModelDelegate* observer) { observer_ = observer; }
    int getObjectID() const { return objectId_; }
    int getObjectGrade() const { return grade_; }
    void setObject(int objectId, int grade)
    {
        objectId_ = objectId;
        grade_ = grade;
    }
    void clearData() { setObject(0, 0); }

    const GradeDependency& getGradeDependency() const { return dependency_; }
    bool hasGradeDependency() const { return dependency_.getObjectID() > 0; }
    bool getCompliedFlag() const { return complied_; }
    // Takes the first requirement of the next grade, or none.
    void setupGradeDependency();
    // Tells the observer when the flag changes.
    void setGradeDependencyComplied(bool complied);

private:
    WindowCastleModelDelegate* observer_ = nullptr;
    int objectId_ = 0;
    int grade_ = 0;
    GradeDependency dependency_;
    bool complied_ = false;
};

class WindowCastleViewDelegate : public IWindowViewDelegate
{
public:
    virtual void onUpgradeItemPressed() = 0;
    virtual void onCloseItemPressed() = 0;
    virtual void onEventClose() = 0;
};

class WindowCastleView : public WindowViewOf<WindowCastleViewDelegate, WindowCastleModel>,
                         public WindowCastleModelDelegate
{
public:
    engine::Label* getCostLabel(int resourceId) const { return costLabels_.label(resourceId); }
    const std::vector<engine::Ref<engine::Label>>& getDependencyLabels() const
    {
        return dependencyLabels_;
    }
    engine::MenuItem* getExecuteButton() const { return executeButton_; }

    void onGradeDependencyUpdated() override;

protected:
    bool build() override;
    void windowWillClose() override { costLabels_.stop(); }

private:
    engine::Node* createUpgradePlate();
    void addDetails(engine::Node& plate, const engine::Rect& area);
    engine::Node* createDependencyNode(float width);

    LiveCostLabels costLabels_{kUpgradeCostColours};
    std::vector<engine::Ref<engine::Label>> dependencyLabels_;
    engine::MenuItem* executeButton_ = nullptr;
};

// Raises the castle when its requirement is met and the cost is there; while the window is open
// it follows every change of the island's buildings, so the requirement turns green the moment
// the last building reaches its grade.
class WindowCastleController
    : public WindowController<WindowCastleViewDelegate, WindowCastleModel, WindowCastleView>,
      public MapObjectsTracker,
      private IDialogBaseDelegate
{
    using Base = WindowController<WindowCastleViewDelegate, WindowCastleModel, WindowCastleView>;

public:
    static WindowCastleController& sharedController()
    {
        return processWide<WindowCastleController>();
    }

    // The castle the next view shows; its requirement is read and evaluated at once.
    void setTargetObject(CMapObjectStatic* castle);
    CMapObjectStatic* getTargetObject() const { return target_.get(); }
    WindowCastleView* view();
    // The missing-resources popup or the unmet-requirement dialog, when one is up.
    bool hasPendingDialog() const { return action_.isBusy() || dependencyDialog_; }
    CDialogBase* getDependencyDialog() const { return dependencyDialog_.get(); }
    const WindowCastleModel& getModel() const { return model(); }

    void onUpgradeItemPressed() override;
    void onCloseItemPressed() override { onEventClose(); }
    void removeAnimationBegan(CWindowView& view) override;
    void removeAnimationEnded(CWindowView& view) override;
    void onObjectStatesChanged() override { updateDependency(); }

private:
    WindowCastleController();
    friend WindowCastleController& processWide<WindowCastleController>();

    void updateDependency();
    void upgrade();
    void dropDependencyDialog();
    void onDialogShown(int) override {}
    void onDialogHidden(int) override { dependencyDialog_.reset(); }

    engine::Ref<CMapObjectStatic> target_;
    engine::Ref<CDialogBase> dependencyDialog_;
    CostedAction action_;
    bool tracking_ = false;
};
