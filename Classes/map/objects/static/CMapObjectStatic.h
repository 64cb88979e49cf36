#pragma once

#include <string>
#include <vector>

#include "core/data/ResBundle.h"
#include "core/tables/objects/ManagerMapObjectState.h"
#include "core/tables/objects/ObjectTypes.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/sprite/Animation.h"
#include "engine/sprite/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "interface/popups/CPopupClearRegion.h"
#include "interface/widgets/ProgressWidgets.h"
#include "map/animation/CAnimationManager.h"
#include "map/grid/CCGrid.h"
#include "map/icons/FloatingIcon.h"
#include "map/objects/base/CMapObject.h"
#include "map/objects/live/CMapObjectLive.h"
#include "map/objects/static/MapObjectTimer.h"
#include "map/state/MapStateController.h"
#include "voyages/hints/HintArrow.h"
#include "voyages/tutorial/TutorialController.h"

class ObjectInfo;
class ResPackNode;

// The node tags of a static object: its edit mode or look.
enum kMapObjectTag {
    kMapObjectTagBuild = 3,
    kMapObjectTagNormal = 4,
    kMapObjectTagMove = 5,
    kMapObjectTagSale = 6,
    kMapObjectTagStorage = 7,
    kMapObjectTagHighlighted = 8,
};

enum kObjectActiveAction {
    kObjectActiveActionNone = 0,
    kObjectActiveActionGrade = 1,
    kObjectActiveActionDeal = 2,
};

// During the first construction the picture shows the building site, then the half-built house.
enum kBuildStage {
    kBuildStageStart = 0,
    kBuildStageHalf = 1,
    kBuildStageDone = 2,
};

