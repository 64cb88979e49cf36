// The two timed actions of a static object, building a grade and running a deal, from their start
// through the per-frame progress to the drop they yield.
#include <cmath>

#include "core/sound/SoundManager.h"
#include "core/tables/objects/ManagerObject.h"
#include "core/tables/resources/ManagerResources.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Clock.h"
#include "engine/particles/ParticleSystem.h"
#include "interface/controller/InterfaceController.h"
#include "interface/widgets/ProgressWidgets.h"
#include "map/controller/MapController.h"
#include "map/icons/FloatingIcon.h"
#include "map/objects/static/CMapObjectStatic.h"
#include "voyages/events/CEventController.h"
#include "voyages/quests/CQuestController.h"

using engine::Vec2;

namespace {

// Distance in points from the start of the flight at which dropOffsets places two or more packs; a
// lone pack stays at the centre.
constexpr float kDropRadius = 25;
constexpr int kDropParticlesZ = 150;
constexpr int kConsumptionZ = 100;
constexpr float kConsumptionRise = 15;
// Seconds a label takes to fade. It equals the one-second stagger of showConsumption, so one label
// has gone when the next appears.
constexpr float kConsumptionFade = 1;

int nowSeconds()
{
    return static_cast<int>(engine::Clock::unixSeconds());
}

} // namespace

// Records the action but not its length: the duration comes from the time pack in
// consumeResources. The number is kept only for a deal. A grade leaves objectActiveDeal_ at 0 and
// is told by objectGrade_ instead, which addSpeedUpWindow relies on.
void CMapObjectStatic::startAction(kObjectActiveAction type, int number)
{
    setIsUnderAction(true);
    setActionProgressTime(0);
    setActiveActionType(type);
    setObjectActiveDeal(type == kObjectActiveActionDeal ? number : 0);
    setObjectActionStartTime(nowSeconds());
}

// The grade goes up at the start of the work, not at its end. From grade 0 the cost is read for
// grade 1, objectGrade_ becomes 1 at once, and onUpgradeFinished later pays the revenue of grade 1
// without raising anything.
void CMapObjectStatic::startUpgrade()
{
    const ResBundle cost = ManagerObject::getGradeCost(objectID_, objectGrade_ + 1);
    startAction(kObjectActiveActionGrade, objectGrade_);
    consumeResources(cost);
    setObjectGrade(objectGrade_ + 1);
    // Only the first grade shows building stages in the picture. actionDuration_ has been set by
    // consumeResources above, so this test must stay after it; a zero duration skips straight to
    // the finished look.
    if (objectGrade_ == 1) {
        setBuildStage(actionDuration_ != 0 ? kBuildStageStart : kBuildStageDone);
        updateImage(true);
    }
    CQuestController::updateQuestState(kQTaskTypeUpgradeStart, objectID_, objectGrade_, 1);
    onUpgradeBegan();
    saveObject();
}

void CMapObjectStatic::startDeal(int deal)
{
    consumeResources(ManagerObject::getDealCost(objectID_, deal));
    loadDealAnimation();
    startAction(kObjectActiveActionDeal, deal);
    CQuestController::updateQuestState(kQTaskTypeDeal, objectID_, deal, 1);
    onDealBegan();
    saveObject();
}

// Sorts a cost into three kinds: the member pack hires workers, the time pack sets the duration,
// and the rest are goods. Without a time pack actionDuration_ keeps its value, which is 0 after
// onActionFinished.
void CMapObjectStatic::consumeResources(const ResBundle& cost)
{
    auto& resources = ManagerResources::sharedManager();
    const int member = resources.getMemberResourceID();
    const int time = resources.getTimeResourceID();
    // A cost without the member resource needs nobody, whoever the last action needed.
    numPersonsRequired_ = 0;
    // Counts only the packs that get a label, not the position in the cost, so the queue has no
    // gaps. If the first and third packs are dynamic and the second is not, the labels get 0 and
    // 1.
    int shown = 0;
    for (unsigned i = 0; i < cost.size(); ++i) {
        const ResPack& pack = cost[i];
        const int id = pack.getResourceID();
        if (id == member) {
            numPersonsRequired_ = pack.getResourceAmount();
            hireWorkers(numPersonsRequired_, false);
        } else if (id == time) {
            setActionDuration(static_cast<float>(pack.getResourceAmount()));
        } else {
            // Taking from the stock and showing a label are decided separately: a pack may be
            // consumable, dynamic, both or neither.
            if (resources.isConsumableResource(id)) resources.subtractResource(pack);
            CSoundManager::shared()->playSound(kSoundButtonPress);
            if (resources.isDynamicResource(id)) showConsumption(pack, shown++);
        }
    }
}

