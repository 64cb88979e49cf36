// The one place that knows which class stands for which kind of object.
#include "core/tables/objects/ManagerObject.h"
#include "core/tables/objects/ObjectInfo.h"
#include "map/objects/kinds/ObjectAnomaly.h"
#include "map/objects/kinds/ObjectDecoration.h"
#include "map/objects/kinds/ObjectDwelling.h"
#include "map/objects/kinds/ObjectFence.h"
#include "map/objects/kinds/ObjectMango.h"
#include "map/objects/kinds/ObjectObstacles.h"
#include "map/objects/kinds/ObjectPort.h"
#include "map/objects/kinds/ObjectProduction.h"
#include "map/objects/kinds/ObjectRoad.h"
#include "map/objects/kinds/ObjectRopeFence.h"
#include "map/objects/kinds/ObjectStoneFence.h"
#include "map/objects/kinds/ObjectStorage.h"
#include "map/objects/kinds/ObjectTradeGuild.h"
#include "map/objects/static/CMapObjectStatic.h"

// The record's type alone picks the class; the id serves only to find the record. The object comes
// back with its design filled in, while its grid place, grade and unique id are still 0 until
// loadObject or the setters fill them.
CMapObjectStatic* CMapObjectStatic::create(int objectId)
{
    const ObjectInfo* info = ManagerObject::getObjectInfo(objectId);
    // An unknown id ends here, so callers must be ready for null, as they must for a kind that
    // falls to the default below.
    if (!info) return nullptr;
    // As the switch has a default, a compiler's warning about unhandled enumerators stays silent:
    // a new kind without a case here gives null at run time.
    switch (info->getType()) {
    case kObjectTypeRoad:
    case kObjectTypeStoneRoad:
        // Both road types share one class; getBuildType still tells them apart, because
        // initWithObjectInfo copies the type from the record.
        return createWithObjectInfo<ObjectRoad>(info);
    case kObjectTypeDecoration:
        return createWithObjectInfo<ObjectDecoration>(info);
    case kObjectTypeLantern:
        return createWithObjectInfo<ObjectLantern>(info);
    case kObjectTypeBench:
        return createWithObjectInfo<ObjectBench>(info);
    case kObjectTypeFence:
        return createWithObjectInfo<ObjectFence>(info);
    case kObjectTypeStoneFence:
        return createWithObjectInfo<ObjectStoneFence>(info);
    case kObjectTypeRopeFence:
        return createWithObjectInfo<ObjectRopeFence>(info);
    case kObjectTypeAnomaly:
        return createWithObjectInfo<ObjectAnomaly>(info);
    case kObjectTypeNewYearTree:
        // The type and the class go by different names here, so a search for one does not find the
        // other.
        return createWithObjectInfo<ObjectChristmasTree>(info);
    case kObjectTypePort:
        return createWithObjectInfo<ObjectPort>(info);
    case kObjectTypeCastle:
        // The castle's class is ObjectStatic, not the base CMapObjectStatic that this method
        // belongs to.
        return createWithObjectInfo<ObjectStatic>(info);
    case kObjectTypeDwelling:
        return createWithObjectInfo<ObjectDwelling>(info);
    case kObjectTypeStorage:
        return createWithObjectInfo<ObjectStorage>(info);
    case kObjectTypePlant:
        return createWithObjectInfo<ObjectPlant>(info);
    case kObjectTypeGarbage:
        return createWithObjectInfo<ObjectGarbage>(info);
    case kObjectTypeProduction:
        return createWithObjectInfo<ObjectProduction>(info);
    case kObjectTypeTribune:
        return createWithObjectInfo<ObjectTribune>(info);
    case kObjectTypeTradeGuild:
        return createWithObjectInfo<ObjectTradeGuild>(info);
    case kObjectTypeMilitary:
        return createWithObjectInfo<ObjectMilitary>(info);
    case kObjectTypeBarrack:
        return createWithObjectInfo<ObjectBarrack>(info);
    case kObjectTypeTree:
        return createWithObjectInfo<ObjectTree>(info);
    case kObjectTypeBigTree:
        return createWithObjectInfo<ObjectBigTree>(info);
    case kObjectTypeStump:
    case kObjectTypeBigStump:
        // Small and big stumps share a class, unlike trees, where the big one has its own.
        return createWithObjectInfo<ObjectStump>(info);
    case kObjectTypeBigStone:
        return createWithObjectInfo<ObjectBigStone>(info);
    case kObjectTypeMango:
        return createWithObjectInfo<ObjectMango>(info);
    default:
        // Ships, world-map spots, territories, resources and settlers have no island object.
        return nullptr;
    }
}
