/*
 * Checks how an observer list behaves when its observers change it in the middle of a
 * notification. The tests pass the list itself to each listener, so a listener can remove another
 * one, or itself, while the list is still going through its entries.
 */
#include "core/utils/ObserverList.h"

#include <gtest/gtest.h>

#include "engine/base/ReleasePool.h"

namespace {

struct Listener
{
    virtual ~Listener() = default;
    virtual void heard(ObserverList<Listener>& list) = 0;
};

struct Counting : Listener
{
    int calls = 0;
    Listener* removeOnCall = nullptr;
    void heard(ObserverList<Listener>& list) override
    {
        ++calls;
        if (removeOnCall) list.remove(removeOnCall);
    }
};

// A counted observer that lets go of its last reference while it is being told.
struct SelfReleasing : engine::Object, Listener
{
    bool init() { return true; }
    engine::Ref<SelfReleasing>* owner = nullptr;
    void heard(ObserverList<Listener>& list) override
    {
        list.remove(this);
        // Leaves the list first, then clears the test's own handle through the pointer, so neither
        // keeps the object alive any longer.
        owner->reset();
        EXPECT_EQ(referenceCount(), 1u); // only the notification's hold is left
    }
};

} // namespace

TEST(ObserverList, IgnoresNullAndDuplicates)
{
    ObserverList<Listener> list;
    Counting a;
    EXPECT_FALSE(list.add(nullptr));
    EXPECT_TRUE(list.add(&a));
    EXPECT_FALSE(list.add(&a));
    list.notify([&](Listener* l) { l->heard(list); });
    EXPECT_EQ(a.calls, 1);
}

TEST(ObserverList, AnObserverRemovedDuringNotifyIsNotToldAfterwards)
{
    ObserverList<Listener> list;
    Counting first, second, third;
    // The first listener takes the second off the list before its turn, while the third must still
    // be reached.
    first.removeOnCall = &second;
    second.removeOnCall = &first; // would only matter if second were still called
    list.add(&first);
    list.add(&second);
    list.add(&third);
    list.notify([&](Listener* l) { l->heard(list); });
    EXPECT_EQ(first.calls, 1);
    EXPECT_EQ(second.calls, 0);
    EXPECT_EQ(third.calls, 1);
    EXPECT_EQ(list.size(), 2u);
}

TEST(ObserverList, HoldsCountedObserversDuringTheirCall)
{
    ObserverList<Listener> list;
    engine::Ref<SelfReleasing> observer = engine::createWith<SelfReleasing>();
    // Empties the pool so that the handle is the only reference; a reference left there would make
    // the count inside the call 2.
    engine::ReleasePool::current().drain();
    observer->owner = &observer;
    list.add(observer.get());
    // Counted while the observer still lives, so one less afterwards shows that it was destroyed
    // by the time notify returned.
    const auto before = engine::Object::liveCount();
    list.notify([&](Listener* l) { l->heard(list); });
    EXPECT_FALSE(observer);
    EXPECT_EQ(engine::Object::liveCount(), before - 1);
}
