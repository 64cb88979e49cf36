#pragma once

#include <map>

#include "online/social/SocialDelegates.h"

// The Java side cannot hold a native pointer, so every delegate it will answer is registered
// under a number that it hands back in its callback. Each kind of delegate has its own registry
// and its own count, starting at 1 for the first delegate registered.
template <class Delegate, int Kind>
class DelegateRegistry
{
public:
    // Registers the delegate under the next number and gives that number.
    static int add(Delegate* delegate)
    {
        int number = ++counter();
        entries()[number] = delegate;
        return number;
    }
    // The delegate under the number, or null when none is.
    static Delegate* getDelegate(int number)
    {
        auto found = entries().find(number);
        return found == entries().end() ? nullptr : found->second;
    }
    static void removeDelegate(int number) { entries().erase(number); }
    // Forgets every registration of the delegate, for one that goes away before its answer.
    static void removeAll(const Delegate* delegate)
    {
        std::erase_if(entries(),
                      [delegate](const auto& entry) { return entry.second == delegate; });
    }
    static size_t size() { return entries().size(); }

private:
    static std::map<int, Delegate*>& entries()
    {
        static auto* map = new std::map<int, Delegate*>();
        return *map;
    }
    static int& counter()
    {
        static int value = 0;
        return value;
    }
};

struct FBSessionDelegateAdapter : DelegateRegistry<IFBSessionDelegate, 0>
{
    static int initSessionDelegate(IFBSessionDelegate* delegate) { return add(delegate); }
};
struct FBRequestDelegateAdapter : DelegateRegistry<IFBRequestDelegate, 1>
{
    static int initRequestDelegate(IFBRequestDelegate* delegate) { return add(delegate); }
};
struct FBDialogDelegateAdapter : DelegateRegistry<IFBDialogDelegate, 2>
{
    static int initDialogDelegate(IFBDialogDelegate* delegate) { return add(delegate); }
};
struct CTWSessionDelegateAdapter : DelegateRegistry<ITwitterSessionDelegate, 3>
{
    static int initSessionDelegate(ITwitterSessionDelegate* delegate) { return add(delegate); }
};
struct CTWRequestDelegateAdapter : DelegateRegistry<ITwitterRequestDelegate, 4>
{
    static int initRequestDelegate(ITwitterRequestDelegate* delegate) { return add(delegate); }
};
