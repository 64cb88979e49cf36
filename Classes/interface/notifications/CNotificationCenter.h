#pragma once

#include <map>
#include <vector>

#include "engine/base/Object.h"

class INotificationCenter;

// Whoever listens to the game's own events.
class INotificationObserver
{
public:
    virtual ~INotificationObserver() = default;
    virtual void handleNotification(INotificationCenter* center, int event,
                                    engine::Object* object) = 0;
};

class INotificationCenter
{
public:
    virtual ~INotificationCenter() = default;
    virtual void notify(int event, engine::Object* object) = 0;
    virtual void addObserver(int event, INotificationObserver* observer) = 0;
    virtual void removeObserver(int event, INotificationObserver* observer) = 0;
    virtual void removeObserver(INotificationObserver* observer) = 0;
    virtual void removeObserversByEvent(int event) = 0;
    virtual void removeAllObserver() = 0;
};

// The events carried on the HUD's centre.
enum kNotificationEvent : int {
    kNotificationCelebrationBegan = 0, // a level-up window is queued, an achievement banner shows
    kNotificationCelebrationEnded = 1, // the level-up window has closed, the banner has hidden
};

// A small bus of integer events: each event has its observers, each at most once and called in
// the order they registered. An observer that is a counted object is kept alive by each event it
// listens to, so one that forgets to leave is never called after it died. Observers may come and
// go while an event is being told: the event goes to those registered when it was posted, except
// those that have left meanwhile.
class CNotificationCenter : public engine::Object, public INotificationCenter
{
public:
    static CNotificationCenter* create();
    bool init() { return true; }

    void notify(int event, engine::Object* object) override;
    void addObserver(int event, INotificationObserver* observer) override;
    void removeObserver(int event, INotificationObserver* observer) override;
    void removeObserver(INotificationObserver* observer) override;
    void removeObserversByEvent(int event) override;
    void removeAllObserver() override;

    bool isObserving(int event, const INotificationObserver* observer) const;
    size_t observerCount(int event) const;

protected:
    ~CNotificationCenter() override;

private:
    struct Entry
    {
        INotificationObserver* observer = nullptr;
        engine::Ref<engine::Object> keep; // set when the observer is a counted object
    };
    std::map<int, std::vector<Entry>> observers_;
};
