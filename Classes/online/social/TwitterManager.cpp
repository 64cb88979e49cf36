/*
 * Passes logins and posts to the platform's Twitter object and spreads its session reports to the
 * registered delegates. The platform object gets the manager itself as session delegate, and also
 * as request delegate when the caller names none.
 */
#include "online/social/TwitterManager.h"

#include "online/session/GameSession.h"
#include "online/settings/FileKeys.h"

namespace {

bool deviceOnline()
{
    return CGameSession::shared()->checkInternetConnection(true);
}

} // namespace

CTwitterManager* CTwitterManager::shared()
{
    static auto* manager = new engine::Ref<CTwitterManager>(engine::createWith<CTwitterManager>());
    return manager->get();
}

CTwitterManager::CTwitterManager() : twitter_(ITwitterFactory::createInstance())
{
    twitter_->initWithSessionDelegate(online::twitterConsumerKey(), online::twitterConsumerSecret(),
                                      this);
}

CTwitterManager::~CTwitterManager()
{
    // Released before the delegate list is destroyed, so a late report still finds it.
    ITwitterFactory::removeInstance(twitter_);
}

void CTwitterManager::authorize()
{
    if (deviceOnline())
        twitter_->authorize();
    else
        twDidNotLogin(true);
}

void CTwitterManager::logout()
{
    twitter_->logout();
}

bool CTwitterManager::isSessionValid()
{
    return twitter_->isSessionValid();
}

std::string CTwitterManager::getIdentifier()
{
    return twitter_ ? twitter_->getCachedAccountIdentifier() : std::string();
}

void CTwitterManager::doMeRequest(ITwitterRequestDelegate* delegate)
{
    twitter_->doMeRequest(delegate ? delegate : this);
}

void CTwitterManager::postMessage(const std::string& text, ITwitterRequestDelegate* delegate)
{
    // Without a session nothing is sent and the delegate gets no answer, so a caller must not wait
    // for one.
    if (isSessionValid()) twitter_->postMessage(text, delegate ? delegate : this);
}

bool CTwitterManager::postPhoto(const engine::Image& image, ITwitterRequestDelegate* delegate)
{
    if (!deviceOnline()) return false;
    twitter_->postPhoto(image, delegate ? delegate : this);
    // True means only that the platform has the photo; the outcome goes to the delegate.
    return true;
}

// The chosen account goes straight back to the platform, and the session delegates are not told of
// the choice.
void CTwitterManager::twDidSelectAccount(CValue* account)
{
    twitter_->selectAccount(account);
}

// CSettings reads getIdentifier() inside this notice, so the platform should have the account
// cached before it reports the login.
void CTwitterManager::twDidLogin()
{
    sessionDelegates_.notify([](ITwitterSessionDelegate* delegate) { delegate->twDidLogin(); });
}

void CTwitterManager::twDidNotLogin(bool cancelled)
{
    sessionDelegates_.notify(
        [cancelled](ITwitterSessionDelegate* delegate) { delegate->twDidNotLogin(cancelled); });
}

void CTwitterManager::twDidLogout()
{
    sessionDelegates_.notify([](ITwitterSessionDelegate* delegate) { delegate->twDidLogout(); });
}
