/*
 * Makes the counselor, the princess and the hero, all under one tag, and gives them a shared idle
 * step: an even draw between playing the idle animation and the idle step of CMapObjectLivePerson.
 */
#include "map/objects/live/StoryPersons.h"

#include "engine/base/Random.h"

namespace {

template <class T>
T* makePerson(const char* name, float walkSpeed)
{
    T* person = CMapObjectLive::createWithName<T>(name, walkSpeed, 75.0f);
    if (person) person->setTag(StoryPerson::kTag);
    return person;
}

} // namespace

void StoryPerson::processIdleState()
{
    // Both outcomes begin without a delegate and not running.
    setObjectLiveDelegate(nullptr);
    setIsRunning(false);
    if (engine::Random::range(0, 1) == 0) {
        stopAllActions();
        setState(kMapObjectLiveStateBusy);
        addAnimation("idle", false, 1, kIdleDelay);
        return;
    }
    CMapObjectLivePerson::processIdleState();
}

ObjectLiveCounselor* ObjectLiveCounselor::create()
{
    return makePerson<ObjectLiveCounselor>("counselor", 9.5f);
}

ObjectLivePrincess* ObjectLivePrincess::create()
{
    return makePerson<ObjectLivePrincess>("princess", 9.5f);
}

ObjectLiveHero* ObjectLiveHero::create()
{
    return makePerson<ObjectLiveHero>("hero", 8.0f);
}
