#include "engine/base/Object.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <map>
#include <mutex>
#include <typeinfo>
#include <unordered_set>

#include "engine/base/ObjectCensus.h"
#include "engine/base/ReleasePool.h"

namespace engine {

namespace {
std::atomic<int64_t> liveObjects{0};

// The objects made since the census started. Objects are made on the online threads too.
struct Census
{
    std::atomic<bool> on{false};
    std::mutex lock;
    std::unordered_set<const Object*> alive;
};

Census& census()
{
    static Census* shared = new Census; // outlives every object, even those freed at exit
    return *shared;
}
} // namespace

Object::Object()
{
    ++liveObjects;
    if (Census& c = census(); c.on.load(std::memory_order_relaxed)) {
        std::lock_guard<std::mutex> hold(c.lock);
        c.alive.insert(this);
    }
}

Object::~Object()
{
    --liveObjects;
    if (Census& c = census(); c.on.load(std::memory_order_relaxed)) {
        std::lock_guard<std::mutex> hold(c.lock);
        c.alive.erase(this);
    }
}

void ObjectCensus::start()
{
    census().on = true;
}

bool ObjectCensus::started()
{
    return census().on;
}

// An object that is still being made or unmade on another thread names a base class; that
// only blurs the count by one.
std::vector<std::pair<std::string, int64_t>> ObjectCensus::byClass()
{
    std::map<std::string, int64_t> counts;
    {
        Census& c = census();
        std::lock_guard<std::mutex> hold(c.lock);
        for (const Object* object : c.alive) ++counts[typeid(*object).name()];
    }
    std::vector<std::pair<std::string, int64_t>> sorted(counts.begin(), counts.end());
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
    return sorted;
}

int64_t Object::liveCount()
{
    return liveObjects.load();
}

void Object::retain()
{
    assert(references_ > 0);
    ++references_;
}

void Object::release()
{
    assert(references_ > 0);
    if (--references_ == 0) delete this;
}

Object* Object::autorelease()
{
    ReleasePool::current().add(this);
    return this;
}

ReleasePool& ReleasePool::current()
{
    thread_local ReleasePool pool;
    return pool;
}

void ReleasePool::add(Object* object)
{
    objects_.push_back(object);
}

void ReleasePool::drain()
{
    // A destructor may autorelease further objects; keep going until the pool stays empty.
    while (!objects_.empty()) {
        std::vector<Object*> batch;
        batch.swap(objects_);
        for (Object* object : batch) object->release();
    }
}

bool ReleasePool::contains(const Object* object) const
{
    for (const Object* held : objects_)
        if (held == object) return true;
    return false;
}

} // namespace engine
