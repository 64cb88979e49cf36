/*
 * Delivers integer events to the observers registered for them, kept in a map from event to an
 * ordered list. An entry pairs the pointer to call with a counted reference where the observer is
 * also an engine object. The removal methods take entries out of the map into a local that dies on
 * return, so releasing an observer happens last. notify walks a copy and checks each entry against
 * the live map.
 */
#include "interface/notifications/CNotificationCenter.h"

#include <algorithm>

CNotificationCenter* CNotificationCenter::create()
{
    return engine::createWith<CNotificationCenter>();
}

CNotificationCenter::~CNotificationCenter()
{
    removeAllObserver();
}

bool CNotificationCenter::isObserving(int event, const INotificationObserver* observer) const
{
    const auto found = observers_.find(event);
    if (found == observers_.end()) return false;
    return std::any_of(found->second.begin(), found->second.end(),
                       [observer](const Entry& entry) { return entry.observer == observer; });
}

size_t CNotificationCenter::observerCount(int event) const
{
    const auto found = observers_.find(event);
    return found == observers_.end() ? 0 : found->second.size();
}

void CNotificationCenter::addObserver(int event, INotificationObserver* observer)
{
    if (!observer || isObserving(event, observer)) return;
    // The cast gives null for an observer that is not an engine::Object. Nothing keeps such an
    // observer alive, so it must be removed before it is destroyed.
    observers_[event].push_back({observer, dynamic_cast<engine::Object*>(observer)});
}

void CNotificationCenter::removeObserver(int event, INotificationObserver* observer)
{
    const auto found = observers_.find(event);
    if (found == observers_.end()) return;
    // The entries leave the map before their references go, so a destructor reaching back here
    // finds the centre consistent.
    std::vector<Entry> gone;
    auto& list = found->second;
    for (auto it = list.begin(); it != list.end();) {
        if (it->observer == observer) {
            gone.push_back(std::move(*it));
            it = list.erase(it);
        } else {
            ++it;
        }
    }
    if (list.empty()) observers_.erase(found);
}

void CNotificationCenter::removeObserver(INotificationObserver* observer)
{
    // The keys are copied first, because each removal may erase a map node and invalidate an
    // iterator over the map.
    std::vector<int> events;
    for (const auto& [event, list] : observers_) events.push_back(event);
    for (int event : events) removeObserver(event, observer);
}

void CNotificationCenter::removeObserversByEvent(int event)
{
    const auto found = observers_.find(event);
    if (found == observers_.end()) return;
    const std::vector<Entry> gone = std::move(found->second);
    observers_.erase(found);
}

void CNotificationCenter::removeAllObserver()
{
    const auto gone = std::move(observers_);
    // A moved-from map has no promised content, so it is emptied explicitly.
    observers_.clear();
}

void CNotificationCenter::notify(int event, engine::Object* object)
{
    const auto found = observers_.find(event);
    if (found == observers_.end()) return;
    // A handler may drop the last outside reference to the centre, which is still needed for the
    // rest of the loop.
    engine::Ref<CNotificationCenter> keep(this);
    const std::vector<Entry> snapshot = found->second; // holds every observer through the call
    // With A, B and C registered, if A's handler removes B and adds D, then C is still called, B
    // is skipped and D waits for the next post.
    for (const Entry& entry : snapshot)
        if (isObserving(event, entry.observer))
            entry.observer->handleNotification(this, event, object);
}
