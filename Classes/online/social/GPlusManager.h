#pragma once

#include "engine/base/Object.h"
#include "online/social/SocialDelegates.h"

// The Google+ login, which is the sign-in of the game services: the settings switch reaches the
// game services through it, and hears their sign-in and sign-out.
class CGPlusManager : public engine::Object, public IGPlusSessionDelegate
{
public:
    static CGPlusManager* shared();

    // The one listener (the settings).
    void initWithDelegate(IGPlusSessionDelegate* delegate) { delegate_ = delegate; }
    bool isSessionValid();
    // Both need a connection; without one the connection-error window opens.
    void login();
    void logout();

    void gpDidLogin() override;
    void gpDidNotLogin(bool cancelled) override;
    void gpDidLogout() override;

    bool init() { return true; }

private:
    IGPlusSessionDelegate* delegate_ = nullptr;
};
