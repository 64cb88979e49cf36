#include "online/identity/CloudStorage.h"

#include "core/data/Value.h"
#include "core/utils/Singleton.h"

CCloudStorage* CCloudStorage::sharedManager()
{
    static CCloudStorage* instance = [] {
        CCloudStorage* storage = &processWide<CCloudStorage>();
        storage->init();
        return storage;
    }();
    return instance;
}

bool CCloudStorage::init()
{
    if (backend_) backend_->synchronize();
    return true;
}

void CCloudStorage::setObject(const std::string& key, const std::string& value)
{
    setObject(key, CValue::ValueFromString(value));
}

void CCloudStorage::setObject(const std::string& key, int value)
{
    setObject(key, CValue::ValueFromInt(value));
}

void CCloudStorage::setObject(const std::string& key, CValue* value)
{
    if (!value || !backend_) return;
    backend_->setValue(key, value);
}

void CCloudStorage::removeObject(const std::string& key)
{
    if (backend_) backend_->removeValue(key);
}

CValue* CCloudStorage::getObject(const std::string& key, CValue* fallback)
{
    return backend_ ? backend_->getValue(key, fallback) : fallback;
}

std::string CCloudStorage::getStringObject(const std::string& key, const std::string& fallback)
{
    CValue* value = getObject(key, CValue::ValueFromString(fallback));
    return value ? value->toString() : fallback;
}

int CCloudStorage::getIntObject(const std::string& key, int fallback)
{
    CValue* value = getObject(key, CValue::ValueFromInt(fallback));
    return value ? value->toInt() : fallback;
}
