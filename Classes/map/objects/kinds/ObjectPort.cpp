/*
 * Runs the two buildings that are raised behind scaffolding, the port and the castle. Beginning an
 * upgrade adds the grade's scaffolds unseen, each arriving worker takes the first free one, the
 * first arrival fades the whole set in, and finishing the grade fades it out and changes the
 * picture. The grade number already names the grade under construction while the work runs, so
 * pictures and loaded achievement values step back by one until it ends. Each building supplies
 * its own spots per grade and its own windows for a tap.
 */
#include "map/objects/kinds/ObjectPort.h"

#include <cstdio>

#include "core/common/GameFunctions.h"
#include "core/sound/SoundManager.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "interface/controller/InterfaceController.h"
#include "map/objects/kinds/BuildingParts.h"
#include "voyages/achievements/AchievementIDs.h"
#include "voyages/hints/CHintController.h"

using engine::Vec2;

namespace {

constexpr float kScaffoldFade = 0.3f;
constexpr int kScaffoldZ = 1;

} // namespace

// --- scaffolds

ScaffoldBuilding::~ScaffoldBuilding()
{
    removeScaffolds();
}

std::string ScaffoldBuilding::getImageFileName() const
{
    // Grade 3 under construction shows picture 2 and switches to picture 3 once the build stage is
    // done; a first build shows picture 0.
    const int picture = getObjectGrade() - (getBuildStage() != kBuildStageDone ? 1 : 0);
    char name[256];
    std::snprintf(name, sizeof name, "%s_%d.png", getAdminName().c_str(), picture);
    return name;
}

int ScaffoldBuilding::finishedGrade() const
{
    // Grade 3 still being built gives 2, so loading the island in the middle of an upgrade does
    // not credit the grade early.
    return getObjectGrade() - (getActiveActionType() != kObjectActiveActionNone ? 1 : 0);
}

void ScaffoldBuilding::addScaffolds()
{
    // A set left from an earlier call goes first, so scaffolds never pile up on the same spots.
    removeScaffolds();
    for (const ScaffoldSpot& spot : scaffoldSpots(getObjectGrade())) {
        char frame[32];
        std::snprintf(frame, sizeof frame, "scaffold_%02d.png", spot.picture);
        engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(frame);
        // A missing frame costs only its own scaffold; the list then has fewer places for workers.
        if (!sprite) continue;
        sprite->setAnchorPoint(Vec2(0.5f, 0.5f));
        sprite->setPosition(Vec2(spot.x, spot.y));
        // Starts transparent; onWorkerArrived fades it in.
        sprite->setOpacity(0);
        addChild(sprite, kScaffoldZ);
        scaffolds_.push_back({sprite, false});
    }
}

void ScaffoldBuilding::removeScaffolds()
{
    for (const Scaffold& scaffold : scaffolds_) {
        // A fade-in may still be running and would fight the fade-out over the opacity.
        scaffold.sprite->stopAllActions();
        scaffold.sprite->runAction(engine::Sequence::create(
            {engine::FadeTo::create(kScaffoldFade, 0), engine::RemoveSelf::create()}));
    }
    // The sprites stay children of the building until their fade ends, but leaving the list at
    // once means no worker can be given a scaffold that is going.
    scaffolds_.clear();
}

void ScaffoldBuilding::onUpgradeBegan()
{
    // The first-arrival test in onWorkerArrived relies on the count starting from zero for each
    // upgrade.
    arrived_ = 0;
    CMapObjectStatic::onUpgradeBegan();
    addScaffolds();
}

void ScaffoldBuilding::onWorkerArrived(CMapObjectLive* settler)
{
    if (!settler) return;
    CMapObjectStatic::onWorkerArrived(settler);
    Scaffold* free = nullptr;
    for (Scaffold& scaffold : scaffolds_)
        if (!scaffold.occupied) {
            free = &scaffold;
            break;
        }
    if (free) {
        free->occupied = true;
        const Vec2 at = free->sprite->getPosition();
        // Spots are in the building's coordinates while the settler is placed on the map, hence
        // the conversion; runGradeWork takes the unconverted spot.
        settler->setPosition(convertObjectToMapPos(at));
        if (workersFadeIn()) {
            settler->setOpacity(0);
            settler->runAction(engine::FadeTo::create(kScaffoldFade, 255));
        }
        runGradeWork(*this, settler, at);
    } else {
        // More workers than scaffolds: the extra ones are hidden but still counted. The port's
        // grade 1 has two spots, so a third worker is not seen.
        settler->setVisible(false);
    }
    // Only the first arrival starts the fade, for occupied and free scaffolds alike; later
    // arrivals must not restart it.
    if (++arrived_ == 1)
        for (const Scaffold& scaffold : scaffolds_)
            scaffold.sprite->runAction(engine::FadeTo::create(kScaffoldFade, 255));
}