// What a deal takes floats off the building one resource a second: each label waits its turn
// hidden, then shows, sinks 15 points while fading out, and goes.
void CMapObjectStatic::showConsumption(const ResPack& pack, int index)
{
    ResPackNode* label = ResPackNode::create(pack);
    if (!label) return;
    label->setType(kResPackNodeSpent);
    // The label starts from the middle of the picture, moved right by half the width of a visible
    // icon or, failing that, a visible bar. Its left-middle anchor makes it grow to the right from
    // there.
    float x = middlePoint_.x;
    if (floatingIcon_ && floatingIcon_->isVisible())
        x += floatingIcon_->getContentSize().width / 2;
    else if (collectBar_ && collectBar_->isVisible())
        x += collectBar_->getContentSize().width / 2;
    label->setAnchorPoint({0, 0.5f});
    label->setPosition(x, pictureTop() + kConsumptionRise);
    addChild(label, kConsumptionZ);
    // The first label needs no delay and starts in this call. Label 2 would stay hidden for two
    // seconds and then run the same steps.
    if (index == 0) {
        resourceConsumingBegan(label);
        return;
    }
    label->setVisible(false);
    label->runAction(engine::Sequence::create(
        {engine::DelayTime::create(static_cast<float>(index)),
         engine::CallFunc::create([this, label] { resourceConsumingBegan(label); }, label)}));
}

// The fade and the move run together in the Spawn; RemoveSelf follows in the Sequence, so the
// label leaves its parent by itself and nobody has to keep track of it.
void CMapObjectStatic::resourceConsumingBegan(ResPackNode* label)
{
    label->setVisible(true);
    label->runAction(engine::Sequence::create(
        {engine::Spawn::create({engine::FadeTo::create(kConsumptionFade, 0),
                                engine::MoveBy::create(kConsumptionFade, {0, -kConsumptionRise})}),
         engine::RemoveSelf::create()}));
}

// The argument is ignored: progress is read from actionProgressTime_, which must be up to date
// before the call. A duration of 0 counts as 100 percent, which avoids the division and finishes
// the action at once. With 30 of 60 seconds done, percent is 50 and the stage is half.
void CMapObjectStatic::updateActionProgress(double)
{
    const double percent =
        actionDuration_ > 0 ? actionProgressTime_ * 100.0 / actionDuration_ : 100.0;
    updateTimerDelegates(actionProgressTime_, actionDuration_);
    if (activeActionType_ == kObjectActiveActionGrade) {
        const kBuildStage stage = percent >= 100  ? kBuildStageDone
                                  : percent >= 50 ? kBuildStageHalf
                                                  : kBuildStageStart;
        // This runs again and again during an action, so the stage and the picture are touched
        // only when the stage really changes.
        if (stage != buildStage_) {
            setBuildStage(stage);
            if (objectGrade_ == 1) updateImage(true);
        }
    } else {
        setBuildStage(kBuildStageDone);
    }
    // Both finishing methods end in onActionFinished, which clears the type and the deal number.
    // The deal is therefore passed by value, and nothing after this point may count on the action
    // fields.
    if (percent < 100) return;
    if (activeActionType_ == kObjectActiveActionGrade)
        onUpgradeFinished();
    else if (activeActionType_ == kObjectActiveActionDeal)
        onDealFinished(objectActiveDeal_);
}

// Common end of both actions. It wipes the fields that startAction, consumeResources and
// accelerateAction set, so anything that still needs the duration or the deal must run before it.
// The reset fields are in place before the object is saved.
void CMapObjectStatic::onActionFinished()
{
    setIsUnderAction(false);
    setActionProgressTime(0);
    setActionDuration(0);
    setActiveActionType(kObjectActiveActionNone);
    setObjectActiveDeal(0);
    setObjectActionStartTime(0);
    setSpeedUpParam(1);
    saveObject();
    removeDealAnimation();
    freeAllWorkers();
}

