#pragma once

#include "map/objects/live/CMapObjectLiveWalkers.h"

// The story's people on the island: between short walks they now and then stop and look about.
class StoryPerson : public CMapObjectLivePerson
{
public:
    static constexpr float kIdleDelay = 0.03f;
    static constexpr int kTag = 14;

    void processIdleState() override;
};

class ObjectLiveCounselor : public StoryPerson
{
public:
    static ObjectLiveCounselor* create();
};

class ObjectLivePrincess : public StoryPerson
{
public:
    static ObjectLivePrincess* create();
};

class ObjectLiveHero : public StoryPerson
{
public:
    static ObjectLiveHero* create();
};
