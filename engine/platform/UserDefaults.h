#pragma once

#include <mutex>
#include <string>

#include "engine/base/Value.h"

namespace engine {

// Small settings that outlive the process: volumes, session facts, identity keys. They are kept as
// a property list in the writable folder, read on first use and written by flush(), which replaces
// the file in one step and leaves it readable by the owner only. A getter answers its default for
// a key that was never set. Safe to call from any thread.
class UserDefaults
{
public:
    static UserDefaults& shared();

    // The file's name in the writable folder.
    static constexpr const char* kFileName = "UserDefaults.plist";

    bool getBoolForKey(const std::string& key, bool fallback = false);
    int getIntegerForKey(const std::string& key, int fallback = 0);
    float getFloatForKey(const std::string& key, float fallback = 0);
    double getDoubleForKey(const std::string& key, double fallback = 0);
    std::string getStringForKey(const std::string& key, const std::string& fallback = {});
    bool hasKey(const std::string& key);

    void setBoolForKey(const std::string& key, bool value);
    void setIntegerForKey(const std::string& key, int value);
    void setFloatForKey(const std::string& key, float value);
    void setDoubleForKey(const std::string& key, double value);
    void setStringForKey(const std::string& key, const std::string& value);
    void removeKey(const std::string& key);

    // Writes the settings when something changed since the last write; false when that failed.
    bool flush();

    ~UserDefaults();

private:
    UserDefaults() = default;
    // Loads the file the first time; the caller holds the lock.
    ValueMap& values();
    const Value* find(const std::string& key);
    void set(const std::string& key, std::string text);

    std::mutex mutex_;
    bool loaded_ = false;
    bool dirty_ = false;
    std::string path_;
    ValueMap values_;
};

} // namespace engine
