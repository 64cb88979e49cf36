// The one place that knows which class stands for which kind of object.
#include "core/tables/objects/ManagerObject.h"
#include "core/tables/objects/ObjectInfo.h"
#include "map/objects/static/CMapObjectStatic.h"

CMapObjectStatic* CMapObjectStatic::create(int objectId)
{
    const ObjectInfo* info = ManagerObject::getObjectInfo(objectId);
    if (!info) return nullptr;
    switch (info->getType()) {
    case kObjectTypePort:
        // TODO(ObjectPort): createWithObjectInfo<ObjectPort>
    case kObjectTypeCastle:
        // TODO(ObjectStatic): createWithObjectInfo<ObjectStatic>
    case kObjectTypeDwelling:
        // TODO(ObjectDwelling): createWithObjectInfo<ObjectDwelling>
    case kObjectTypeRoad:
    case kObjectTypeStoneRoad:
        // TODO(ObjectRoad): createWithObjectInfo<ObjectRoad>, neighbour flags 1, 0, 1, 0
    case kObjectTypeDecoration:
        // TODO(ObjectDecoration): createWithObjectInfo<ObjectDecoration>
    case kObjectTypeLantern:
        // TODO(ObjectLantern): createWithObjectInfo<ObjectLantern>
    case kObjectTypeBench:
        // TODO(ObjectBench): createWithObjectInfo<ObjectBench>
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
    case kObjectTypeFence:
        // TODO(ObjectFence): createWithObjectInfo<ObjectFence>
    case kObjectTypeStoneFence:
        // TODO(ObjectStoneFence): createWithObjectInfo<ObjectStoneFence>
    case kObjectTypeRopeFence:
        // TODO(ObjectRopeFence): createWithObjectInfo<ObjectRopeFence>
    case kObjectTypeAnomaly:
        // TODO(ObjectAnomaly): createWithObjectInfo<ObjectAnomaly>
    case kObjectTypeNewYearTree:
        // TODO(ObjectChristmasTree): createWithObjectInfo<ObjectChristmasTree>
        // Until its kind's class lands, an island kind stands as a plain static object.
        return createWithObjectInfo<CMapObjectStatic>(info);
    default:
        // Ships, world-map spots, territories, resources and settlers have no island object.
        return nullptr;
    }
}
