#pragma once

#include <vector>

#include "core/tables/quests/ManagerQuest.h"
#include "core/utils/ObserverList.h"
#include "core/utils/Singleton.h"
#include "engine/base/Object.h"
#include "engine/ui/MenuItem.h"
#include "interface/dialogs/CDialogPopup.h"
#include "voyages/hints/HintArrow.h"
#include "voyages/hints/HintChain.h"

class CQTask;
class ITouchHandler;

namespace engine {
class Touch;
}

// Shows the player where to act for a quest task: it remembers what is hinted (kind, objects,
// action number, the units still missing), decides where the first arrow goes, walks the voyage
// hint chains step by step with the tutorial's popups, keeps every arrow on screen in one list,
// and, while the focus shadow covers the screen, lets only the registered buttons and objects take
// touches.
class CHintController : public IDialogBaseDelegate
{
public:
    static CHintController& sharedController() { return processWide<CHintController>(); }

    void onDialogShown(int dialogId) override;
    void onDialogHidden(int dialogId) override;
    virtual kQTaskType getQTaskType() const { return taskType_; }
    virtual int getObjectsCount() const { return objectsCount_; }
    virtual int getActionNumber() const { return actionNumber_; }
    virtual bool getTutorialModeFlag() const { return tutorialMode_; }
    const std::vector<int>& getHintedObjectIDs() const { return objectIds_; }

    // Hints a quest task; in tutorial mode the voyage chains show their popups.
    void activateHint(const CQTask* task, bool tutorialMode);
    // Hints what the no-space popup asks for: an object, its grade (below 0: the top grade) and
    // how many are missing. Nothing while a chain or the tutorial holds the hint.
    void activateHint(kQTaskType type, int objectId, int actionNumber, int count);
    // Whether an object's button deserves an arrow for the number asked (a grade or a deal).
    bool needHint(int objectId, int number, bool exact) const;
    void resetHint();

    void addHintObject(HintObject* object);
    void removeHintObject(HintObject* object);
    void removeHintObjects();
    const std::vector<engine::Ref<HintObject>>& getHintObjects() const { return hintObjects_; }

    void addTouchHandler(ITouchHandler* handler);
    void removeTouchHandler(ITouchHandler* handler);
    void addTouchHandler(engine::MenuItem* item);
    void removeTouchHandler(engine::MenuItem* item);
    size_t touchTargetsCount() const { return handlers_.size() + items_.size(); }
    const std::vector<engine::Ref<engine::MenuItem>>& getTouchTargetItems() const { return items_; }
    // Whether a focus shadow still lets touches through to the item. A step that ends lets its
    // targets go; a window that registered one while it was built asks before it shows the
    // shadow, which would otherwise swallow every touch.
    bool isTouchTarget(const engine::MenuItem* item) const;

    void addObserver(IHintChainObserver* observer) { observers_.add(observer); }
    void removeObserver(IHintChainObserver* observer) { observers_.remove(observer); }

    static kHintType getCurrentHintType();
    const CHintChainStep& getCurrentHintStep() const;
    const std::vector<CHintChainStep>& getChain() const { return chain_; }

    // Each acts only when the type is the current step's; advance answers the new step's type.
    kHintType advanceHintChain(kHintType type);
    void endHintChainStep(kHintType type);
    void jumpForwardToHintStep(kHintType from, kHintType to);
    void completeActiveHintChain();
    void attachPopupDialog(CDialogPopup* popup, kHintMode mode);
    CDialogPopup* getAttachedPopup() const { return popup_.get(); }

    // The focus shadow's touches: true lets the touch reach a registered target.
    bool processTouchBegan(engine::Touch* touch);
    void processTouchMoved(engine::Touch* touch);
    void processTouchEnded(engine::Touch* touch);

private:
    CHintController() = default;
    friend CHintController& processWide<CHintController>();

    void generateHintChain(kQTaskType type);
    void showDialog();
    bool chainRunning() const { return currentStep_ < chain_.size(); }
    void tellAdvanced();
    // Arrows on map objects, or a build hint from the shop when too few stand on the island.
    void hintMapObjects(bool fromTask);
    // The hinted object that the shop sells, now hinted as a build; 0 when the shop sells none.
    int turnIntoBuildHint();
    void hintLockedAreas();

    kQTaskType taskType_ = kQTaskTypeNone;
    int objectsCount_ = 0;
    int actionNumber_ = 0;
    bool tutorialMode_ = false;
    std::vector<ITouchHandler*> handlers_;
    std::vector<engine::Ref<engine::MenuItem>> items_;
    std::vector<int> objectIds_;
    std::vector<engine::Ref<HintObject>> hintObjects_;
    std::vector<CHintChainStep> chain_;
    size_t currentStep_ = 0;
    engine::Ref<CDialogPopup> popup_;
    ObserverList<IHintChainObserver> observers_;
};