// Unlike a deal, a grade pays out immediately and does not wait to be collected. What collectDrop
// leaves in the local bundle is not kept.
void CMapObjectStatic::onUpgradeFinished()
{
    ResBundle bundle;
    generateDrop(kObjectActiveActionGrade, objectGrade_, bundle);
    collectDrop(bundle);
    CQuestController::updateQuestState(kQTaskTypeUpgrade, objectID_, objectGrade_, 1);
    onActionFinished();
    // restoreAction can come here directly for a grade of zero length, without
    // updateActionProgress having moved the stage to done.
    if (objectGrade_ == 1 && buildStage_ != kBuildStageDone) setBuildStage(kBuildStageDone);
    updateImage(true);
    stopGradeEmitters();
    // Revenue of an earlier deal may still be waiting in dealRevenue_; it is shown again once the
    // new picture is in place.
    if (!dealRevenue_.empty()) showDealRevenue();
    if (MapController::sceneLoaded() && !MapController::sharedController()->getObjectsVisibility())
        hideObject();
}

// The order matters: generateDrop hands actionDuration_ to the event drop, and onActionFinished
// sets it to 0. The revenue is stored in dealRevenue_ and not credited here.
void CMapObjectStatic::onDealFinished(int deal)
{
    generateDrop(kObjectActiveActionDeal, deal, dealRevenue_);
    showDealRevenue();
    onActionFinished();
}

// Adds to the bundle without emptying it first. A grade drop is cut to what fits, pack by pack:
// 100 with an overage of 30 gives 70, and a pack with no room is left out. A deal keeps its full
// amounts, since their overage is dealt with at collection.
void CMapObjectStatic::generateDrop(kObjectActiveAction type, int number, ResBundle& bundle) const
{
    auto& resources = ManagerResources::sharedManager();
    const ResBundle& revenue = ManagerObject::getActionRevenue(objectID_, type, number);
    bundle.setMainResourceID(revenue.getMainResourceID());
    for (unsigned i = 0; i < revenue.size(); ++i) {
        const ResPack& pack = revenue[i];
        if (!resources.isDroppableResource(pack.getResourceID())) continue;
        int amount = pack.getResourceAmount();
        if (type == kObjectActiveActionGrade) {
            amount -= resources.getOverage(pack).getResourceAmount();
            if (amount <= 0) continue;
        }
        bundle.addResource(ResPack(pack.getResourceID(), amount, 0, 100));
    }
    if (type == kObjectActiveActionDeal &&
        (buildType_ == kObjectTypeProduction || buildType_ == kObjectTypeMilitary)) {
        CEventController::shared().generateDealsDrop(static_cast<int>(actionDuration_), bundle);
    }
}

// The bundle goes in whole and comes out holding only what did not fit. Of 50 with an overage of
// 20, 30 are credited and 20 stay in the bundle for the caller to keep or discard.
void CMapObjectStatic::collectDrop(ResBundle& bundle)
{
    if (bundle.empty()) return;
    auto& resources = ManagerResources::sharedManager();
    const ResBundle overage = resources.getOverage(bundle);
    ResBundle fits = bundle - overage;
    fits.setMainResourceID(bundle.getMainResourceID());
    goodGenerated_ += fits.getResourceAmount(resources.getGoodResourceID());
    std::vector<ResPack> shown;
    for (unsigned i = 0; i < fits.size(); ++i)
        if (fits[i].getResourceAmount() > 0) shown.push_back(fits[i]);
    creditDrop(shown);
    // The resources are already credited here; only the show differs. While a collect bar is up,
    // the packs are gathered in collectedDrop_ until showCollectedDrop flies them.
    if (collectBar_) {
        collectedDrop_.insert(collectedDrop_.end(), shown.begin(), shown.end());
    } else {
        playDropSparkle();
        flyDrop(shown);
    }
    bundle = overage;
}

// Each of the two effects is created on first use and merely restarted afterwards. A failed
// creation leaves the pointer null and is tried again next time. The position is set on every
// play, as the top of the picture can change.
void CMapObjectStatic::playDropSparkle()
{
    const Vec2 at(middlePoint_.x, pictureTop());
    for (auto* effect : {&dropCircle_, &dropStars_}) {
        if (!*effect) {
            const char* file = effect == &dropCircle_ ? "particles/drop_circle.plist"
                                                      : "particles/drop_stars.plist";
            *effect = engine::ParticleSystem::create(file);
            if (*effect) addChild(effect->get(), kDropParticlesZ);
        } else {
            (*effect)->resetSystem();
        }
        if (*effect) (*effect)->setPosition(at);
    }
}

