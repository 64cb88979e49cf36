#pragma once

#include "online/social/FacebookManager.h"
#include "online/social/TwitterManager.h"

// Facebook through the Java side's com/vantor/facebook/NativeFacebookHelper. The Java side
// answers through the callbacks of FBLoginDelegate, FBRequestDelegate and FBDialogDelegate, which
// carry the number under which the native delegate was registered. A method the Java side lacks
// does nothing (and gives false, -1 or an empty text).
class CFacebook_android final : public IFacebook
{
public:
    void initWithSesionDelegate(const std::string& applicationId,
                                IFBSessionDelegate* delegate) override;
    void authorize(const std::vector<std::string>& permissions) override;
    void logout() override;
    bool isSessionValid() override;
    using IFacebook::requestWithGraphPath;
    int requestWithGraphPath(const std::string& path, IFBRequestDelegate* delegate) override;
    void postOpenGraphAction(const FBOpenGraphActionInfo& action) override;
    std::string getToken() override;
    void logEvent(FBEventType type, CValue* value) override;
    void postPhoto(const engine::Image& image, IFBRequestDelegate* delegate) override;
};

// Twitter through com/vantor/twitter/NativeTwitterHalper, answered through the callbacks of
// TwitterSessionDelegate. The Java side keeps no account id for the game to read.
class CTwitter_android final : public ITwitter
{
public:
    std::string getCachedAccountIdentifier() override { return {}; }
    void initWithSessionDelegate(const std::string& consumerKey, const std::string& consumerSecret,
                                 ITwitterSessionDelegate* delegate) override;
    void authorize() override;
    void logout() override;
    bool isSessionValid() override;
    void doMeRequest(ITwitterRequestDelegate* delegate) override;
    void postMessage(const std::string& text, ITwitterRequestDelegate* delegate) override;
    void postPhoto(const engine::Image& image, ITwitterRequestDelegate* delegate) override;
};
