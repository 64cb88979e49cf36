#pragma once

// Controllers, managers and tables are process-wide: made on first use and kept for the whole run
// (never destroyed, so nothing depends on the order of static destruction at exit). A class's
// accessor is one line:
//
//     static MapStateController& sharedController() { return processWide<MapStateController>(); }
//
// A class with a private constructor names processWide<T> as a friend.
template <class T>
T& processWide()
{
    static T* instance = new T();
    return *instance;
}
