#pragma once

#include <utility>
#include <vector>

namespace engine {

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
