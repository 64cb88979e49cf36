#pragma once

#include <memory>
#include <string>

#include "core/utils/ObserverList.h"
#include "engine/base/Object.h"
#include "online/social/SocialDelegates.h"

class CValue;

namespace engine {
class Image;
}

// The Twitter side of the platform.
class ITwitter
{
public:
    virtual ~ITwitter() = default;
    virtual std::string getCachedAccountIdentifier() = 0;
    virtual void initWithSessionDelegate(const std::string& consumerKey,
                                         const std::string& consumerSecret,
                                         ITwitterSessionDelegate* delegate) = 0;
    virtual void authorize() = 0;
    virtual void logout() = 0;
    virtual bool isSessionValid() = 0;
    virtual void selectAccount(CValue*) {}
    virtual void doMeRequest(ITwitterRequestDelegate* delegate) = 0;
    virtual void doRequest(const std::string&, CValue*, ITwitterRequestMethod,
                           ITwitterRequestDelegate*)
    {}
    virtual void postMessage(const std::string& text, ITwitterRequestDelegate* delegate) = 0;
    virtual void postPhoto(const engine::Image& image, ITwitterRequestDelegate* delegate) = 0;
};

// Makes the platform's Twitter side (the Java one), or what a test put in its place.
class ITwitterFactory
{
public:
    static std::unique_ptr<ITwitter> createInstance();
    static void removeInstance(std::unique_ptr<ITwitter>& instance) { instance.reset(); }
    static void setMaker(std::unique_ptr<ITwitter> (*maker)());
};

// The game's Twitter: login and text and photo posts. The login state lives on the platform's
// side; logins are told to every registered session delegate.
class CTwitterManager : public engine::Object,
                        public ITwitterSessionDelegate,
                        public ITwitterRequestDelegate
{
public:
    static CTwitterManager* shared();

    // Logs in when the device is online; otherwise tells the delegates at once that the login
    // was cancelled (the connection-error window opens).
    virtual void authorize();
    virtual void logout();
    virtual bool isSessionValid();
    virtual void selectAccount(CValue*) {}
    virtual void doMeRequest(ITwitterRequestDelegate* delegate);
    // Sent only with a valid session; a null delegate leaves the answer unheard.
    virtual void postMessage(const std::string& text, ITwitterRequestDelegate* delegate);
    // True when the photo was handed over: only with a connection.
    virtual bool postPhoto(const engine::Image& image, ITwitterRequestDelegate* delegate);
    // The account's id as the platform caches it; empty where it keeps none.
    std::string getIdentifier();

    void addSessionDelegate(ITwitterSessionDelegate* delegate) { sessionDelegates_.add(delegate); }
    void removeSessionDelegate(ITwitterSessionDelegate* delegate)
    {
        sessionDelegates_.remove(delegate);
    }

    void twDidReceiveAccounts(CValue*) override {}
    void twDidSelectAccount(CValue* account) override;
    void twDidLogin() override;
    void twDidNotLogin(bool cancelled) override;
    void twDidLogout() override;
    void twRequestOnComplete(CValue*) override {}
    void twRequestOnFail(const std::string&) override {}

    CTwitterManager();
    ~CTwitterManager() override;
    bool init() { return true; }

private:
    ObserverList<ITwitterSessionDelegate> sessionDelegates_;
    std::unique_ptr<ITwitter> twitter_;
};
