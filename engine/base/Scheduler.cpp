/*
 * Keeps two kinds of work, per-frame updates and keyed timers, and runs both from update(). Adding
 * work first looks for a live entry with the same identity and changes it in place where it can.
 * Removal only marks an entry, so what a running tick refers to stays valid; collectGarbage()
 * erases marked entries once the outermost tick is over. Work added during a tick waits in side
 * lists and is merged at that same point. Functions from other threads go through a queue with its
 * own mutex; nothing else here is locked.
 */
#include "engine/base/Scheduler.h"

#include <algorithm>

#include "engine/base/Containers.h"
#include "engine/base/Object.h"

namespace engine {

struct Scheduler::UpdateEntry
{
    Callback callback;
    const void* target = nullptr;
    Object* holder = nullptr; // the target as a counted object, or null
    int priority = 0;
    uint64_t sequence = 0;
    bool removed = false;
};

struct Scheduler::TimerEntry
{
    Callback callback;
    const void* target = nullptr;
    Object* holder = nullptr;
    std::string key;
    float interval = 0;
    int repeat = kRepeatForever; // calls left after the next one, or kRepeatForever
    double delay = 0;            // still to wait before the first call
    double elapsed = 0;          // toward the next interval
    double sinceCall = 0;        // since the previous call (or the scheduling)
    bool removed = false;
};

namespace {

// Holds a counted target for the length of a call.
struct HoldDuringCall
{
    explicit HoldDuringCall(Object* object) : held(object) {}
    Ref<Object> held;
};

template <class Entries>
void eraseRemoved(Entries& entries)
{
    eraseThenDestroy(entries, [](const auto& entry) { return entry->removed; });
}

} // namespace

Scheduler::Scheduler() = default;
Scheduler::~Scheduler() = default;

// --- per-frame updates

void Scheduler::scheduleUpdate(Callback callback, const void* target, int priority, bool paused)
{
    addUpdate(std::move(callback), target, nullptr, priority, paused);
}

// The entry is keyed by the address of the Object part, so later lookups must pass that same
// address.
void Scheduler::scheduleUpdate(Callback callback, Object* target, int priority, bool paused)
{
    addUpdate(std::move(callback), target, target, priority, paused);
}

void Scheduler::addUpdate(Callback callback, const void* target, Object* holder, int priority,
                          bool paused)
{
    // Pausing belongs to the target, not to this entry, so it stops the target's timers too;
    // passing false leaves an earlier pause in force.
    if (paused) pausedTargets_.insert(target);
    if (UpdateEntry* existing = findUpdate(target)) {
        if (existing->priority == priority) {
            existing->callback = std::move(callback);
            return;
        }
        // A new priority is a new registration: it goes behind its new equals.
        existing->removed = true;
        hasGarbage_ = true;
    }
    auto entry = std::make_unique<UpdateEntry>();
    entry->callback = std::move(callback);
    entry->target = target;
    entry->holder = holder;
    entry->priority = priority;
    entry->sequence = nextSequence_++;
    // Inserting into updates_ now could shift the running entry to the next index, and the loop in
    // update() would call it twice.
    if (tickDepth_ > 0) {
        newUpdates_.push_back(std::move(entry));
        return;
    }
    // A new entry has the highest sequence so far and lands behind its equals: with priorities 0,
    // 0, 5 a new 0 goes to index 2.
    auto at =
        std::upper_bound(updates_.begin(), updates_.end(), entry, [](const auto& a, const auto& b) {
            return a->priority < b->priority ||
                   (a->priority == b->priority && a->sequence < b->sequence);
        });
    updates_.insert(at, std::move(entry));
}

void Scheduler::unscheduleUpdate(const void* target)
{
    if (UpdateEntry* entry = findUpdate(target)) {
        entry->removed = true;
        hasGarbage_ = true;
    }
}

bool Scheduler::isUpdateScheduled(const void* target) const
{
    return findUpdate(target) != nullptr;
}

// Returns the live entry from either list, or null. Searching newUpdates_ as well keeps a target
// at one live update when it is scheduled twice within a tick.
Scheduler::UpdateEntry* Scheduler::findUpdate(const void* target) const
{
    for (const auto* list : {&updates_, &newUpdates_})
        for (const auto& entry : *list)
            if (!entry->removed && entry->target == target) return entry.get();
    return nullptr;
}

// --- timers

void Scheduler::schedule(Callback callback, const void* target, const std::string& key,
                         float interval, int repeat, float delay, bool paused)
{
    addTimer(std::move(callback), target, nullptr, key, interval, repeat, delay, paused);
}

void Scheduler::schedule(Callback callback, Object* target, const std::string& key, float interval,
                         int repeat, float delay, bool paused)
{
    addTimer(std::move(callback), target, target, key, interval, repeat, delay, paused);
}

void Scheduler::scheduleOnce(Callback callback, const void* target, const std::string& key,
                             float delay)
{
    // Interval 0 with repeat 0 gives a single call: on the next tick when the delay is zero or
    // negative, otherwise on the tick where the delay runs out.
    addTimer(std::move(callback), target, nullptr, key, 0, 0, delay, false);
}

void Scheduler::scheduleOnce(Callback callback, Object* target, const std::string& key, float delay)
{
    addTimer(std::move(callback), target, target, key, 0, 0, delay, false);
}

void Scheduler::addTimer(Callback callback, const void* target, Object* holder,
                         const std::string& key, float interval, int repeat, float delay,
                         bool paused)
{
    if (paused) pausedTargets_.insert(target);
    interval = std::max(interval, 0.0f);
    if (TimerEntry* existing = findTimer(target, key)) {
        // The elapsed time is kept, so waiting already done still counts: 0.75 s into a 1 s
        // interval, renewing with 1 s and no delay leaves 0.25 s to go.
        existing->callback = std::move(callback);
        existing->interval = interval;
        existing->repeat = repeat;
        existing->delay = std::max(delay, 0.0f);
        return;
    }
    auto entry = std::make_unique<TimerEntry>();
    entry->callback = std::move(callback);
    entry->target = target;
    entry->holder = holder;
    entry->key = key;
    entry->interval = interval;
    entry->repeat = repeat;
    entry->delay = std::max(delay, 0.0f);
    (tickDepth_ > 0 ? newTimers_ : timers_).push_back(std::move(entry));
}

void Scheduler::unschedule(const std::string& key, const void* target)
{
    if (TimerEntry* entry = findTimer(target, key)) {
        entry->removed = true;
        hasGarbage_ = true;
    }
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const
{
    return findTimer(target, key) != nullptr;
}

Scheduler::TimerEntry* Scheduler::findTimer(const void* target, const std::string& key) const
{
    for (const auto* list : {&timers_, &newTimers_})
        for (const auto& entry : *list)
            if (!entry->removed && entry->target == target && entry->key == key) return entry.get();
    return nullptr;
}

// --- targets

void Scheduler::unscheduleAllForTarget(const void* target)
{
    unscheduleUpdate(target);
    for (const auto* list : {&timers_, &newTimers_})
        for (const auto& entry : *list)
            if (entry->target == target && !entry->removed) {
                entry->removed = true;
                hasGarbage_ = true;
            }
    // The set holds bare addresses, so a pause left behind would also stop work scheduled later
    // for another object at the same address.
    pausedTargets_.erase(target);
}

void Scheduler::unscheduleAll()
{
    for (const auto* list : {&updates_, &newUpdates_})
        for (const auto& entry : *list) {
            entry->removed = true;
        }
    for (const auto* list : {&timers_, &newTimers_})
        for (const auto& entry : *list) {
            entry->removed = true;
        }
    hasGarbage_ = true;
    pausedTargets_.clear();
    // Outside a tick the callbacks can go at once; inside one, the outermost update() collects
    // them.
    if (tickDepth_ == 0) collectGarbage();
}

void Scheduler::pauseTarget(const void* target)
{
    pausedTargets_.insert(target);
}

void Scheduler::resumeTarget(const void* target)
{
    pausedTargets_.erase(target);
}

bool Scheduler::isTargetPaused(const void* target) const
{
    return pausedTargets_.count(target) != 0;
}

// --- the tick

void Scheduler::update(float dt)
{
    // With a scale of 0 updates still run, and get a dt of 0.
    dt *= timeScale_;
    // A callback may call update() again; only the level that brings the depth back to 0 erases
    // and merges.
    ++tickDepth_;

    // Entries are reached by index and by pointer: lists only grow at the end during a tick (new
    // work waits in the side lists), and removed entries are only marked.
    for (size_t i = 0; i < updates_.size(); ++i) {
        UpdateEntry& entry = *updates_[i];
        if (entry.removed || isTargetPaused(entry.target)) continue;
        HoldDuringCall hold(entry.holder);
        Callback callback = entry.callback; // the entry may be rescheduled from inside
        callback(dt);
    }

    for (size_t i = 0; i < timers_.size(); ++i) {
        TimerEntry& timer = *timers_[i];
        // Time stands still for a paused timer: its delay and elapsed time do not move, and the
        // time later reported to the callback leaves the pause out.
        if (timer.removed || isTargetPaused(timer.target)) continue;
        runTimer(timer, dt);
    }

    --tickDepth_;
    if (tickDepth_ == 0) {
        collectGarbage();
        for (auto& entry : newUpdates_) {
            if (entry->removed) continue;
            // The side list is in plain registration order, so waiting entries still have to be
            // placed by priority.
            auto at = std::upper_bound(
                updates_.begin(), updates_.end(), entry, [](const auto& a, const auto& b) {
                    return a->priority < b->priority ||
                           (a->priority == b->priority && a->sequence < b->sequence);
                });
            updates_.insert(at, std::move(entry));
        }
        newUpdates_.clear();
        for (auto& entry : newTimers_)
            if (!entry->removed) timers_.push_back(std::move(entry));
        newTimers_.clear();
    }
}

void Scheduler::runTimer(TimerEntry& timer, float dt)
{
    timer.sinceCall += dt;
    if (timer.delay > 0) {
        timer.delay -= dt;
        if (timer.delay > 0) return;
        // A delay of 0.625 with frames of 0.25 leaves 0.375, 0.125, then -0.125: the call comes on
        // the third frame, with 0.125 already credited to the interval.
        timer.elapsed = -timer.delay; // what is left of this frame counts toward the next call
        timer.delay = 0;
    } else {
        timer.elapsed += dt;
        if (timer.elapsed < timer.interval) return;
        // One call per frame at most. Time past the interval carries over, so that a steady frame
        // rate keeps the average period; a backlog of more than one interval is dropped.
        timer.elapsed -= timer.interval;
        // From a fresh start, interval 0.25 and a frame of 0.875 leave 0.625 here, so two due
        // calls are dropped and the one made still receives 0.875. Interval 0 passes through here
        // on each call and stays at 0.
        if (timer.elapsed >= timer.interval) timer.elapsed = 0;
    }

    const auto sinceLast = static_cast<float>(timer.sinceCall);
    timer.sinceCall = 0;

    // A repeat of 2 makes three calls: it reads 2, then 1, then 0, which is the last.
    // kRepeatForever is negative, so it is neither counted down nor last.
    const bool last = timer.repeat == 0;
    // Counted before the call, so that a callback renewing its own key gets the full new count.
    if (timer.repeat > 0) --timer.repeat;
    HoldDuringCall hold(timer.holder);
    Callback callback = timer.callback;
    if (last) { // gone before the call, so that the callback may schedule the key again
        timer.removed = true;
        hasGarbage_ = true;
    }
    callback(sinceLast);
}

void Scheduler::collectGarbage()
{
    if (!hasGarbage_) return;
    // Cleared before erasing: destroying a callback can run code that marks more entries, and that
    // must stay noted for the next collection.
    hasGarbage_ = false;
    eraseRemoved(updates_);
    eraseRemoved(timers_);
    eraseRemoved(newUpdates_);
    eraseRemoved(newTimers_);
}

// --- other threads

void Scheduler::performFunctionInMainThread(std::function<void()> function)
{
    std::lock_guard lock(functionsMutex_);
    functions_.push_back(std::move(function));
}

void Scheduler::runFunctionsFromOtherThreads()
{
    // The batch runs without the lock, because std::mutex is not recursive and a function that
    // queues another one would lock it a second time.
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(functionsMutex_);
        batch.swap(functions_);
    }
    // Functions queued while these run wait for the next frame.
    for (auto& function : batch) function();
}

} // namespace engine
