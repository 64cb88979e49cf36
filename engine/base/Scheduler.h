#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_set>
#include <vector>

namespace engine {

class Object;

// Update priorities that the engine itself uses. Lower runs first.
enum SchedulerPriority : int {
    kPrioritySystem = INT32_MIN, // the action manager: actions move nodes before anyone reads them
    kPriorityNonSystemMin = INT32_MIN + 1,
};

// Runs the frame's work for whoever asks: per-frame updates, ordered by priority (lower first, then
// by registration), and keyed interval timers. A target is any address: a node, a controller that
// is no node, or anything else that names who owns a callback. When the target is a counted
// Object, pass it as such: it is then held for the length of each call, so that a callback may
// release its own target and return safely.
//
// Everything here may be called from inside a callback: a callback may unschedule itself or others,
// schedule new work (which first runs on the next tick), or free its target. Only
// performFunctionInMainThread may be called from other threads.
class Scheduler
{
public:
    using Callback = std::function<void(float)>;
    static constexpr int kRepeatForever = -1;

    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // --- per-frame updates: one per target; scheduling again only changes the priority.
    void scheduleUpdate(Callback callback, const void* target, int priority, bool paused = false);
    void scheduleUpdate(Callback callback, Object* target, int priority, bool paused = false);
    void unscheduleUpdate(const void* target);
    bool isUpdateScheduled(const void* target) const;

    // --- timers, keyed by (target, key). The first call comes after `delay` when it is positive,
    // otherwise after one full interval; interval 0 means every frame. `repeat` counts the calls
    // after the first (kRepeatForever for no end). Scheduling an existing key only renews its
    // interval, repeat and delay. The callback receives the time since its previous call.
    void schedule(Callback callback, const void* target, const std::string& key, float interval,
                  int repeat = kRepeatForever, float delay = 0, bool paused = false);
    void schedule(Callback callback, Object* target, const std::string& key, float interval,
                  int repeat = kRepeatForever, float delay = 0, bool paused = false);
    void scheduleOnce(Callback callback, const void* target, const std::string& key, float delay);
    void scheduleOnce(Callback callback, Object* target, const std::string& key, float delay);
    void unschedule(const std::string& key, const void* target);
    bool isScheduled(const std::string& key, const void* target) const;

    // Removes the target's update and timers and forgets that it was paused.
    void unscheduleAllForTarget(const void* target);
    void unscheduleAll();

    // A paused target keeps its work but gets no calls until resumed; this also holds for work
    // scheduled while it is paused.
    void pauseTarget(const void* target);
    void resumeTarget(const void* target);
    bool isTargetPaused(const void* target) const;

    // Multiplies every dt handed out (1 is real time).
    void setTimeScale(float scale) { timeScale_ = scale; }
    float getTimeScale() const { return timeScale_; }

    // One frame: updates by priority, then timers in the order they were first scheduled.
    void update(float dt);

    // Queues a function for the frame thread; safe from any thread. The queue is drained by
    // runFunctionsFromOtherThreads, which the director calls every frame, also while paused.
    void performFunctionInMainThread(std::function<void()> function);
    void runFunctionsFromOtherThreads();

private:
    struct UpdateEntry;
    struct TimerEntry;

    void addUpdate(Callback callback, const void* target, Object* holder, int priority,
                   bool paused);
    void addTimer(Callback callback, const void* target, Object* holder, const std::string& key,
                  float interval, int repeat, float delay, bool paused);
    void runTimer(TimerEntry& timer, float dt);
    void collectGarbage();
    UpdateEntry* findUpdate(const void* target) const;
    TimerEntry* findTimer(const void* target, const std::string& key) const;

    std::vector<std::unique_ptr<UpdateEntry>> updates_;    // sorted by (priority, registration)
    std::vector<std::unique_ptr<TimerEntry>> timers_;      // in registration order
    std::vector<std::unique_ptr<UpdateEntry>> newUpdates_; // added during a tick
    std::vector<std::unique_ptr<TimerEntry>> newTimers_;
    std::unordered_set<const void*> pausedTargets_;
    uint64_t nextSequence_ = 0;
    int tickDepth_ = 0;
    bool hasGarbage_ = false;
    float timeScale_ = 1;

    std::mutex functionsMutex_;
    std::vector<std::function<void()>> functions_;
};

} // namespace engine
