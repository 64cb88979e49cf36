// The one place that knows which class stands for which kind of object.
#include "core/tables/objects/ManagerObject.h"
#include "core/tables/objects/ObjectInfo.h"
#include "map/objects/kinds/ObjectAnomaly.h"
#include "map/objects/kinds/ObjectDecoration.h"
#include "map/objects/kinds/ObjectFence.h"
#include "map/objects/kinds/ObjectRoad.h"
#include "map/objects/kinds/ObjectRopeFence.h"
#include "map/objects/kinds/ObjectStoneFence.h"
#include "map/objects/static/CMapObjectStatic.h"

CMapObjectStatic* CMapObjectStatic::create(int objectId)
{
    const ObjectInfo* info = ManagerObject::getObjectInfo(objectId);
    if (!info) return nullptr;
    switch (info->getType()) {
    case kObjectTypeRoad:
    case kObjectTypeStoneRoad:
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
        return createWithObjectInfo<ObjectChristmasTree>(info);
    case kObjectTypePort:
        // TODO(ObjectPort): createWithObjectInfo<ObjectPort>
    case kObjectTypeCastle:
        // TODO(ObjectStatic): createWithObjectInfo<ObjectStatic>
    case kObjectTypeDwelling:
        // TODO(ObjectDwelling): createWithObjectInfo<ObjectDwelling>
    case kObjectTypeStorage:
        // TODO(ObjectStorage): createWithObjectInfo<ObjectStorage>
    case kObjectTypePlant:
        // TODO(ObjectPlant): createWithObjectInfo<ObjectPlant>
    case kObjectTypeGarbage:
        // TODO(ObjectGarbage): createWithObjectInfo<ObjectGarbage>
    case kObjectTypeProduction:
        // TODO(ObjectProduction): createWithObjectInfo<ObjectProduction>
    case kObjectTypeTribune:
        // TODO(ObjectTribune): createWithObjectInfo<ObjectTribune>
    case kObjectTypeTradeGuild:
        // TODO(ObjectTradeGuild): createWithObjectInfo<ObjectTradeGuild>
    case kObjectTypeMilitary:
        // TODO(ObjectMilitary): createWithObjectInfo<ObjectMilitary>
    case kObjectTypeBarrack:
        // TODO(ObjectBarrack): createWithObjectInfo<ObjectBarrack>, its memory cleared first
    case kObjectTypeTree:
        // TODO(ObjectTree): createWithObjectInfo<ObjectTree>
    case kObjectTypeBigTree:
        // TODO(ObjectBigTree): createWithObjectInfo<ObjectBigTree>
    case kObjectTypeStump:
    case kObjectTypeBigStump:
        // TODO(ObjectStump): createWithObjectInfo<ObjectStump>
    case kObjectTypeBigStone:
        // TODO(ObjectBigStone): createWithObjectInfo<ObjectBigStone>
    case kObjectTypeMango:
        // TODO(ObjectMango): createWithObjectInfo<ObjectMango>
        // Until its kind's class lands, an island kind stands as a plain static object.
        return createWithObjectInfo<CMapObjectStatic>(info);
    default:
        // Ships, world-map spots, territories, resources and settlers have no island object.
        return nullptr;
    }
}
