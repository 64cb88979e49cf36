/*
 * Keeps settings as text in one map that is loaded from a property list on first use and written
 * back on flush. Public methods take the mutex and then go through the private helpers, which rely
 * on it being held; the mutex is not recursive, so a helper must not lock and one public method
 * must not call another. Setters only change the map and mark it dirty. The file is touched again
 * by flush, which also runs when the instance is destroyed at exit.
 */
#include "engine/platform/UserDefaults.h"

#include <charconv>

#include "engine/platform/FileUtils.h"

namespace engine {

namespace {

// The shortest text that reads back as exactly the same number, so that a stored 0.3f is 0.3f
// again (and looks like "0.3" in the file).
template <class Number>
std::string shortestText(Number value)
{
    // Ample for the shortest form of a float or double. The template keeps the caller's type: 0.3f
    // widened to double first would be stored as 0.30000001192092896.
    char buffer[64];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return error == std::errc() ? std::string(buffer, end) : std::string("0");
}

} // namespace

UserDefaults& UserDefaults::shared()
{
    // The last flush runs at exit and needs the file utilities: make sure they outlive us.
    FileUtils::shared();
    static UserDefaults instance;
    return instance;
}

UserDefaults::~UserDefaults()
{
    flush();
}

ValueMap& UserDefaults::values()
{
    if (!loaded_) {
        // Set before reading, so a missing or malformed file is tried once and not on every call.
        loaded_ = true;
        // The path is fixed here, so the writable folder must be set before the first setting is
        // read or changed.
        path_ = FileUtils::shared().getWritablePath() + kFileName;
        values_ = FileUtils::shared().getValueMapFromFile(path_);
    }
    return values_;
}

const Value* UserDefaults::find(const std::string& key)
{
    const Value* value = values().find(key);
    // A dictionary or array under this key counts as not set, and the getters then answer their
    // fallback.
    return value && value->isString() ? value : nullptr;
}

void UserDefaults::set(const std::string& key, std::string text)
{
    Value& slot = values()[key];
    // Storing the text already there leaves dirty_ alone, so repeating a setting causes no write.
    if (slot.isString() && slot.asString() == text) return;
    slot = Value(std::move(text));
    dirty_ = true;
}

bool UserDefaults::getBoolForKey(const std::string& key, bool fallback)
{
    std::lock_guard lock(mutex_);
    const Value* value = find(key);
    return value ? value->asBool() : fallback;
}

int UserDefaults::getIntegerForKey(const std::string& key, int fallback)
{
    std::lock_guard lock(mutex_);
    const Value* value = find(key);
    return value ? value->asInt() : fallback;
}

float UserDefaults::getFloatForKey(const std::string& key, float fallback)
{
    std::lock_guard lock(mutex_);
    const Value* value = find(key);
    return value ? value->asFloat() : fallback;
}

double UserDefaults::getDoubleForKey(const std::string& key, double fallback)
{
    std::lock_guard lock(mutex_);
    const Value* value = find(key);
    return value ? value->asDouble() : fallback;
}

std::string UserDefaults::getStringForKey(const std::string& key, const std::string& fallback)
{
    // The result is a copy made under the lock; a reference into the map could change or vanish
    // once another thread gets in.
    std::lock_guard lock(mutex_);
    const Value* value = find(key);
    return value ? value->asString() : fallback;
}

bool UserDefaults::hasKey(const std::string& key)
{
    std::lock_guard lock(mutex_);
    return find(key) != nullptr;
}

void UserDefaults::setBoolForKey(const std::string& key, bool value)
{
    std::lock_guard lock(mutex_);
    set(key, value ? "true" : "false");
}

void UserDefaults::setIntegerForKey(const std::string& key, int value)
{
    std::lock_guard lock(mutex_);
    set(key, std::to_string(value));
}

void UserDefaults::setFloatForKey(const std::string& key, float value)
{
    std::lock_guard lock(mutex_);
    set(key, shortestText(value));
}

void UserDefaults::setDoubleForKey(const std::string& key, double value)
{
    std::lock_guard lock(mutex_);
    set(key, shortestText(value));
}

void UserDefaults::setStringForKey(const std::string& key, const std::string& value)
{
    std::lock_guard lock(mutex_);
    set(key, value);
}

void UserDefaults::removeKey(const std::string& key)
{
    std::lock_guard lock(mutex_);
    if (values().erase(key)) dirty_ = true;
}

bool UserDefaults::flush()
{
    std::lock_guard lock(mutex_);
    // dirty_ is only set after the map was loaded, so past this line the path and values are
    // filled in.
    if (!dirty_) return true;
    // On failure dirty_ stays set and the next flush tries again.
    if (!FileUtils::shared().writeValueMapToFile(values_, path_)) return false;
    dirty_ = false;
    return true;
}

} // namespace engine
