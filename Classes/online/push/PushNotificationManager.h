#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Object.h"
#include "online/push/PushNotification.h"

class CBaseDataStorage;
class CValue;

// The platform's notification service: local notifications scheduled and cancelled, and the
// registration for the server's pushes.
class IPushNotificationHelper
{
public:
    // The platform's helper (the Java one), or what a test put in its place.
    static std::unique_ptr<IPushNotificationHelper> create();
    static void setMaker(std::unique_ptr<IPushNotificationHelper> (*maker)());

    virtual ~IPushNotificationHelper() = default;
    virtual void startServerPush() = 0;
    virtual void registrationPushNotification(IPushNotification* notification) = 0;
    virtual void unregistrationPushNotification(IPushNotification* notification) = 0;
    virtual void unregistrationPushNotification(int pushId) = 0;
    virtual void unregistrationAllPushNotification() = 0;
    virtual std::vector<IPushNotification*> getActivePushNotification() = 0;
    virtual void resume() = 0;
};

// The notification service of the Java side (com/vantor/lib/PushHelper). It cancels only all at
// once and reports no active notifications.
class CPushNotificationHelper_android final : public IPushNotificationHelper
{
public:
    void startServerPush() override;
    void registrationPushNotification(IPushNotification* notification) override;
    void unregistrationPushNotification(IPushNotification*) override {}
    void unregistrationPushNotification(int) override {}
    void unregistrationAllPushNotification() override;
    std::vector<IPushNotification*> getActivePushNotification() override { return {}; }
    void resume() override {}
};

// Hands notifications to the platform and keeps the record of each one registered in an
// encrypted file, by push id. Cancelling all leaves the records in place.
class CPushNotificationManager : public engine::Object
{
public:
    CPushNotificationManager();
    ~CPushNotificationManager() override;
    bool init() { return true; }

    // Opens the file, makes the platform's helper, reads the records and cancels whatever the
    // platform still has scheduled.
    void init(const std::string& fileName, const std::string& keyText);
    void load();
    void save();

    void registrationPushNotification(const SPushData& data);
    void registrationPushNotification(CValue* stored);
    void unregistrationPushNotification(IPushNotification* notification);
    void unregistrationPushNotification(int pushId);
    void unregistrationAllPushNotification();
    void resume();
    void activateServerPush();

    IPushNotification* getPushNotificationById(int pushId) const;
    size_t size() const { return notifications_.size(); }
    IPushNotificationHelper* getHelper() const { return helper_.get(); }

private:
    // Keeps an entry already there under the same push id.
    bool add(CPushNotification* notification);
    void registration(CPushNotification* notification);

    std::map<int, engine::Ref<CPushNotification>> notifications_;
    std::unique_ptr<CBaseDataStorage> storage_;
    std::string fileName_;
    std::string keyText_;
    std::unique_ptr<IPushNotificationHelper> helper_;
};
