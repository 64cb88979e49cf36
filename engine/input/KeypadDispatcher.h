#pragma once

#include <memory>
#include <vector>

namespace engine {

// The device keys the game listens to. On the desktop, Escape is the back key.
enum class KeypadKey { kBack, kMenu };

class KeypadDelegate
{
public:
    virtual ~KeypadDelegate() = default;
    virtual void keyBackClicked() {}
    virtual void keyMenuClicked() {}
};

// Hands the back and menu keys to every registered delegate, in the order they registered.
// Delegates may come and go during a dispatch; one that is a counted Object is held while called.
class KeypadDispatcher
{
public:
    KeypadDispatcher();
    ~KeypadDispatcher();
    KeypadDispatcher(const KeypadDispatcher&) = delete;
    KeypadDispatcher& operator=(const KeypadDispatcher&) = delete;

    void addDelegate(KeypadDelegate* delegate);
    void removeDelegate(KeypadDelegate* delegate);
    bool isRegistered(const KeypadDelegate* delegate) const;

    // Returns whether any delegate was told.
    bool dispatchKey(KeypadKey key);

private:
    struct Entry;
    std::vector<std::shared_ptr<Entry>> entries_;
};

} // namespace engine
