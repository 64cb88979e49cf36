/*
 * Describes a local notification in two layers. SPushData is the plain value that the scheduling
 * rules fill in and copy, and CPushNotification wraps one in a counted engine object behind
 * IPushNotification, adding the conversion to and from the stored form. Its getters pass straight
 * through to the wrapped data.
 */
#pragma once

#include <cstdint>
#include <string>

#include "core/data/Value.h"
#include "engine/base/Object.h"

// What a local notification says and when it comes: seconds after the moment it is scheduled.
class SPushData
{
public:
    virtual ~SPushData() = default;

    virtual int64_t getScheduleTime() const { return scheduleTime_; }
    // A delay and not a clock time: 1800 means half an hour after scheduling.
    virtual void setScheduleTime(int64_t seconds) { scheduleTime_ = seconds; }
    virtual float getRepeatInterval() const { return repeatInterval_; }
    virtual void setRepeatInterval(float seconds) { repeatInterval_ = seconds; }
    virtual int getPushId() const { return pushId_; }
    virtual void setPushId(int id) { pushId_ = id; }
    // The raw pointer is still held by userData_, so a caller that keeps it longer than this
    // object needs its own Ref.
    virtual CValue* getUserData() const { return userData_.get(); }
    virtual void setUserData(CValue* data) { userData_ = data; }
    virtual const std::string& getIconName() const { return iconName_; }
    virtual void setIconName(const std::string& name) { iconName_ = name; }
    virtual const std::string& getSoundName() const { return soundName_; }
    virtual void setSoundName(const std::string& name) { soundName_ = name; }
    virtual const std::string& getTitle() const { return title_; }
    virtual void setTitle(const std::string& title) { title_ = title; }
    virtual const std::string& getMessage() const { return message_; }
    virtual void setMessage(const std::string& message) { message_ = message; }

private:
    std::string message_;
    std::string title_;
    std::string soundName_;
    std::string iconName_;
    int64_t scheduleTime_ = 0;
    float repeatInterval_ = 0;
    // Stays -1 until an id is set; the game's own numbering starts at 0.
    int pushId_ = -1;
    // The Ref keeps the value alive as long as this data, and copies of the data share the same
    // value.
    engine::Ref<CValue> userData_;
};

// A scheduled local notification as the platform and the storage file see it.
class IPushNotification
{
public:
    virtual ~IPushNotification() = default;
    // Reads the stored form; a key that is absent reads as an empty text or 0.
    virtual bool initWithData(CValue* stored) = 0;
    // Leaves the object unchanged and builds a new dictionary at each call, which initWithData can
    // read back.
    virtual CValue* toValue() const = 0;
    virtual bool initWithData(const SPushData& data) = 0;
    virtual const std::string& getMessage() const = 0;
    virtual const std::string& getSoundName() const = 0;
    virtual const std::string& getIconName() const = 0;
    virtual const std::string& getTitle() const = 0;
    virtual int64_t getScheduleTime() const = 0;
    virtual int getPushId() const = 0;
    virtual float getRepeatInterval() const = 0;
    // The one field that can be changed through this interface after initWithData.
    virtual void setPushId(int id) = 0;
    virtual CValue* getUserData() const = 0;
};

class CPushNotification final : public engine::Object, public IPushNotification
{
public:
    // Each create picks the initWithData of the same argument. The stored form can be refused,
    // when the value is null or no dictionary; plain data is always accepted.
    static CPushNotification* create(const SPushData& data);
    static CPushNotification* create(CValue* stored);

    bool initWithData(CValue* stored) override;
    CValue* toValue() const override;
    bool initWithData(const SPushData& data) override;
    // Returns a reference into data_, so it is valid only while the notification lives.
    const std::string& getMessage() const override { return data_.getMessage(); }
    const std::string& getSoundName() const override { return data_.getSoundName(); }
    const std::string& getIconName() const override { return data_.getIconName(); }
    const std::string& getTitle() const override { return data_.getTitle(); }
    int64_t getScheduleTime() const override { return data_.getScheduleTime(); }
    int getPushId() const override { return data_.getPushId(); }
    float getRepeatInterval() const override { return data_.getRepeatInterval(); }
    void setPushId(int id) override { data_.setPushId(id); }
    CValue* getUserData() const override { return data_.getUserData(); }

private:
    // Held by value: later changes to the SPushData passed to create do not reach the
    // notification, apart from the shared user data.
    SPushData data_;
};
