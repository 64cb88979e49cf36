/*
 * Keeps a road tile's picture in step with its neighbours: update() reads the pattern afresh and
 * calls updateImage() only when its weight changed, while getImageFileName() turns weight and
 * build stage into a file name.
 */
#include "map/objects/kinds/ObjectRoad.h"

#include <cstdio>

#include "map/objects/kinds/NextCopy.h"

void ObjectRoad::onUpgradeFinished()
{
    CMapObjectStatic::onUpgradeFinished();
    offerNextCopy(*this, false);
}

std::string ObjectRoad::getImageFileName() const
{
    // Dead ends and lone tiles share the straight pieces of their axis.
    int picture = pattern_.weight();
    // A weight has one decimal digit per neighbour, so 1 and 100 are the two ends of axis 101.
    if (picture == 0 || picture == 1 || picture == 100)
        picture = 101;
    else if (picture == 10 || picture == 1000)
        picture = 1010;
    char name[256];
    std::snprintf(name, sizeof name, "%s_%d_%d.png", getAdminName().c_str(), picture,
                  static_cast<int>(getBuildStage()));
    return name;
}

void ObjectRoad::update(float dt)
{
    CMapObjectStatic::update(dt);
    const int before = pattern_.weight();
    pattern_ =
        NeighbourPattern::read(engine::Vec2(getObjectGridX(), getObjectGridY()), kObjectTypeRoad);
    // Must follow the read, which it overrides, and precede the comparison, so that entering or
    // leaving placement redraws the tile.
    if (getTag() == kMapObjectTagBuild) pattern_ = NeighbourPattern{};
    if (pattern_.weight() != before) updateImage(true);
}
