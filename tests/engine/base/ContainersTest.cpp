/*
 * Checks the order, lookup and ownership rules of the engine's array and dictionary. Items are
 * created autoreleased, put into a container and then left to it by draining the release pool.
 * From there on the global count of live objects shows whether the container holds exactly what it
 * should, and whether it lets go of everything at the end.
 */
#include "engine/base/Containers.h"
#include "engine/base/ReleasePool.h"

#include <gtest/gtest.h>

namespace {

class Item : public engine::Object
{
public:
    bool init(int value)
    {
        value_ = value;
        return true;
    }
    int value() const { return value_; }

private:
    int value_ = 0;
};

// The new item belongs to the release pool, so it dies at the next drain unless a container has
// retained it.
Item* item(int value)
{
    return engine::createWith<Item>(value);
}

} // namespace

TEST(Containers, ArrayHoldsItsElementsUntilTheyAreRemoved)
{
    const auto before = engine::Object::liveCount();
    {
        engine::Ref<engine::Array> array = engine::Array::create();
        Item* a = item(1);
        Item* b = item(2);
        array->addObject(a);
        array->addObject(b);
        // A null object is ignored, and an index past the end, such as 99 below, appends. The
        // values end up as 0, 1, 2, 9.
        array->addObject(nullptr);
        array->insertObject(item(0), 0);
        array->insertObject(item(9), 99);
        // After this the array holds the sole references, so the raw pointers a and b are good
        // just as long as their items stay in it.
        engine::ReleasePool::current().drain();
        ASSERT_EQ(array->count(), 4u);
        EXPECT_EQ(static_cast<Item*>(array->objectAtIndex(0))->value(), 0);
        EXPECT_EQ(static_cast<Item*>(array->lastObject())->value(), 9);
        EXPECT_EQ(array->objectAtIndex(4), nullptr);
        EXPECT_EQ(array->indexOfObject(b), 2);
        EXPECT_TRUE(array->removeObject(a));
        EXPECT_FALSE(array->removeObject(a)); // a is gone with its last reference
        // An index out of range removes nothing.
        array->removeObjectAtIndex(7);
        EXPECT_EQ(array->count(), 3u);
        // The array itself and its three remaining items make four.
        EXPECT_EQ(engine::Object::liveCount(), before + 4);
    }
    EXPECT_EQ(engine::Object::liveCount(), before);
}

TEST(Containers, DictionaryKeepsFirstSetOrderAndCanBeSubclassed)
{
    class Named : public engine::Dictionary
    {
    public:
        Item* itemForKey(const std::string& key) const
        {
            return static_cast<Item*>(objectForKey(key));
        }
    };
    const auto before = engine::Object::liveCount();
    {
        engine::Ref<Named> dictionary = engine::createWith<Named>();
        dictionary->setObject(item(1), "zeta");
        dictionary->setObject(item(2), "alpha");
        dictionary->setObject(item(3), "mid");
        dictionary->setObject(item(4), "zeta"); // replaced in place
        engine::ReleasePool::current().drain();
        EXPECT_EQ(dictionary->allKeys(), (std::vector<std::string>{"zeta", "alpha", "mid"}));
        EXPECT_EQ(dictionary->itemForKey("zeta")->value(), 4);
        EXPECT_EQ(dictionary->objectForKey("none"), nullptr);
        // The dictionary and three items: the first "zeta" item lost its last reference in the
        // drain.
        EXPECT_EQ(engine::Object::liveCount(), before + 4);

        EXPECT_TRUE(dictionary->removeObjectForKey("zeta"));
        EXPECT_FALSE(dictionary->removeObjectForKey("zeta"));
        // Setting null removes the key. With "zeta" gone too, "mid" moves from third place to
        // first, and lookups must still find the right objects.
        dictionary->setObject(nullptr, "alpha");
        dictionary->setObject(item(5), "new");
        EXPECT_EQ(dictionary->allKeys(), (std::vector<std::string>{"mid", "new"}));
        EXPECT_EQ(dictionary->itemForKey("mid")->value(), 3);
        EXPECT_EQ(dictionary->itemForKey("new")->value(), 5);
        std::string walked;
        for (const auto& [key, object] : *dictionary) walked += key;
        EXPECT_EQ(walked, "midnew");
    }
    // Item 5 was made after the earlier drain, so the pool still holds it when the dictionary is
    // gone.
    engine::ReleasePool::current().drain();
    EXPECT_EQ(engine::Object::liveCount(), before);
}
