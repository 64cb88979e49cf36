#include "online/push/PushNotificationManager.h"

#include "core/data/DataStorage.h"
#include "core/data/Value.h"

namespace {

constexpr const char* kData = "data";

} // namespace

CPushNotificationManager::CPushNotificationManager() = default;
CPushNotificationManager::~CPushNotificationManager() = default;

void CPushNotificationManager::init(const std::string& fileName, const std::string& keyText)
{
    fileName_ = fileName;
    keyText_ = keyText;
    storage_ = std::make_unique<CBaseDataStorage>(keyText, fileName);
    helper_ = IPushNotificationHelper::create();
    load();
    resume();
    unregistrationAllPushNotification();
}

// The records are read whole and written back once.
void CPushNotificationManager::load()
{
    if (!storage_) return;
    storage_->load();
    CValueDictionary* outer = storage_->dictionaryForKey(kData);
    CValue* inner = outer ? outer->objectForKey(kData) : nullptr;
    CValueArray* records = inner ? inner->toArray() : nullptr;
    if (!records) return;
    bool added = false;
    for (size_t i = 0; i < records->count(); ++i) {
        if (CPushNotification* notification = CPushNotification::create(records->objectAtIndex(i)))
            added = add(notification) || added;
    }
    if (added) save();
}

void CPushNotificationManager::save()
{
    if (!storage_) return;
    CValueArray* records = CValueArray::create();
    for (const auto& [id, notification] : notifications_)
        records->addObject(notification->toValue());
    CValueDictionary* outer = CValueDictionary::dictionary();
    outer->setObject(CValue::ValueFromArray(records), kData);
    storage_->setObject(kData, outer);
    storage_->save();
}

void CPushNotificationManager::registrationPushNotification(const SPushData& data)
{
    registration(CPushNotification::create(data));
}

void CPushNotificationManager::registrationPushNotification(CValue* stored)
{
    registration(CPushNotification::create(stored));
}

void CPushNotificationManager::registration(CPushNotification* notification)
{
    if (!notification || !helper_) return;
    helper_->registrationPushNotification(notification);
    add(notification);
    save();
}

void CPushNotificationManager::unregistrationPushNotification(IPushNotification* notification)
{
    if (!notification) return;
    unregistrationPushNotification(notification->getPushId());
}

void CPushNotificationManager::unregistrationPushNotification(int pushId)
{
    auto found = notifications_.find(pushId);
    if (found == notifications_.end()) return;
    engine::Ref<CPushNotification> notification = found->second;
    if (helper_) helper_->unregistrationPushNotification(notification.get());
    notifications_.erase(found);
    save();
}

void CPushNotificationManager::unregistrationAllPushNotification()
{
    if (helper_) helper_->unregistrationAllPushNotification();
}

void CPushNotificationManager::resume()
{
    if (helper_) helper_->resume();
}

void CPushNotificationManager::activateServerPush()
{
    if (helper_) helper_->startServerPush();
}

IPushNotification* CPushNotificationManager::getPushNotificationById(int pushId) const
{
    auto found = notifications_.find(pushId);
    return found == notifications_.end() ? nullptr : found->second.get();
}

bool CPushNotificationManager::add(CPushNotification* notification)
{
    return notifications_.emplace(notification->getPushId(), notification).second;
}
