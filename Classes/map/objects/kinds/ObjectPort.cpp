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
    const int picture = getObjectGrade() - (getBuildStage() != kBuildStageDone ? 1 : 0);
    char name[256];
    std::snprintf(name, sizeof name, "%s_%d.png", getAdminName().c_str(), picture);
    return name;
}

int ScaffoldBuilding::finishedGrade() const
{
    return getObjectGrade() - (getActiveActionType() != kObjectActiveActionNone ? 1 : 0);
}

void ScaffoldBuilding::addScaffolds()
{
    removeScaffolds();
    for (const ScaffoldSpot& spot : scaffoldSpots(getObjectGrade())) {
        char frame[32];
        std::snprintf(frame, sizeof frame, "scaffold_%02d.png", spot.picture);
        engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(frame);
        if (!sprite) continue;
        sprite->setAnchorPoint(Vec2(0.5f, 0.5f));
        sprite->setPosition(Vec2(spot.x, spot.y));
        sprite->setOpacity(0);
        addChild(sprite, kScaffoldZ);
        scaffolds_.push_back({sprite, false});
    }
}

void ScaffoldBuilding::removeScaffolds()
{
    for (const Scaffold& scaffold : scaffolds_) {
        scaffold.sprite->stopAllActions();
        scaffold.sprite->runAction(engine::Sequence::create(
            {engine::FadeTo::create(kScaffoldFade, 0), engine::RemoveSelf::create()}));
    }
    scaffolds_.clear();
}

void ScaffoldBuilding::onUpgradeBegan()
{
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
        settler->setPosition(convertObjectToMapPos(at));
        if (workersFadeIn()) {
            settler->setOpacity(0);
            settler->runAction(engine::FadeTo::create(kScaffoldFade, 255));
        }
        runGradeWork(*this, settler, at);
    } else {
        settler->setVisible(false);
    }
    if (++arrived_ == 1)
        for (const Scaffold& scaffold : scaffolds_)
            scaffold.sprite->runAction(engine::FadeTo::create(kScaffoldFade, 255));
}

// --- port

std::vector<ScaffoldBuilding::ScaffoldSpot> ObjectPort::scaffoldSpots(int grade) const
{
    switch (grade) {
    case 1:
    case 2:
        return {{277.25f, 144, 1}, {253.5f, 210.25f, 2}};
    case 3:
        return {{256.5f, 147.25f, 1}, {181, 209.75f, 2}, {142.25f, 127.25f, 1}};
    case 4:
        return {
            {256.5f, 147.25f, 1}, {181, 209.75f, 2}, {115.75f, 173.25f, 1}, {136.25f, 57.5f, 1}};
    case 5:
        return {{256.5f, 147.25f, 1},
                {196, 200.75f, 2},
                {115.75f, 173.25f, 1},
                {402, 226.5f, 1},
                {136.25f, 57.5f, 1}};
    default:
        return {};
    }
}

bool ObjectPort::handleInteraction()
{
    CMapObjectStatic::handleInteraction();
    if (getSpeedUpParam() != 1) return true;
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
    setAchievementValue(kAchievementUpgradePort, getObjectGrade());
    CMapObjectStatic::onUpgradeFinished();
    removeScaffolds();
    updateImage(true);
}

void ObjectPort::onObjectLoaded()
{
    CMapObjectStatic::onObjectLoaded();
    if (getObjectGrade() > 0 && introPassed())
        setAchievementValue(kAchievementUpgradePort, finishedGrade());
}

// --- castle

std::vector<ScaffoldBuilding::ScaffoldSpot> ObjectStatic::scaffoldSpots(int grade) const
{
    if (grade < 2 || grade > 5) return {};
    const float h = getContentSize().height;
    std::vector<ScaffoldSpot> spots = {
        {259, h - 192.5f, 1}, {241.25f, h - 234.75f, 2}, {154.75f, h - 203.25f, 2}};
    switch (grade) {
    case 3:
        spots.push_back({309.5f, h - 109.25f, 2});
        break;
    case 4:
        spots.insert(spots.end(), {{210.75f, h - 106.5f, 1}, {384.75f, h - 157, 2}});
        break;
    case 5:
        spots.insert(spots.end(), {{384.75f, h - 157, 2},
                                   {91.25f, h - 199.25f, 1},
                                   {157.75f, h - 149, 1},
                                   {291.75f, h - 77.5f, 1}});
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
