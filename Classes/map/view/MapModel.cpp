/*
 * Keeps the island's object lists, matching members by pointer. Nulls are dropped on the way in,
 * and taking out an object that is not listed leaves its list as it was. Changes to the placed
 * objects also raise a revision number, from which a reader can tell that the list may have
 * changed.
 */
#include "map/view/MapModel.h"

#include <algorithm>

namespace {

template <class T>
void eraseFrom(std::vector<engine::Ref<T>>& list, const T* object)
{
    auto it = std::find_if(list.begin(), list.end(),
                           [object](const engine::Ref<T>& entry) { return entry.get() == object; });
    // Erasing gives up the list's reference, so a caller that still needs the object must hold its
    // own. Only the first match goes.
    if (it != list.end()) list.erase(it);
}

template <class T>
bool listed(const std::vector<engine::Ref<T>>& list, const T* object)
{
    return std::any_of(list.begin(), list.end(),
                       [object](const engine::Ref<T>& entry) { return entry.get() == object; });
}

} // namespace

MapModel* MapModel::create()
{
    return engine::createWith<MapModel>();
}

MapModel::~MapModel() = default;

void MapModel::addMapObject(CMapObjectStatic* object)
{
    if (!object) return;
    objects_.emplace_back(object);
    ++objectsRevision_;
}

void MapModel::removeMapObject(CMapObjectStatic* object)
{
    eraseFrom(objects_, object);
    ++objectsRevision_;
}

void MapModel::addObjectLive(CMapObjectLive* object)
{
    if (object) objectsLive_.emplace_back(object);
}

void MapModel::removeObjectLive(CMapObjectLive* object)
{
    eraseFrom(objectsLive_, object);
}

void MapModel::addObjectToObjectsQueue(CMapObjectStatic* object)
{
    if (object && !listed(objectsQueue_, object)) objectsQueue_.emplace_back(object);
}

void MapModel::removeObjectFromObjectsQueue(CMapObjectStatic* object)
{
    eraseFrom(objectsQueue_, object);
}

void MapModel::addMapLock(CCMapLock* lock)
{
    if (lock) mapLocks_.emplace_back(lock);
}

CCMapLock* MapModel::getMapLock(int areaId) const
{
    // Should two locks share an area, the one added first is returned.
    for (const auto& lock : mapLocks_)
        if (lock->getAreaID() == areaId) return lock.get();
    return nullptr;
}
