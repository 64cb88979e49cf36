#pragma once

#include <string>

#include "core/utils/Singleton.h"
#include "engine/base/Object.h"

class CValue;

// A key-value store shared by every installation of the player's, on platforms that have one.
// What a backend must offer: synchronise, set, remove and get with a default.
class ICloudBackend
{
public:
    virtual ~ICloudBackend() = default;
    virtual void synchronize() = 0;
    virtual void setValue(const std::string& key, CValue* value) = 0;
    virtual void removeValue(const std::string& key) = 0;
    virtual CValue* getValue(const std::string& key, CValue* fallback) = 0;
};

// The game's face of the cloud store. This platform has no backend: the setters do nothing and
// the getters answer their defaults, so the player's keys live in the user defaults alone.
class CCloudStorage : public engine::Object
{
public:
    static CCloudStorage* sharedManager();

    virtual bool init();
    virtual void setObject(const std::string& key, const std::string& value);
    virtual void setObject(const std::string& key, int value);
    virtual void setObject(const std::string& key, CValue* value);
    virtual void removeObject(const std::string& key);
    virtual CValue* getObject(const std::string& key, CValue* fallback);
    virtual std::string getStringObject(const std::string& key, const std::string& fallback);
    virtual int getIntObject(const std::string& key, int fallback);

private:
    CCloudStorage() = default;
    template <class T>
    friend T& processWide();

    ICloudBackend* backend_ = nullptr; // none on this platform
};
