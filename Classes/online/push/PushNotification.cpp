/*
 * Converts a notification between SPushData and a stored dictionary. create builds the object from
 * either form, and toValue writes the keys that initWithData reads, so the two must be changed
 * together.
 */
#include "online/push/PushNotification.h"

#include "core/data/Value.h"

namespace {

std::string textFor(CValueDictionary* stored, const char* key)
{
    // An absent key gives an empty text, so older or shorter records can still be read.
    CValue* value = stored->objectForKey(key);
    return value ? value->toString() : std::string();
}

} // namespace

CPushNotification* CPushNotification::create(const SPushData& data)
{
    // initWithData is overloaded, so the cast names the version whose address is meant.
    return engine::createBy<CPushNotification>(
        static_cast<bool (CPushNotification::*)(const SPushData&)>(
            &CPushNotification::initWithData),
        data);
}

CPushNotification* CPushNotification::create(CValue* stored)
{
    return engine::createBy<CPushNotification>(
        static_cast<bool (CPushNotification::*)(CValue*)>(&CPushNotification::initWithData),
        stored);
}

bool CPushNotification::initWithData(const SPushData& data)
{
    data_ = data;
    return true;
}

// A record that is no dictionary cannot be a notification.
bool CPushNotification::initWithData(CValue* stored)
{
    CValueDictionary* dictionary = stored ? stored->toDictionary() : nullptr;
    if (!dictionary) return false;
    data_.setMessage(textFor(dictionary, "message"));
    data_.setSoundName(textFor(dictionary, "sound_name"));
    data_.setIconName(textFor(dictionary, "icon_name"));
    data_.setTitle(textFor(dictionary, "title"));
    CValue* time = dictionary->objectForKey("schedule_time");
    data_.setScheduleTime(time ? time->toLongLong() : 0);
    // The key's spelling is part of the stored form: another one here would read as 0 from records
    // written by toValue.
    CValue* interval = dictionary->objectForKey("repeate_interval");
    data_.setRepeatInterval(interval ? interval->toFloat() : 0);
    CValue* id = dictionary->objectForKey("push_id");
    // A record without an id gets 0, not the -1 of a fresh SPushData.
    data_.setPushId(id ? id->toInt() : 0);
    data_.setUserData(dictionary->objectForKey("user_data"));
    return true;
}

CValue* CPushNotification::toValue() const
{
    CValueDictionary* stored = CValueDictionary::dictionary();
    stored->setObject(CValue::ValueFromString(data_.getMessage()), "message");
    stored->setObject(CValue::ValueFromString(data_.getSoundName()), "sound_name");
    stored->setObject(CValue::ValueFromString(data_.getIconName()), "icon_name");
    stored->setObject(CValue::ValueFromString(data_.getTitle()), "title");
    stored->setObject(CValue::ValueFromLongLong(data_.getScheduleTime()), "schedule_time");
    stored->setObject(CValue::ValueFromFloat(data_.getRepeatInterval()), "repeate_interval");
    stored->setObject(CValue::ValueFromInt(data_.getPushId()), "push_id");
    // Written only when present; on reading, the absent key gives null again.
    if (CValue* userData = data_.getUserData()) stored->setObject(userData, "user_data");
    return CValue::ValueFromDictionary(stored);
}
