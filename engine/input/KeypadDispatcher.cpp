/*
 * Keeps an ordered list of delegates and passes a key press to those still registered.
 * dispatchKey() walks a copy of the list that shares its entries with entries_, so a removal made
 * during the walk shows through the removed flag, while a delegate added then waits for the next
 * key. Registering does not hold a delegate, so it must be removed before it dies.
 */
#include "engine/input/KeypadDispatcher.h"

#include <algorithm>

#include "engine/base/Containers.h"
#include "engine/base/Object.h"

namespace engine {

struct KeypadDispatcher::Entry
{
    KeypadDelegate* delegate = nullptr;
    Object* holder = nullptr;
    bool removed = false;
};

KeypadDispatcher::KeypadDispatcher() = default;
KeypadDispatcher::~KeypadDispatcher() = default;

void KeypadDispatcher::addDelegate(KeypadDelegate* delegate)
{
    if (!delegate || isRegistered(delegate)) return;
    auto entry = std::make_shared<Entry>();
    entry->delegate = delegate;
    // Null when the delegate is not also an Object; it must then outlive its own call.
    entry->holder = dynamic_cast<Object*>(delegate);
    entries_.push_back(std::move(entry));
}

void KeypadDispatcher::removeDelegate(KeypadDelegate* delegate)
{
    for (const auto& entry : entries_)
        if (entry->delegate == delegate) entry->removed = true;
    eraseThenDestroy(entries_, [](const auto& entry) { return entry->removed; });
}

bool KeypadDispatcher::isRegistered(const KeypadDelegate* delegate) const
{
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const auto& entry) { return entry->delegate == delegate; });
}

bool KeypadDispatcher::dispatchKey(KeypadKey key)
{
    const std::vector<std::shared_ptr<Entry>> entries = entries_;
    bool told = false;
    for (const auto& entry : entries) {
        if (entry->removed) continue;
        Ref<Object> hold(entry->holder);
        if (key == KeypadKey::kBack)
            entry->delegate->keyBackClicked();
        else
            entry->delegate->keyMenuClicked();
        // Also set when the delegate keeps the empty default handler.
        told = true;
    }
    return told;
}

} // namespace engine
