#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/utils/ObserverList.h"
#include "engine/base/Object.h"
#include "online/social/SocialDelegates.h"

class CValue;

namespace engine {
class Image;
}

// The Facebook side of the platform. Only the calls the game makes are real on every platform;
// the rest keep the shape of the platform's interface.
class IFacebook
{
public:
    virtual ~IFacebook() = default;
    virtual void initWithSesionDelegate(const std::string& applicationId,
                                        IFBSessionDelegate* delegate) = 0;
    virtual void authorize(const std::vector<std::string>& permissions) = 0;
    virtual void logout() = 0;
    virtual bool isSessionValid() = 0;
    virtual void dialog(const std::string&, IFBDialogDelegate*, FBPostType) {}
    virtual void dialog(const std::string&, const std::map<std::string, std::string>&,
                        IFBDialogDelegate*)
    {}
    // A running request's number, or -1 when it could not be sent.
    virtual int requestWithGraphPath(const std::string& path, IFBRequestDelegate* delegate) = 0;
    virtual int requestWithGraphPath(const std::string&, const std::map<std::string, std::string>&,
                                     const std::string&, IFBRequestDelegate*)
    {
        return -1;
    }
    virtual int requestWithMethodName(const std::string&, const std::map<std::string, std::string>&,
                                      const std::string&, IFBRequestDelegate*)
    {
        return -1;
    }
    virtual void postOpenGraphAction(const FBOpenGraphActionInfo& action) = 0;
    virtual bool handleOpenURL(const std::string&, const std::string&) { return true; }
    virtual std::string getToken() = 0;
    virtual void logEvent(FBEventType type, CValue* value) = 0;
    virtual void postPhoto(const engine::Image& image, IFBRequestDelegate* delegate) = 0;
};

// Makes the platform's Facebook side (the Java one), or what a test put in its place.
class IFacebookFactory
{
public:
    static std::unique_ptr<IFacebook> createInstance();
    static void removeInstance(std::unique_ptr<IFacebook>& instance) { instance.reset(); }
    // Makes every later createInstance use the maker; null restores the Java side.
    static void setMaker(std::unique_ptr<IFacebook> (*maker)());
};

// The game's Facebook: login, the player's own profile, photo posts, Open Graph actions and
// analytics events. The login state lives on the platform's side and is asked for each time.
// Logins are told to every registered session delegate (the settings and the windows that show
// a Facebook check box).
class CFacebookManager : public engine::Object,
                         public IFBDialogDelegate,
                         public IFBRequestDelegate,
                         public IFBSessionDelegate
{
public:
    static CFacebookManager* shared();

    // Logs in when the device is online; otherwise tells the delegates at once that the login
    // was cancelled (the connection-error window opens).
    void authorize(const std::vector<std::string>& permissions);
    void logout();
    bool isSessionValid();
    std::string getToken();
    // Asks for the player's own profile; a null delegate leaves the answer unheard.
    void requestMeInfo(IFBRequestDelegate* delegate);
    // True when the photo was handed over: only with a valid session and a connection.
    bool postPhoto(const engine::Image& image, IFBRequestDelegate* delegate);
    void postOpenGraphAction(const FBOpenGraphActionInfo& action);
    void logEvent(FBEventType type, CValue* value);

    void addSessionDelegate(IFBSessionDelegate* delegate) { sessionDelegates_.add(delegate); }
    void removeSessionDelegate(IFBSessionDelegate* delegate) { sessionDelegates_.remove(delegate); }

    void fbDidComplete(const std::map<std::string, std::string>&, FBPostType) override {}
    void fbDialogOnCancel(FBPostType) override {}
    void fbDialogOnFail(const std::string&, FBPostType) override {}
    void fbRequestOnComplete(unsigned, CValue*) override {}
    void fbRequestOnFail(unsigned, const std::string&) override {}
    void fbDidLogin() override;
    void fbDidNotLogin(bool cancelled) override;
    void fbDidLogout() override;
    void fbSessionInvalidated() override;

    CFacebookManager();
    ~CFacebookManager() override;
    bool init() { return true; }

private:
    ObserverList<IFBSessionDelegate> sessionDelegates_;
    std::unique_ptr<IFacebook> facebook_;
};
