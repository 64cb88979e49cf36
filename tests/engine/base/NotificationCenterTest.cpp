/*
 * Checks that observers may be added, removed or released while a notification is being posted,
 * and that the post under way copes with it.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/base/NotificationCenter.h"
#include "engine/base/ReleasePool.h"
#include "engine/scene/Node.h"

using namespace engine;

TEST(NotificationCenter, ObserversComeAndGoDuringAPost)
{
    NotificationCenter center;
    std::string log;
    int a = 0, b = 0, c = 0, late = 0;
    center.addObserver(&a, "tick", [&](Object*) {
        log += "a";
        center.removeObserver(&b, "tick");
        center.addObserver(&late, "tick", [&](Object*) { log += "L"; });
    });
    center.addObserver(&b, "tick", [&](Object*) { log += "b"; });
    center.addObserver(&c, "tick", [&](Object*) {
        log += "c";
        center.removeObserver(&c, "tick");
    });
    center.addObserver(&c, "tock", [&](Object*) { log += "t"; });
    // Target and name together are the key, so a second observer for the same pair is dropped.
    center.addObserver(&a, "tick", [&](Object*) { log += "dup"; }); // ignored

    center.postNotification("tick");
    center.postNotification("tick");
    center.postNotification("tock");
    // The first post gives ac: b is removed before its turn and late has to wait. The second gives
    // aL, as c removed itself, and tock gives t.
    EXPECT_EQ(log, "acaLt");
    EXPECT_EQ(center.removeAllObservers(&c), 1);
    EXPECT_FALSE(center.hasObserver(&c, "tock"));
}

TEST(NotificationCenter, ObjectObserverReleasingItselfIsHeldForTheCall)
{
    NotificationCenter center;
    Node* observer = Node::create();
    observer->retain();
    // Leaves the test's own retain as the one reference, which the callback then gives up.
    ReleasePool::current().drain();
    bool stillThere = false;
    center.addObserver(observer, "close", [&](Object*) {
        center.removeAllObservers(observer);
        observer->release();
        stillThere = observer->getTag() == -1; // the sanitizer build fails a freed read
    });
    center.postNotification("close");
    EXPECT_TRUE(stillThere);
    center.postNotification("close");
}
