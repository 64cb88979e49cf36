#include "map/objects/kinds/ObjectAnomaly.h"

#include <algorithm>
#include <cstdio>

kAnomalyKind ObjectAnomaly::kindForAdminName(const std::string& name)
{
    static const std::pair<const char*, kAnomalyKind> kinds[] = {
        {"rune_cave", kAnomalyKindRuneCave},
        {"destroyed_tower", kAnomalyKindDestroyedTower},
        {"destroyed_ship", kAnomalyKindDestroyedShip},
        {"mage_tower", kAnomalyKindMageTower},
        {"poseidon", kAnomalyKindPoseidon},
    };
    for (const auto& [admin, kind] : kinds)
        if (name == admin) return kind;
    return kAnomalyKindNone;
}

void ObjectAnomaly::onObjectCreated()
{
    kind_ = kindForAdminName(getAdminName());
    CMapObjectStatic::onObjectCreated();
}

std::string ObjectAnomaly::getImageFileName() const
{
    const char* opened = "";
    if (kind_ == kAnomalyKindPoseidon) opened = getObjectGrade() < 1 ? "0_" : "1_";
    char name[256];
    std::snprintf(name, sizeof name, "%s_%s2.png", getAdminName().c_str(), opened);
    return name;
}

bool ObjectChristmasTree::canEnterState(kMapObjectState state) const
{
    return state != kMapObjectStateSale && CMapObjectStatic::canEnterState(state);
}

std::string ObjectChristmasTree::getImageFileName() const
{
    int picture = getObjectGrade() - (getBuildStage() != kBuildStageDone ? 1 : 0);
    picture = std::clamp(picture, 1, 3);
    char name[256];
    std::snprintf(name, sizeof name, "%s_%d.png", getAdminName().c_str(), picture);
    return name;
}
