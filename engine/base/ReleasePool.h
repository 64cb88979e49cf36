#pragma once

#include <cstddef>
#include <vector>

namespace engine {

class Object;

// Holds the references handed over by autorelease() until the next drain. Each thread has its own
// pool; the director drains the frame thread's pool after every frame, and a worker thread that
// creates counted objects drains its own with a ReleasePool::Scope.
class ReleasePool
{
public:
    static ReleasePool& current();

    ReleasePool() = default;
    ReleasePool(const ReleasePool&) = delete;
    ReleasePool& operator=(const ReleasePool&) = delete;
    // A thread that ends lets go of what it still held.
    ~ReleasePool() { drain(); }

    void add(Object* object);
    // Releases everything added so far, including objects added while draining.
    void drain();
    bool contains(const Object* object) const;
    size_t size() const { return objects_.size(); }

    // Drains the thread's pool when it goes out of scope.
    struct Scope
    {
        Scope() = default;
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
        ~Scope() { ReleasePool::current().drain(); }
    };

private:
    std::vector<Object*> objects_;
};

} // namespace engine
