#pragma once

#include "core/tables/objects/ObjectTypes.h"
#include "core/utils/Singleton.h"
#include "interface/popups/CostedAction.h"
#include "interface/windows/WindowTriple.h"
#include "map/objects/static/CMapObjectStatic.h"

// The one action a special object offers: clearing a big tree or stone, exploring an anomaly (a
// deal), repairing or raising the trade guild or the new-year tree (a grade).
class WindowObjectActionModelDelegate
{
public:
    virtual ~WindowObjectActionModelDelegate() = default;
};

class WindowObjectActionModel : public WindowModel
{
public:
    WindowObjectActionModelDelegate* getObserver() const { return observer_; }
    void setObserver(WindowObjectActionModelDelegate* observer) { observer_ = observer; }
    kObjectActionType getActionType() const { return type_; }
    void setActionType(kObjectActionType type) { type_ = type; }
    int getActionLevel() const { return level_; }
    void setActionLevel(int level) { level_ = level; }
    int getObjectID() const { return objectId_; }
    void setObjectID(int objectId) { objectId_ = objectId; }
    void clearData()
    {
        type_ = static_cast<kObjectActionType>(0);
        level_ = 0;
        objectId_ = 0;
    }

private:
    WindowObjectActionModelDelegate* observer_ = nullptr;
    kObjectActionType type_ = static_cast<kObjectActionType>(0);
    int level_ = 0;
    int objectId_ = 0;
};

class WindowObjectActionViewDelegate : public IWindowViewDelegate
{
public:
    virtual void onCloseButtonPressed() = 0;
    virtual void onActionButtonPressed() = 0;
    virtual void onEventClose() = 0;
};

class WindowObjectActionView
    : public WindowViewOf<WindowObjectActionViewDelegate, WindowObjectActionModel>,
      public WindowObjectActionModelDelegate
{
public:
    WindowObjectActionView();

    engine::MenuItem* getActionButton() const { return actionButton_; }
    // The cover over a plate locked by the player's level; a tap on it points at what is lacking.
    engine::MenuItem* getLockItem() const { return lockItem_; }
    const std::string& getCaption() const { return caption_; }
    const std::string& getPictureName() const { return pictureName_; }

protected:
    bool build() override;
    void removeAnimationEnded() override;

private:
    engine::Node* createPlate(const engine::Size& size);
    // Covers the plate when the player's level is below the object's; answers whether it did.
    bool addLevelLock(engine::Node& plate, const engine::Rect& area);
    void addPicture(engine::Node& paper, bool locked);
    void addCosts(engine::Node& plate, engine::Rect area, bool locked);
    void addActionItem(engine::Node& plate, float width, float x);
    std::string captionForAction() const;

    void actionButtonClick();
    void onXPLockItemPressed();
    void onGoodLockItemPressed();

    int xpLevel_ = 0;
    int goodLevel_ = 0;
    engine::MenuItem* actionButton_ = nullptr;
    engine::MenuItem* lockItem_ = nullptr;
    std::string caption_;
    std::string pictureName_;
};

// Runs the object's action through the costed action and starts it on the object.
class WindowObjectActionController
    : public WindowController<WindowObjectActionViewDelegate, WindowObjectActionModel,
                              WindowObjectActionView>
{
    using Base = WindowController<WindowObjectActionViewDelegate, WindowObjectActionModel,
                                  WindowObjectActionView>;

public:
    static WindowObjectActionController& sharedController()
    {
        return processWide<WindowObjectActionController>();
    }

    // What the next view shows. While a view is built (waiting or open) these change nothing, so
    // a second tap before the window shows cannot make it charge for another object.
    void setTargetObject(CMapObjectStatic* object);
    void setActionType(kObjectActionType type);
    void setActionLevel(int level);
    CMapObjectStatic* getTargetObject() const { return target_.get(); }
    WindowObjectActionView* view();
    const WindowObjectActionModel& getModel() const { return model(); }
    bool hasPendingPopup() const { return action_.isBusy(); }

    void onCloseButtonPressed() override { onEventClose(); }
    void onActionButtonPressed() override;
    void removeAnimationBegan(CWindowView& view) override;
    void removeAnimationEnded(CWindowView& view) override;

private:
    WindowObjectActionController();
    friend WindowObjectActionController& processWide<WindowObjectActionController>();

    void startAction();

    engine::Ref<CMapObjectStatic> target_;
    CostedAction action_;
};
