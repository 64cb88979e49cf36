#pragma once

#include <algorithm>
#include <type_traits>
#include <vector>

#include "engine/base/Object.h"

// The observers of one subject: no null, no duplicates, not owned, told in registration order.
// notify() walks a copy, so an observer may add or remove observers (itself included) while it is
// being told; one removed during the walk is not told afterwards. An observer that is a counted
// engine object is held for the length of its call.
template <class Observer>
class ObserverList
{
public:
    bool add(Observer* observer)
    {
        if (!observer || contains(observer)) return false;
        observers_.push_back(observer);
        return true;
    }

    bool remove(Observer* observer)
    {
        auto it = std::find(observers_.begin(), observers_.end(), observer);
        if (it == observers_.end()) return false;
        observers_.erase(it);
        return true;
    }

    bool contains(const Observer* observer) const
    {
        return std::find(observers_.begin(), observers_.end(), observer) != observers_.end();
    }

    bool empty() const { return observers_.empty(); }
    size_t size() const { return observers_.size(); }
    void clear() { observers_.clear(); }
    const std::vector<Observer*>& observers() const { return observers_; }

    template <class Call>
    void notify(Call&& call) const
    {
        const std::vector<Observer*> snapshot = observers_;
        for (Observer* observer : snapshot) {
            if (!observer || !contains(observer)) continue;
            engine::Ref<engine::Object> hold = asObject(observer);
            call(observer);
        }
    }

private:
    static engine::Object* asObject(Observer* observer)
    {
        if constexpr (std::is_polymorphic_v<Observer>)
            return dynamic_cast<engine::Object*>(observer);
        else
            return nullptr;
    }

    std::vector<Observer*> observers_;
};