// Everything that stands on the island's grid, from the castle to a stump. An object knows its
// design (copied from its kind's record), what it saves, and the two timed actions every object can
// run: building or upgrading one grade, and running one deal. An action advances on the game clock
// once its workers have arrived and ends in a drop of resources, which the object credits or keeps
// waiting when the storage is full. The same object takes part in the edit modes (placing, moving,
// storing, selling), draws its own picture per grade and build stage, and decides pixel by pixel
// whether a tap hits it. The kinds override the virtual hooks.
class CMapObjectStatic : public CMapObject,
                         public MapObjectStateProtocol,
                         public HintArrowObserver,
                         public CCMapObjectLiveDelegate,
                         public IAnimationManagerDelegate,
                         public CollectProgressBarDelegate,
                         public IPopupClearRegionDelegate
{
public:
    // The one way to make a static object: the class of the design id's kind, initialised from
    // its record, not yet placed, loaded or saved. Null for an unknown id or a kind that does not
    // stand on the island.
    static CMapObjectStatic* create(int objectId);
    // Makes a T and initialises it from the record; null when that fails.
    template <class T>
    static T* createWithObjectInfo(const ObjectInfo* info);

    virtual bool initWithObjectInfo(const ObjectInfo* info);

    // --- presentation
    virtual engine::Sprite* getSprite() const { return sprite_.get(); }
    virtual void setSprite(engine::Sprite* sprite) { sprite_ = sprite; }
    virtual engine::Sprite* getAnimationSprite() const { return animationSprite_.get(); }
    virtual void setAnimationSprite(engine::Sprite* sprite) { animationSprite_ = sprite; }
    virtual engine::Node* getCollectBar() const { return collectBar_.get(); }
    virtual void setCollectBar(engine::Node* bar) { collectBar_ = bar; }
    virtual engine::Vec2 getMiddlePoint() const { return middlePoint_; }
    virtual engine::Vec2 getPreviousPoint() const { return previousPoint_; }
    virtual void setPreviousPoint(const engine::Vec2& point) { previousPoint_ = point; }

    // --- design
    int getObjectID() const override { return objectID_; }
    virtual kObjectType getBuildType() const { return buildType_; }
    virtual float getDealAnimationDelay() const { return dealAnimationDelay_; }
    virtual const std::string& getAdminName() const { return adminName_; }
    virtual engine::Size getTileRectangleSize() const { return tileRectangleSize_; }
    virtual engine::Vec2 getAnimationAnchor() const { return animationAnchor_; }
    virtual int getAnimFramesCount() const { return animFramesCount_; }
    virtual int getAditionalParameter() const { return aditionalParameter_; }
    virtual bool getIsMovable() const { return isMovable_; }
    virtual bool getIsRemovable() const { return isRemovable_; }
    virtual int getMaxGrade() const { return maxGrade_; }

    // --- saved state
    int getObjectUniqueID() const override { return objectUniqueID_; }
    int getObjectGridX() const override { return objectGridX_; }
    int getObjectGridY() const override { return objectGridY_; }
    int getObjectGrade() const override { return objectGrade_; }
    int getObjectActiveDeal() const override { return objectActiveDeal_; }
    int getObjectActionStartTime() const override { return objectActionStartTime_; }
    int getObjectInStorageFlag() const override { return objectInStorageFlag_; }
    int getGoodGenerated() const override { return goodGenerated_; }
    const ResBundle& getDealRevenue() const override { return dealRevenue_; }
    void setDealRevenue(const ResBundle& revenue) override { dealRevenue_ = revenue; }
    void setObjectUniqueID(int id) override { objectUniqueID_ = id; }
    void setObjectGridX(int x) override { objectGridX_ = x; }
    void setObjectGridY(int y) override { objectGridY_ = y; }
    void setObjectGrade(int grade) override { objectGrade_ = grade; }
    void setObjectActiveDeal(int deal) override { objectActiveDeal_ = deal; }
    void setObjectInStorageFlag(int flag) override { objectInStorageFlag_ = flag; }
    void setGoodGenerated(int amount) override { goodGenerated_ = amount; }
    void setObjectActionStartTime(int time) override { objectActionStartTime_ = time; }

    // --- the running action
    virtual float getActionDuration() const { return actionDuration_; }
    virtual void setActionDuration(float seconds) { actionDuration_ = seconds; }
    virtual double getActionProgressTime() const { return actionProgressTime_; }
    virtual void setActionProgressTime(double seconds) { actionProgressTime_ = seconds; }
    // Seconds the running action still needs, never below 0.
    double getActionTimeLeft() const;
    virtual kObjectActiveAction getActiveActionType() const { return activeActionType_; }
    virtual void setActiveActionType(kObjectActiveAction type) { activeActionType_ = type; }
    virtual int getSpeedUpParam() const { return speedUpParam_; }
    virtual void setSpeedUpParam(int factor) { speedUpParam_ = factor; }
    virtual kBuildStage getBuildStage() const { return buildStage_; }
    virtual void setBuildStage(kBuildStage stage) { buildStage_ = stage; }
    virtual bool getIsUnderAction() const { return isUnderAction_; }
    virtual void setIsUnderAction(bool under) { isUnderAction_ = under; }
    virtual int getNumPersonsRequired() const { return numPersonsRequired_; }
    virtual kMapObjectState getCurrentState() const { return currentState_; }

    // --- life on the map
    // Taken out of storage: the good it made counts again.
    virtual void onObjectRestored();
    // Gone from the map: the good it made is taken back.
    virtual void onObjectRemoved();
    virtual void onObjectCreated();
    virtual void onObjectLoaded();
    bool loadObject(const MapObjectState& state);
    void saveObject();
    void removeFromSave();

    // --- kind hooks (the base does nothing unless said)
    void onEndHintArrowAnimation(HintArrow* arrow) override;
    virtual void startIdleStateAnimation() {}
    virtual void stopIdleStateAnimation() {}
    void onDidUnloadAnimation(const std::string&) override {}
    void onDidLoadAnimation(const std::string& name) override;
    void onErrorLoadAnimation(const std::string&) override {}
    virtual bool canEnterState(kMapObjectState state) const;
    virtual int getObjectProductionType() const { return 0; }
    virtual engine::Vec2 getObjectCenter() const;
    virtual engine::Rect getObjectRect() const;
    // True when the object's rectangle and the given one overlap or touch.
    virtual bool isInRect(const engine::Rect& rect) const;
    virtual bool canBeLocked() const { return false; }
    virtual void onObjectLocked() {}
    virtual void onObjectUnlocked() {}
    virtual bool canBeHidden() const { return false; }
    virtual void startDeal(int deal);
    virtual void startUpgrade();
    virtual void attachSettler(CMapObjectLive* settler);
    virtual void detachSettler(CMapObjectLive* settler);
    // What a tap on the object does; the base only takes the hint arrow away.
    virtual bool handleInteraction();
    virtual void startAction(kObjectActiveAction type, int number);
    virtual void restoreAction(kObjectActiveAction type, int number, int elapsed);
    virtual void onGradeActionAccelerated();
    virtual void onDealActionAccelerated();
    virtual void onActionFinished();
    virtual void onDealBegan() {}
    virtual void onDealFinished(int deal);
    virtual void onUpgradeBegan() {}
    virtual void onUpgradeFinished();
    virtual void onWorkerEmployed(CMapObjectLive* settler);
    virtual void onWorkerArrived(CMapObjectLive* settler);
    // Where workers go, as a local-grid point.
    virtual engine::Vec2 getApproachPoint() const { return {}; }
    // The approach point in map coordinates.
    engine::Vec2 getApproachMapPoint() const;
    // True when the waiting drop cannot be taken because nothing of it would fit.
    virtual bool collect();
    void runWithPathActionBegan(CMapObjectLive* object) override;
    void runWithPathActionEnded(CMapObjectLive* object) override;
    virtual std::string getImageFileName() const;
    virtual void removeFloatingIcon();
    virtual void addFloatingIcon(int type, int value, bool withTimer);
    FloatingIcon* getFloatingIcon() const { return floatingIcon_.get(); }
    virtual void addCollectBar(int resourceId);
    virtual void removeCollectBar();
    // The base handling of a full collect bar: countCollect, then the bar goes.
    void collectProgressIsFinished() override;
    // What a collect changes, done as its bar starts, so that the player's one action reaches the
    // save as one write and a crash during the bar neither loses it nor credits it twice; the
    // bar and the flights that follow only show it. Kinds that collect this way override it and
    // show the rest when the bar is full.
    virtual void creditCollect() {}
    // Part of every collect: the workers go and the quests hear of it.
    void countCollect();
    virtual void addSpeedUpWindow();
    virtual void showDealRevenue() {}
    virtual bool needEllipse() const { return true; }
    // Crystals that clearing the overlapped obstacles costs: at least one per consumable resource
    // of each obstacle's first deal.
    int getClearingPrice() const;
    void logClearingSpend(int price) const;
    virtual void clearTerritory();
    void onDialogClearTerritoryClosed(bool accepted, int price) override;
    // The kinds' tutorial hooks, given the running step's task kind.
    virtual void onTutorialStepActivated(int) {}
    virtual void onTutorialStepCompleted(int) {}
    // What the map registers with the tutorial for this object's step.
    TutorialDelegate* getTutorialDelegate() { return &tutorialLink_; }
    virtual void addParticles() {}

    // --- actions and drops
    void updateActionProgress(double progress);
    void accelerateAction();
    void downgrade();
    // The revenue of an action added to the bundle: a deal's whole, a grade's only what fits.
    void generateDrop(kObjectActiveAction type, int number, ResBundle& bundle) const;
    // Credits what fits and flies it to the HUD; the bundle keeps what did not fit. While a
    // collect bar runs, the flight waits for it (showCollectedDrop).
    void collectDrop(ResBundle& bundle);
    // Credits the bundle and flies it to the HUD now.
    void visualizeDrop(const ResBundle& bundle);
    // The drop that the running collect credited, shown: the sparkle and the flights.
    void showCollectedDrop();
    // True when nothing of the bundle would fit below the storage limits.
    static bool checkDropOverage(const ResBundle& bundle);
    void consumeResources(const ResBundle& cost);
    // Where each of n flown packs starts, around the drop point.
    static std::vector<engine::Vec2> dropOffsets(int count);
    // The speed-up factor of an action: half its duration, or the whole when that is 1 or less.
    static int speedUpFactor(float duration);

    // --- timer delegates (the floating icon shows the action's progress)
    void addTimerDelegate(IMapObjectTimerDelegate* delegate);
    void removeTimerDelegate(IMapObjectTimerDelegate* delegate);
    void updateTimerDelegates(double progress, float duration);

    // --- workers of the running action
    // Sends for `count` settlers, or places them at once when teleporting (a restored action).
    // Those that cannot come now are waited for in the map's objects queue.
    void hireWorkers(int count, bool teleport);
    // The settler nearest to the object that is free (busy false) or busy but not employed.
    CMapObjectLive* findPerson(bool busy) const;
    virtual bool canEmploySettler(CMapObjectLive* settler) const;
    int getArrivedWorkersCount() const;
    int getWorkersCount() const { return static_cast<int>(workers_.size()); }
    bool isWorker(const CMapObjectLive* settler) const;
    const std::vector<engine::Vec2>& getWorkerSpots() const { return workerSpots_; }
    CMapObjectLive* getResidentSettler() const { return resident_.get(); }
    // Build types whose workers stand inside the building's picture.
    static bool hasWorkersInside(int buildType);
    // Build types that may take a busy settler when no free one is there.
    static bool mayTakeBusySettler(int buildType);
    void freeAllWorkers();
    void setGradeProgressFrozen(bool frozen) { gradeProgressFrozen_ = frozen; }
    void setDealProgressFrozen(bool frozen) { dealProgressFrozen_ = frozen; }
    void setWorkersInside(bool inside) { workersInside_ = inside; }

    // --- edit modes
    void enterState(kMapObjectState state);
    void exitCurrentState(bool ok);
    void onOkItemPressed();
    void onCancelItemPressed();
    void attachToMapGrid();
    void detachFromMapGrid();
    bool isAttachedToMapGrid() const { return attachedToGrid_; }
    bool overlapsNonEmptyCells() const { return nonEmpty_; }
    bool overlapsBlockedCells() const { return blocked_; }
    void updateLocalGrid();
    void updateStateMenu();
    void updateStateStatus();
    void removeFromMap();
    void putToStorage();
    const std::vector<std::vector<int>>& getLocalGrid() const { return localGrid_; }
    const ObjectMatrix& getObjectMatrix() const { return objectMatrix_; }
    const std::vector<engine::Ref<CMapObjectStatic>>& getOverlappingObjects() const
    {
        return overlapping_;
    }
    engine::Menu* getStateMenu() const { return stateMenu_.get(); }
    // The whole part of roundf(0.2 x amount + 0.5) of each consumable resource of the first
    // grade's cost.
    static ResBundle saleRefund(const ResBundle& gradeCost);
    // Build types that placing clears away for crystals.
    static bool isAutoclearable(int buildType);

    // --- look
    void updateImage(bool animated);
    void changeImage(const std::string& name, bool animated);
    void onBackgroundTextureLoaded(engine::Texture2D* texture);
    void morphBackgroundSprite(engine::Sprite* sprite, bool animated);
    const std::string& getCurrentImageName() const { return imageName_; }
    bool loadDealAnimation();
    void runDealAnimation();
    void unloadDealAnimation();
    void removeDealAnimation();
    void lockObject();
    void unlockObject();
    bool isLocked() const { return locked_; }
    void updateLockedState();
    void hideObject();
    void showObject();
    bool isHidden() const { return hidden_; }
    void bounce();
    void showSelection(bool forever);
    void hideSelection();
    engine::Sprite* getSelection() const { return selection_.get(); }
    engine::Sprite* getBasement() const { return basement_.get(); }
    void addHintArrow(bool captureTouches);
    // The height in the object's own space that its painted picture reaches.
    float pictureTop() const;
    void removeHintArrow();
    HintArrow* getHintArrow() const { return hintArrow_.get(); }
    void addGradeEmitter(const engine::Vec2& point);
    void stopGradeEmitters();
    // Whether the main sprite has a painted pixel under the touch (red above 0).
    bool checkTouchOnSprite(engine::Touch* touch) const;
    engine::Vec2 convertObjectToMapPos(const engine::Vec2& p) const;
    engine::Vec2 convertMapToObjectPos(const engine::Vec2& p) const;
    engine::Vec2 convertLocalGridToObjectPos(int i, int j) const;

    // --- node
    void update(float dt) override;
    void setTag(int tag) override;
    void onEnter() override;
    void draw(engine::Renderer& renderer, const glm::mat4& transform, uint32_t flags) override;
    void visit(engine::Renderer& renderer, const glm::mat4& parentTransform,
               uint32_t parentFlags) override;
    void setPosition(const engine::Vec2& position) override;
    using engine::Node::setPosition;
    void setOpacity(uint8_t opacity) override;
    bool onTouchBegan(engine::Touch* touch) override;
    bool onTouchMoved(engine::Touch* touch) override;
    bool onTouchEnded(engine::Touch* touch) override;
    // True when the touch falls on the bubble over the object (a yield, a timer, a build).
    bool bubbleTakesTouch(engine::Touch* touch);

    CMapObjectStatic() = default;

protected:
    ~CMapObjectStatic() override;

    void applyHiddenState();
    // What a kind draws over its picture besides the floating icon goes and comes with it.
    virtual void onHiddenStateApplied() {}
    void createEllipse();
    void createStateMenu();
    void showStateMenu();
    void hideStateMenu();
    void createBasement();

    int objectID_ = 0;
    kObjectType buildType_ = kObjectTypeNone;
    std::string adminName_;
    engine::Size tileRectangleSize_;
    engine::Vec2 animationAnchor_;
    int animFramesCount_ = 0;
    int aditionalParameter_ = 0;
    bool isMovable_ = true;
    bool isRemovable_ = true;
    int maxGrade_ = 0;
    float dealAnimationDelay_ = 0.03f;

    int objectUniqueID_ = 0;
    int objectGridX_ = 0;
    int objectGridY_ = 0;
    int objectGrade_ = 0;
    int objectActiveDeal_ = 0;
    int objectActionStartTime_ = 0;
    int objectInStorageFlag_ = 0;
    int goodGenerated_ = 0;
    ResBundle dealRevenue_;

    float actionDuration_ = 0;
    // Added to by about 1/60 s a frame over days, so kept in double precision.
    double actionProgressTime_ = 0;
    kObjectActiveAction activeActionType_ = kObjectActiveActionNone;
    int speedUpParam_ = 1;
    kBuildStage buildStage_ = kBuildStageDone;
    bool isUnderAction_ = false;
    int numPersonsRequired_ = 0;
    kMapObjectState currentState_ = kMapObjectStateNone;
    bool gradeProgressFrozen_ = false;
    bool dealProgressFrozen_ = false;
    bool workersInside_ = false;
    bool loaded_ = false;

private:
    // In the edit modes the footprint shows: its cells under the object, their outlines over it.
    bool showsFootprint() const;
    void drawFootprint(engine::Renderer& renderer, const glm::mat4& transform, bool outline) const;

    struct Worker
    {
        engine::Ref<CMapObjectLive> settler;
        bool arrived = false;
        bool reserved = false; // taken busy: it comes when its other work ends
    };

    void listWorker(CMapObjectLive* settler, bool arrived, bool reserved);
    void placeWorker(CMapObjectLive* settler, int index, const engine::Vec2& spot, int half);
    void releaseWorker(Worker worker, size_t index);
    std::vector<engine::Vec2> computeWorkerSpots(int count, int half) const;

    void resetAfterEdit(bool resetMapState);
    void showConsumption(const ResPack& pack, int index);
    // Puts the bubble and the hint arrow over the painted picture, after it or either changed.
    void placeOverheadNodes();
    void resourceConsumingBegan(ResPackNode* label);

    std::vector<IMapObjectTimerDelegate*> timerDelegates_;
    std::vector<Worker> workers_;
    std::vector<engine::Vec2> workerSpots_;
    engine::Ref<CMapObjectLive> resident_;

    ObjectMatrix objectMatrix_;
    std::vector<std::vector<int>> localGrid_;
    std::vector<engine::Ref<CMapObjectStatic>> overlapping_;
    bool attachedToGrid_ = false;
    bool nonEmpty_ = false;
    bool blocked_ = false;
    engine::Vec2 previousPoint_;
    engine::Vec2 middlePoint_;
    engine::Ref<engine::Menu> stateMenu_;
    engine::Ref<engine::MenuItem> okItem_;
    engine::Ref<engine::MenuItem> cancelItem_;

    engine::Ref<engine::Sprite> sprite_;
    engine::Ref<engine::Sprite> animationSprite_;
    engine::Ref<engine::Node> collectBar_;
    engine::Ref<FloatingIcon> floatingIcon_;
    engine::Ref<HintArrow> hintArrow_;

    // Hands the tutorial's step to the object's hooks with the step's task kind.
    class TutorialLink final : public TutorialDelegate
    {
    public:
        explicit TutorialLink(CMapObjectStatic& object) : object_(object) {}
        void onTutorialStepActivated() override;
        void onTutorialStepCompleted() override;

    private:
        CMapObjectStatic& object_;
    };
    TutorialLink tutorialLink_{*this};
    engine::Ref<engine::Sprite> selection_;
    engine::Ref<engine::Sprite> basement_;
    engine::Ref<engine::Animation> dealAnimation_;
    bool dealAnimationWanted_ = false;
    std::string imageName_;
    std::string previousImageName_;
    bool hidden_ = false;
    bool locked_ = false;
    bool lookChanged_ = false;
    std::vector<engine::Ref<engine::ParticleSystem>> gradeEmitters_;
    engine::Ref<engine::ParticleSystem> dropCircle_;
    engine::Ref<engine::ParticleSystem> dropStars_;
    // Credited by the running collect, held back from the HUD's counters until it is shown.
    std::vector<ResPack> collectedDrop_;

    void creditDrop(const std::vector<ResPack>& packs);
    void landCollectedDrop();
    void flyDrop(const std::vector<ResPack>& packs);
    void playDropSparkle();
};

template <class T>
T* CMapObjectStatic::createWithObjectInfo(const ObjectInfo* info)
{
    return engine::createBy<T>(&CMapObjectStatic::initWithObjectInfo, info);
}
