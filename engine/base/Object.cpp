#include "engine/base/Object.h"

#include <atomic>
#include <cassert>

#include "engine/base/ReleasePool.h"

namespace engine {

namespace {
std::atomic<int64_t> liveObjects{0};
}

Object::Object()
{
    ++liveObjects;
}

Object::~Object()
{
    --liveObjects;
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