void CMapObjectStatic::showCollectedDrop()
{
    if (collectedDrop_.empty()) return;
    // The list is moved out and then cleared explicitly, because a moved-from vector has no
    // guaranteed content. A second call then finds nothing to fly.
    const std::vector<ResPack> shown = std::move(collectedDrop_);
    collectedDrop_.clear();
    playDropSparkle();
    flyDrop(shown);
}

// Returns exactly one offset per pack. Two packs sit at 315 and 45 degrees, about (17.7, -17.7)
// and (17.7, 17.7), one above the other on the right. Four go round the circle from (25, 0) in
// steps of 90 degrees.
std::vector<Vec2> CMapObjectStatic::dropOffsets(int count)
{
    std::vector<Vec2> offsets;
    if (count <= 0) return offsets;
    if (count == 1) return {Vec2()};
    const float start = count == 2 ? 7 * M_PI / 4 : 2 * M_PI;
    const float step = count == 2 ? M_PI / 2 : 2 * M_PI / count;
    for (int i = 0; i < count; ++i) {
        const float a = start + step * i;
        offsets.emplace_back(kDropRadius * std::cos(a), kDropRadius * std::sin(a));
    }
    return offsets;
}

// Credits and flies the whole bundle without looking at the overage, so the caller must subtract
// it beforehand, as onDialogClearTerritoryClosed does.
void CMapObjectStatic::visualizeDrop(const ResBundle& bundle)
{
    std::vector<ResPack> shown;
    for (unsigned i = 0; i < bundle.size(); ++i)
        if (bundle[i].getResourceAmount() > 0) shown.push_back(bundle[i]);
    creditDrop(shown);
    flyDrop(shown);
}

// The HUD holds each pack back from its counter before the amount is added, so that the counter
// grows only as the pack lands.
void CMapObjectStatic::creditDrop(const std::vector<ResPack>& packs)
{
    auto& resources = ManagerResources::sharedManager();
    // However many artefacts the packs hold, the quest hears of one find per call.
    bool artefact = false;
    for (const ResPack& pack : packs) {
        InterfaceController::sharedController()->holdResourceDrop(pack);
        resources.addResource(pack);
        const ResourceInfo* info = resources.getResourceInfo(pack.getResourceID());
        if (info && info->getType() == kResourceTypeArtefact) artefact = true;
    }
    if (artefact) CQuestController::updateQuestState(kQTaskTypeFindArtefact, objectID_, 1, 1);
}

void CMapObjectStatic::flyDrop(const std::vector<ResPack>& packs)
{
    // The flight is drawn by the interface, so the start is turned from this object's coordinates
    // into world space. It is the collect bar if there is one, otherwise the top centre of the
    // picture.
    const Vec2 start = convertToWorldSpace(
        collectBar_ ? collectBar_->getPosition() : Vec2(getContentSize().width / 2, pictureTop()));
    const std::vector<Vec2> offsets = dropOffsets(static_cast<int>(packs.size()));
    for (size_t i = 0; i < packs.size(); ++i)
        InterfaceController::sharedController()->flyResourceDrop(packs[i], start, 0.5f, offsets[i],
                                                                 false);
}

// True only if nothing at all fits, that is, the overage matches the bundle pack for pack. Packs
// of 10 and 5 with overages of 10 and 5 give true; with 10 and 4 one unit fits and the answer is
// false. An empty bundle gives false.
bool CMapObjectStatic::checkDropOverage(const ResBundle& bundle)
{
    if (bundle.empty()) return false;
    const ResBundle overage = ManagerResources::sharedManager().getOverage(bundle);
    if (overage.size() != bundle.size()) return false;
    for (unsigned i = 0; i < bundle.size(); ++i)
        if (overage[i].getResourceID() != bundle[i].getResourceID() ||
            overage[i].getResourceAmount() != bundle[i].getResourceAmount())
            return false;
    return true;
}

bool CMapObjectStatic::collect()
{
    // With no room for any of the revenue the interaction is skipped, and dealRevenue_ stays as it
    // is for a later try.
    if (checkDropOverage(dealRevenue_)) return true;
    return handleInteraction();
}

void CMapObjectStatic::collectProgressIsFinished()
{
    removeCollectBar();
    countCollect();
}

void CMapObjectStatic::countCollect()
{
    freeAllWorkers();
    CQuestController::updateQuestState(kQTaskTypeCollect, objectID_, 1, 1);
}

