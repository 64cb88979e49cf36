/*
 * Runs decorations, benches and lanterns after they load or finish an upgrade. Each handler lets
 * the base class act first, then plays the object's own animation if one loads, and a finished
 * upgrade ends by passing the object to offerNextCopy.
 */
#include "map/objects/kinds/ObjectDecoration.h"

#include "map/objects/kinds/NextCopy.h"

void ObjectDecoration::onObjectCreated()
{
    const std::string& name = getAdminName();
    // Whole names are compared, so "flowerbed02" would not count as planted.
    plantDecor_ = name == "flowerbed01" || name == "cypress" || name == "oasis";
    CMapObjectStatic::onObjectCreated();
}

void ObjectDecoration::onObjectLoaded()
{
    CMapObjectStatic::onObjectLoaded();
    if (loadDealAnimation()) runDealAnimation();
}

void ObjectDecoration::onUpgradeFinished()
{
    CMapObjectStatic::onUpgradeFinished();
    if (loadDealAnimation()) runDealAnimation();
    offerNextCopy(*this, plantDecor_);
}

void ObjectBench::onUpgradeFinished()
{
    CMapObjectStatic::onUpgradeFinished();
    offerNextCopy(*this, false);
}

void ObjectLantern::onObjectLoaded()
{
    CMapObjectStatic::onObjectLoaded();
    if (loadDealAnimation()) runDealAnimation();
}

void ObjectLantern::onUpgradeFinished()
{
    CMapObjectStatic::onUpgradeFinished();
    if (loadDealAnimation()) runDealAnimation();
    offerNextCopy(*this, false);
}
