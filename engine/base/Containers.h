#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/base/Object.h"
#include <map>

namespace engine {

// A counted list of counted objects, for values that several owners share (the game's variant
// arrays). It holds a reference to each element. Walk a copy of objects() when the walk may
// change the list.
class Array : public Object
{
public:
    // A new autoreleased empty array.
    static Array* create();
    bool init() { return true; }

    size_t count() const { return objects_.size(); }
    bool empty() const { return objects_.empty(); }
    // Null past the end.
    Object* objectAtIndex(size_t index) const;
    Object* lastObject() const;
    // The position of the first occurrence, or -1.
    long indexOfObject(const Object* object) const;
    bool containsObject(const Object* object) const { return indexOfObject(object) >= 0; }

    // Null is not stored.
    void addObject(Object* object);
    // Past the end appends.
    void insertObject(Object* object, size_t index);
    void removeObjectAtIndex(size_t index);
    // The first occurrence; false when there is none.
    bool removeObject(const Object* object);
    void removeAllObjects();

    const std::vector<Ref<Object>>& objects() const { return objects_; }
    std::vector<Ref<Object>>::const_iterator begin() const { return objects_.begin(); }
    std::vector<Ref<Object>>::const_iterator end() const { return objects_.end(); }

private:
    std::vector<Ref<Object>> objects_;
};

// A counted dictionary of counted objects keyed by text, walked in the order the keys were first
// set. Game classes derive from it to give it typed values.
class Dictionary : public Object
{
public:
    using Entry = std::pair<std::string, Ref<Object>>;

    // A new autoreleased empty dictionary.
    static Dictionary* create();
    bool init() { return true; }

    size_t count() const { return entries_.size(); }
    // Null for a key that is not set.
    Object* objectForKey(const std::string& key) const;
    // Replacing keeps the key's place; null removes the key.
    void setObject(Object* object, const std::string& key);
    bool removeObjectForKey(const std::string& key);
    void removeAllObjects();
    std::vector<std::string> allKeys() const;

    const std::vector<Entry>& entries() const { return entries_; }
    std::vector<Entry>::const_iterator begin() const { return entries_.begin(); }
    std::vector<Entry>::const_iterator end() const { return entries_.end(); }

private:
    long position(const std::string& key) const;

    std::vector<Entry> entries_;
    std::map<std::string, size_t, std::less<>> index_;
};

// Erases the elements that match, destroying them only once the list is consistent again: an
// element's destructor (a callback's captures, a released object) may reach back into the list.
template <class T, class Removed>
void eraseThenDestroy(std::vector<T>& list, Removed removed)
{
    std::vector<T> kept;
    std::vector<T> dead;
    kept.reserve(list.size());
    for (T& element : list) (removed(element) ? dead : kept).push_back(std::move(element));
    list.swap(kept);
    // `dead` goes here, after the list is whole.
}

} // namespace engine
