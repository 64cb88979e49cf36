/*
 * Keeps a flat list of subscriptions and calls those matching a posted name, synchronously and in
 * the order they were added. Removal marks an entry before erasing it, and a post in progress
 * works from shared copies of the entries, so the mark reaches it even after the list has changed.
 * Nothing here locks, so calls from several threads must not overlap.
 */
#include "engine/base/NotificationCenter.h"

#include <algorithm>

#include "engine/base/Containers.h"
#include "engine/base/Object.h"

namespace engine {

struct NotificationCenter::Observer
{
    const void* observer = nullptr;
    // Not retained while merely subscribed, so an Object has to be removed before it is destroyed.
    // Null for observers added by plain address.
    Object* holder = nullptr;
    std::string name;
    Callback callback;
    bool removed = false;
};

NotificationCenter& NotificationCenter::shared()
{
    static NotificationCenter* center = new NotificationCenter(); // lives for the process
    return *center;
}

void NotificationCenter::addObserver(Object* observer, const std::string& name, Callback callback)
{
    add(observer, observer, name, std::move(callback));
}

void NotificationCenter::addObserver(const void* observer, const std::string& name,
                                     Callback callback)
{
    add(observer, nullptr, name, std::move(callback));
}

void NotificationCenter::add(const void* observer, Object* holder, const std::string& name,
                             Callback callback)
{
    // A null observer is ignored, and so is a repeated pair, whose new callback is dropped.
    if (!observer || hasObserver(observer, name)) return;
    auto entry = std::make_shared<Observer>();
    entry->observer = observer;
    entry->holder = holder;
    entry->name = name;
    entry->callback = std::move(callback);
    observers_.push_back(std::move(entry));
}

void NotificationCenter::removeObserver(const void* observer, const std::string& name)
{
    auto gone = std::find_if(observers_.begin(), observers_.end(), [&](const auto& entry) {
        return entry->observer == observer && entry->name == name;
    });
    if (gone == observers_.end()) return;
    (*gone)->removed = true;
    eraseThenDestroy(observers_, [](const auto& entry) { return entry->removed; });
}

int NotificationCenter::removeAllObservers(const void* observer)
{
    int removed = 0;
    // Marks every entry before erasing any, so that a post under way skips them all.
    for (const auto& entry : observers_)
        if (entry->observer == observer) {
            entry->removed = true;
            ++removed;
        }
    eraseThenDestroy(observers_, [](const auto& entry) { return entry->removed; });
    return removed;
}

bool NotificationCenter::hasObserver(const void* observer, const std::string& name) const
{
    return std::any_of(observers_.begin(), observers_.end(), [&](const auto& entry) {
        return entry->observer == observer && entry->name == name;
    });
}

void NotificationCenter::postNotification(const std::string& name, Object* data)
{
    // Work on a copy: observers come and go while they are called. The copy shares the entries, so
    // one removed during the post is seen as removed.
    std::vector<std::shared_ptr<Observer>> called;
    for (const auto& entry : observers_)
        if (entry->name == name) called.push_back(entry);
    // Holds the data through the whole post, even if a callback drops the last other reference to
    // it.
    Ref<Object> keepData(data);
    for (const auto& entry : called) {
        // If A's callback removes B during the post, B is still in the copy but is skipped here.
        if (entry->removed) continue;
        // With a null holder this holds nothing, and a plain address must then outlive its own
        // callback.
        Ref<Object> hold(entry->holder);
        Callback callback = entry->callback;
        callback(data);
    }
}

} // namespace engine
