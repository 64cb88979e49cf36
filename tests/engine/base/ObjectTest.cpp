/*
 * Checks the reference counting that the engine's objects rest on: the release pool, the Ref
 * holder, failed creation and the census of live objects. Probes add to a counter as they are
 * destroyed, so the tests can tell the moment an object goes.
 */
#include "engine/base/Object.h"
#include "engine/base/ObjectCensus.h"
#include "engine/base/ReleasePool.h"

#include <gtest/gtest.h>
#include <typeinfo>
#include <vector>

namespace {

class Probe : public engine::Object
{
public:
    bool init(int* destroyed)
    {
        destroyed_ = destroyed;
        return true;
    }
    ~Probe() override
    {
        if (destroyed_) ++*destroyed_;
    }

private:
    int* destroyed_ = nullptr;
};

class Refuses : public engine::Object
{
public:
    bool init() { return false; }
};

} // namespace

TEST(Object, AutoreleasedObjectLivesUntilDrainUnlessHeld)
{
    int destroyed = 0;
    auto& pool = engine::ReleasePool::current();
    auto* loose = engine::createWith<Probe>(&destroyed);
    engine::Ref<Probe> held = engine::createWith<Probe>(&destroyed);
    EXPECT_TRUE(pool.contains(loose));
    pool.drain();
    EXPECT_EQ(destroyed, 1);
    // The drain gave back the pool's reference, leaving just the one in held.
    EXPECT_EQ(held->referenceCount(), 1u);
    held.reset();
    EXPECT_EQ(destroyed, 2);
}

// A failed init makes createWith return null, and the object is gone at once, without a drain.
TEST(Object, RefusedInitLeaksNothing)
{
    const auto before = engine::Object::liveCount();
    EXPECT_EQ(engine::createWith<Refuses>(), nullptr);
    EXPECT_EQ(engine::Object::liveCount(), before);
}

TEST(Object, RefAssignmentKeepsCountsBalanced)
{
    int destroyed = 0;
    engine::Ref<Probe> a = engine::createWith<Probe>(&destroyed);
    engine::Ref<Probe> b = a;
    // Self-assignment must not drop the object between release and retain.
    a = a;
    // Both name the same object, so b gives up one reference and takes over the one from a, which
    // is left empty.
    b = std::move(a);
    EXPECT_FALSE(a);
    engine::ReleasePool::current().drain();
    EXPECT_EQ(destroyed, 0);
    EXPECT_EQ(b->referenceCount(), 1u);
    b = nullptr;
    EXPECT_EQ(destroyed, 1);
}

// The census knows only the objects made after it started, names them by their own class, and
// forgets each as it goes.
TEST(Object, CensusCountsLiveObjectsByTheirClass)
{
    int destroyed = 0;
    engine::Ref<Probe> before = engine::createWith<Probe>(&destroyed);
    EXPECT_TRUE(engine::ObjectCensus::byClass().empty());
    engine::ObjectCensus::start();
    ASSERT_TRUE(engine::ObjectCensus::started());
    std::vector<engine::Ref<Probe>> probes;
    for (int i = 0; i < 3; ++i) probes.emplace_back(engine::createWith<Probe>(&destroyed));
    struct Other : engine::Object
    {
        bool init() { return true; }
    };
    engine::Ref<Other> other = engine::createWith<Other>();
    auto count = [](const char* name) {
        for (const auto& [type, live] : engine::ObjectCensus::byClass())
            if (type == name) return live;
        // The type is spelled out because both returns of the lambda must deduce the same one; a
        // plain 0 would be an int.
        return int64_t{0};
    };
    // Three and not four, as the probe called before was made ahead of start().
    EXPECT_EQ(count(typeid(Probe).name()), 3);
    EXPECT_EQ(count(typeid(Other).name()), 1);
    EXPECT_EQ(engine::ObjectCensus::byClass().front().first, typeid(Probe).name());
    probes.pop_back();
    other.reset();
    // The pool still holds references to the objects just dropped, so the counts fall only after
    // this drain.
    engine::ReleasePool::current().drain();
    EXPECT_EQ(count(typeid(Probe).name()), 2);
    EXPECT_EQ(count(typeid(Other).name()), 0);
}