// Half the duration, cut to a whole number, unless that would be 1 or less; then the whole
// duration. So 60 gives 30 and 4 gives 2, but 3 would give 1 and therefore returns 3.
int CMapObjectStatic::speedUpFactor(float duration)
{
    const float half = duration * 0.5f;
    return static_cast<int>(static_cast<int>(half) <= 1 ? duration : half);
}

void CMapObjectStatic::accelerateAction()
{
    const int factor = speedUpFactor(actionDuration_);
    // An equal factor means the speed-up is already in force, so a repeated call neither saves nor
    // reports to the quests again.
    if (speedUpParam_ == factor) return;
    setSpeedUpParam(factor);
    // One second after the epoch: a start so far back that any time counted from it exceeds a
    // normal duration.
    setObjectActionStartTime(1);
    saveObject();
    if (activeActionType_ == kObjectActiveActionDeal) {
        onDealActionAccelerated();
        CQuestController::updateQuestState(kQTaskTypeDealSpeedup, objectID_, objectActiveDeal_, 1);
    } else {
        onGradeActionAccelerated();
        CQuestController::updateQuestState(kQTaskTypeUpgradeSpeedup, objectID_, objectGrade_, 1);
    }
}

void CMapObjectStatic::onGradeActionAccelerated()
{
    if (workersInside_) return;
    // Only settlers who have reached the site work faster; those still walking keep their pace.
    for (const Worker& worker : workers_)
        if (worker.arrived) worker.settler->setFramesDelayFactor(0.25f);
}

void CMapObjectStatic::onDealActionAccelerated()
{
    // A deal without an animation of its own shows its speed through the workers, just as a grade
    // does.
    if (!dealAnimation_) {
        onGradeActionAccelerated();
        return;
    }
    dealAnimation_->setDelayPerUnit(dealAnimation_->getDelayPerUnit() / 5);
    if (animationSprite_) {
        animationSprite_->removeFromParent();
        animationSprite_ = nullptr;
        dealAnimation_ = nullptr;
        runDealAnimation();
    }
}

void CMapObjectStatic::addSpeedUpWindow()
{
    // A running grade has objectActiveDeal_ at 0, so the grade is used. It was already raised at
    // the start, so this is the revenue of the grade being built.
    const int level = objectActiveDeal_ > 0 ? objectActiveDeal_ : objectGrade_;
    const ResBundle& revenue = ManagerObject::getActionRevenue(objectID_, activeActionType_, level);
    InterfaceController::sharedController()->openSpeedUpWindow(this, revenue.getMainResourceID());
}

// Goes back to grade 0 from any grade, not one step down, and does nothing while an action is
// running.
void CMapObjectStatic::downgrade()
{
    if (activeActionType_ != kObjectActiveActionNone) return;
    setObjectGrade(0);
    updateImage(true);
    saveObject();
}

// Picks up a saved action without charging for it again: only the time and member packs of the
// cost are read. For a grade, number selects just the cost; the drop and the picture follow
// objectGrade_, which must be restored before this call.
void CMapObjectStatic::restoreAction(kObjectActiveAction type, int number, int elapsed)
{
    auto& resources = ManagerResources::sharedManager();
    const ResBundle& cost = ManagerObject::getActionCost(objectID_, type, number);
    numPersonsRequired_ = 0;
    for (unsigned i = 0; i < cost.size(); ++i) {
        const ResPack& pack = cost[i];
        if (pack.getResourceID() == resources.getTimeResourceID()) {
            setActionDuration(static_cast<float>(pack.getResourceAmount()));
            // An action of zero length is finished on the spot, before any running state is set up
            // or any worker hired.
            if (pack.getResourceAmount() == 0) {
                if (type == kObjectActiveActionGrade)
                    onUpgradeFinished();
                else
                    onDealFinished(number);
                return;
            }
        } else if (pack.getResourceID() == resources.getMemberResourceID()) {
            numPersonsRequired_ = pack.getResourceAmount();
        }
    }
    setIsUnderAction(true);
    setActionProgressTime(elapsed);
    setActiveActionType(type);
    if (type == kObjectActiveActionDeal) {
        setObjectActiveDeal(number);
        loadDealAnimation();
        onDealBegan();
    } else {
        onUpgradeBegan();
    }
    // Workers must be hired before the progress update. If the elapsed time has passed the
    // duration, say 50 of 40 seconds, that update finishes the action and frees them; hired
    // afterwards, they would stay bound to an action that is over.
    hireWorkers(numPersonsRequired_, true);
    updateActionProgress(actionProgressTime_);
}
