#pragma once

#include <string>

#include "core/data/ResBundle.h"
#include "core/utils/Singleton.h"
#include "engine/base/Object.h"

// What the two holiday visitors share: every so often, never sooner after a restart, the island
// gets one drop to carry for a while. The time of the last drop lives in the main state.
class HolidayVisitorTimer : public engine::Object
{
public:
    void updateTime(float dt);

    const ResPack& getDrop() const { return drop_; }
    float getRecreateTime() const { return recreateTime_; }
    float getLifeTime() const { return lifeTime_; }
    int getLastDropTime() const { return lastDropTime_; }

protected:
    // Reads the settings of the namespace with the keys' prefix, and starts the one-second timer.
    void start(const std::string& ns, const std::string& prefix, const char* lastTimeKey);
    // Hands the drop to the island.
    virtual void deliverDrop() = 0;

    float recreateTime_ = 60;
    int timeSinceLast_ = 0;
    float lifeTime_ = 5;
    int lastDropTime_ = 0;
    ResPack drop_;

private:
    const char* lastTimeKey_ = "";
};

// The Easter event: a rabbit of the island that carries nothing gets the event's drop.
class CEasterEventController : public HolidayVisitorTimer
{
public:
    static CEasterEventController& shared() { return processWide<CEasterEventController>(); }

    // Does nothing unless the running event is Easter.
    void initialization();
    virtual bool getIsActive() const { return active_; }
    virtual int getEventResId() const { return eventResId_; }

private:
    CEasterEventController() = default;
    friend CEasterEventController& processWide<CEasterEventController>();
    void deliverDrop() override;

    bool active_ = false;
    int eventResId_ = 0;
};

// St Patrick's event: the event character walks onto the island carrying the drop.
class CPatrickEventController : public HolidayVisitorTimer
{
public:
    static CPatrickEventController& shared() { return processWide<CPatrickEventController>(); }

    // Does nothing unless the running event is St Patrick's.
    void initialization();

private:
    CPatrickEventController() = default;
    friend CPatrickEventController& processWide<CPatrickEventController>();
    void deliverDrop() override;
};
