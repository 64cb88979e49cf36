/*
 * Passes the game's Facebook calls to the platform object and spreads that object's session
 * reports to the registered delegates. The manager gives itself to the platform as session
 * delegate, so reports arrive at its own callbacks first and go out through sessionDelegates_.
 */
#include "online/social/FacebookManager.h"

#include "online/session/GameSession.h"
#include "online/settings/FileKeys.h"

namespace {

bool deviceOnline()
{
    return CGameSession::shared()->checkInternetConnection(true);
}

} // namespace

CFacebookManager* CFacebookManager::shared()
{
    static auto* manager =
        new engine::Ref<CFacebookManager>(engine::createWith<CFacebookManager>());
    return manager->get();
}

CFacebookManager::CFacebookManager() : facebook_(IFacebookFactory::createInstance())
{
    // Delegates can register only once the manager exists, so a report made during this call
    // reaches none of them.
    facebook_->initWithSesionDelegate(online::facebookAppId(), this);
}

CFacebookManager::~CFacebookManager()
{
    // Released while sessionDelegates_ still exists, so a report sent during the teardown finds a
    // valid list.
    IFacebookFactory::removeInstance(facebook_);
}

void CFacebookManager::authorize(const std::vector<std::string>& permissions)
{
    if (deviceOnline())
        facebook_->authorize(permissions);
    else
        fbDidNotLogin(true);
}

void CFacebookManager::logout()
{
    facebook_->logout();
}

bool CFacebookManager::isSessionValid()
{
    return facebook_->isSessionValid();
}

std::string CFacebookManager::getToken()
{
    return facebook_->getToken();
}

void CFacebookManager::requestMeInfo(IFBRequestDelegate* delegate)
{
    // With no delegate given, the manager stands in with its empty request handlers, so the
    // platform side gets a non-null pointer.
    facebook_->requestWithGraphPath("me", delegate ? delegate : this);
}

bool CFacebookManager::postPhoto(const engine::Image& image, IFBRequestDelegate* delegate)
{
    // The session is tested first, so without one the connection check, which can open the error
    // window, does not run.
    if (!isSessionValid() || !deviceOnline()) return false;
    facebook_->postPhoto(image, delegate ? delegate : this);
    return true;
}

void CFacebookManager::postOpenGraphAction(const FBOpenGraphActionInfo& action)
{
    // Dropped silently without a session, and sent with no connection check, so it opens no
    // window.
    if (isSessionValid()) facebook_->postOpenGraphAction(action);
}

void CFacebookManager::logEvent(FBEventType type, CValue* value)
{
    facebook_->logEvent(type, value);
}

void CFacebookManager::fbDidLogin()
{
    sessionDelegates_.notify([](IFBSessionDelegate* delegate) { delegate->fbDidLogin(); });
}

void CFacebookManager::fbDidNotLogin(bool cancelled)
{
    sessionDelegates_.notify(
        [cancelled](IFBSessionDelegate* delegate) { delegate->fbDidNotLogin(cancelled); });
}

void CFacebookManager::fbDidLogout()
{
    sessionDelegates_.notify([](IFBSessionDelegate* delegate) { delegate->fbDidLogout(); });
}

void CFacebookManager::fbSessionInvalidated()
{
    sessionDelegates_.notify(
        [](IFBSessionDelegate* delegate) { delegate->fbSessionInvalidated(); });
}
