#pragma once

// The kinds of things on the island and the world map, bound to rec-type names at start-up.
enum kObjectType {
    kObjectTypeNone = 0,
    kObjectTypePort = 1,
    kObjectTypeCastle = 2,
    kObjectTypeDwelling = 3,
    kObjectTypeRoad = 4,
    kObjectTypeStoneRoad = 5,
    kObjectTypeDecoration = 6,
    kObjectTypeLantern = 7,
    kObjectTypeBench = 8,
    kObjectTypeStorage = 9,
    kObjectTypePlant = 10,
    kObjectTypeGarbage = 11,
    kObjectTypeProduction = 12,
    kObjectTypeTribune = 13,
    kObjectTypeTradeGuild = 14,
    kObjectTypeTradeShip = 15,
    kObjectTypeMilitary = 16,
    kObjectTypeBarrack = 17,
    kObjectTypeTree = 18,
    kObjectTypeBigTree = 19,
    kObjectTypeStump = 20,
    kObjectTypeBigStump = 21,
    kObjectTypeBigStone = 22,
    kObjectTypeMango = 23,
    kObjectTypeFence = 24,
    kObjectTypeStoneFence = 25,
    kObjectTypeRopeFence = 26,
    kObjectTypeShip = 27,
    kObjectTypeExternalPort = 28,
    kObjectTypeExternalEventPort = 29,
    kObjectTypeEnemySpot = 30,
    kObjectTypeAnomaly = 31,
    kObjectTypeTerritory = 32,
    kObjectTypeNewYearTree = 33,
    kObjectTypeResource = 34,
    kObjectTypeSettler = 35,
};

// The costed actions of a map object.
enum kObjectActionType {
    kObjectActionGrade = 1, // build or upgrade
    kObjectActionDeal = 2,
    kObjectActionRepair = 3,
};

// What a bundle attached to an object is for, bound to rec-type names at start-up.
enum kObjectResBundleType {
    kObjectResBundleNone = 0,
    kObjectResBundleGrade = 1,
    kObjectResBundleGradeRevenue = 2,
    kObjectResBundleDeal = 3,
    kObjectResBundleDealRevenue = 4,
    kObjectResBundleRepair = 5,
    kObjectResBundleRepairRevenue = 6,
    kObjectResBundlePortExport = 7,
    kObjectResBundlePortMilitary = 8,
    kObjectResBundleTrade = 9,
};
