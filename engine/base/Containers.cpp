/*
 * Implements a list and a keyed dictionary that hold counted references to their elements. Removal
 * follows one pattern: the reference moves to a local, the container is brought back in order, and
 * only then does the local let go, since a destructor may call back in. The dictionary keeps its
 * entries in a vector for order and a map from key to slot for lookup, and the two must change
 * together.
 */
#include "engine/base/Containers.h"

#include <algorithm>

namespace engine {

Array* Array::create()
{
    return createWith<Array>();
}

Object* Array::objectAtIndex(size_t index) const
{
    return index < objects_.size() ? objects_[index].get() : nullptr;
}

Object* Array::lastObject() const
{
    return objects_.empty() ? nullptr : objects_.back().get();
}

// Compares addresses, so an equal but separate object is not found.
long Array::indexOfObject(const Object* object) const
{
    for (size_t i = 0; i < objects_.size(); ++i)
        if (objects_[i].get() == object) return static_cast<long>(i);
    return -1;
}

void Array::addObject(Object* object)
{
    if (object) objects_.emplace_back(object);
}

void Array::insertObject(Object* object, size_t index)
{
    if (!object) return;
    objects_.emplace(
        objects_.begin() + static_cast<std::ptrdiff_t>(std::min(index, objects_.size())), object);
}

void Array::removeObjectAtIndex(size_t index)
{
    if (index >= objects_.size()) return;
    // Take the reference out before erasing: the element's destructor may look at this array.
    Ref<Object> removed = std::move(objects_[index]);
    objects_.erase(objects_.begin() + static_cast<std::ptrdiff_t>(index));
}

bool Array::removeObject(const Object* object)
{
    const long index = indexOfObject(object);
    if (index < 0) return false;
    removeObjectAtIndex(static_cast<size_t>(index));
    return true;
}

void Array::removeAllObjects()
{
    // The swap empties the list before any element is released, so destructors that look at it
    // find it empty.
    std::vector<Ref<Object>> removed;
    removed.swap(objects_);
}

Dictionary* Dictionary::create()
{
    return createWith<Dictionary>();
}

long Dictionary::position(const std::string& key) const
{
    auto it = index_.find(key);
    return it == index_.end() ? -1 : static_cast<long>(it->second);
}

Object* Dictionary::objectForKey(const std::string& key) const
{
    const long at = position(key);
    return at < 0 ? nullptr : entries_[static_cast<size_t>(at)].second.get();
}

void Dictionary::setObject(Object* object, const std::string& key)
{
    if (!object) {
        removeObjectForKey(key);
        return;
    }
    const long at = position(key);
    if (at >= 0) {
        entries_[static_cast<size_t>(at)].second = object;
        return;
    }
    // The size before the append is the new entry's slot, so the index must be filled first.
    index_.emplace(key, entries_.size());
    entries_.emplace_back(key, object);
}

bool Dictionary::removeObjectForKey(const std::string& key)
{
    const long at = position(key);
    if (at < 0) return false;
    Ref<Object> removed = std::move(entries_[static_cast<size_t>(at)].second);
    // The key may refer to the entry's own text, so it is last used before the entry is erased.
    index_.erase(key);
    entries_.erase(entries_.begin() + at);
    // Later entries have moved down by one: with a, b, c in slots 0, 1, 2, removing a leaves b at
    // 0 and c at 1. This makes removal linear in the number of keys.
    for (auto& [name, slot] : index_)
        if (slot > static_cast<size_t>(at)) --slot;
    return true;
}

void Dictionary::removeAllObjects()
{
    std::vector<Entry> removed;
    removed.swap(entries_);
    // Runs before the local releases the values, so no key points at a slot that is gone.
    index_.clear();
}

std::vector<std::string> Dictionary::allKeys() const
{
    std::vector<std::string> keys;
    keys.reserve(entries_.size());
    for (const Entry& entry : entries_) keys.push_back(entry.first);
    return keys;
}

} // namespace engine