// --- port

// The scaffolds stand against the walls of the harbour picture that is shown while a grade is built
// (the one before it): the front faces of the harbour house, then those of the store beside it, the
// lighthouse and the crane on the jetty as the later grades add them.
std::vector<ScaffoldBuilding::ScaffoldSpot> ObjectPort::scaffoldSpots(int grade) const
{
    const ScaffoldSpot houseLeft{137.5f, 137.5f, 1};
    const ScaffoldSpot houseRight{209.5f, 152, 2};
    const ScaffoldSpot store{65.5f, 116, 1};
    const ScaffoldSpot lighthouse{310.5f, 125.5f, 2};
    const ScaffoldSpot crane{205, 73, 1};
    switch (grade) {
    case 1:
    case 2:
        return {houseLeft, houseRight};
    case 3:
        return {houseLeft, houseRight, store};
    case 4:
        return {houseLeft, houseRight, store, lighthouse};
    case 5:
        return {houseLeft, houseRight, store, lighthouse, crane};
    // A grade without spots gets no scaffolds, so its workers are all hidden.
    default:
        return {};
    }
}

bool ObjectPort::handleInteraction()
{
    CMapObjectStatic::handleInteraction();
    if (getSpeedUpParam() != 1) return true;
    // While a collect bar is up, a running action does not offer the speed-up and the tap goes on
    // to the windows below.
    if (getActiveActionType() != kObjectActiveActionNone && !getCollectBar()) {
        addSpeedUpWindow();
        return true;
    }
    CSoundManager::shared()->playSound(kSoundOpenPort);
    if (getObjectGrade() < 1) {
        InterfaceController::sharedController()->openPortRepairWindow(this);
    } else {
        CHintController::sharedController().removeHintObjects();
        InterfaceController::sharedController()->openShipStorageWindow(this);
    }
    return true;
}

void ObjectPort::onUpgradeFinished()
{
    arrived_ = 0;
    // The grade is complete here, so it is reported as it stands, without the step back that
    // finishedGrade makes.
    setAchievementValue(kAchievementUpgradePort, getObjectGrade());
    CMapObjectStatic::onUpgradeFinished();
    removeScaffolds();
    updateImage(true);
}

void ObjectPort::onObjectLoaded()
{
    CMapObjectStatic::onObjectLoaded();
    // A port still at grade 0 reports nothing, and neither does any port before the intro is
    // passed.
    if (getObjectGrade() > 0 && introPassed())
        setAchievementValue(kAchievementUpgradePort, finishedGrade());
}

// --- castle

// The scaffolds stand against the keep's front walls and, from the grades that add them, against
// the towers of the curtain wall; heights are counted from the picture's top edge.
std::vector<ScaffoldBuilding::ScaffoldSpot> ObjectStatic::scaffoldSpots(int grade) const
{
    if (grade < 2 || grade > 5) return {};
    const float h = getContentSize().height;
    // Turns a distance from the top edge into a height from the bottom: in a picture 500 high, 365
    // from the top becomes 135.
    const auto at = [h](float x, float fromTop, int picture) {
        return ScaffoldSpot{x, h - fromTop, picture};
    };
    // These three stand at every grade from 2 to 5; grade 2 has no others.
    std::vector<ScaffoldSpot> spots = {at(178.5f, 365, 1), at(236, 381.5f, 2), at(303, 374.5f, 2)};
    const ScaffoldSpot keepBack = at(339, 356.5f, 2);
    const ScaffoldSpot towerLeft = at(53.5f, 370, 2);
    switch (grade) {
    case 3:
        spots.push_back(keepBack);
        break;
    case 4:
        spots.insert(spots.end(), {at(214.5f, 343, 1), towerLeft});
        break;
    case 5:
        // Seven scaffolds in all, the three common ones and four more.
        spots.insert(spots.end(), {keepBack, towerLeft, at(255, 473, 1), at(442.5f, 382, 1)});
        break;
    default:
        break;
    }
    return spots;
}

bool ObjectStatic::handleInteraction()
{
    CMapObjectStatic::handleInteraction();
    if (getSpeedUpParam() != 1) return true;
    if (getActiveActionType() != kObjectActiveActionNone) {
        addSpeedUpWindow();
        return true;
    }
    CSoundManager::shared()->playSound(kSoundOpenCastle);
    InterfaceController::sharedController()->openCastleWindow(this);
    return true;
}

void ObjectStatic::onUpgradeFinished()
{
    CMapObjectStatic::onUpgradeFinished();
    arrived_ = 0;
    setAchievementValue(kAchievementUpgradeCastle, getObjectGrade());
    removeScaffolds();
    updateImage(true);
}

void ObjectStatic::onObjectLoaded()
{
    CMapObjectStatic::onObjectLoaded();
    setAchievementValue(kAchievementUpgradeCastle, finishedGrade());
}
