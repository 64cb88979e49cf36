/*
 * Routes the Google+ login to the game services' manager and hands the reports that come back to a
 * single delegate.
 */
#include "online/social/GPlusManager.h"

#include "online/gameservices/GameCenterManager.h"
#include "online/session/GameSession.h"

CGPlusManager* CGPlusManager::shared()
{
    static auto* manager = new engine::Ref<CGPlusManager>(engine::createWith<CGPlusManager>());
    return manager->get();
}

bool CGPlusManager::isSessionValid()
{
    return CGameCenterManager::sharedManager()->isSessionValid();
}

void CGPlusManager::login()
{
    if (CGameSession::shared()->checkInternetConnection(true))
        CGameCenterManager::sharedManager()->login();
}

void CGPlusManager::logout()
{
    // Offline the call ends here, and the session stays as it was.
    if (CGameSession::shared()->checkInternetConnection(true))
        CGameCenterManager::sharedManager()->logout();
}

void CGPlusManager::gpDidLogin()
{
    // The delegate is null until the settings register, and again after their destructor clears
    // it, so reports are dropped then.
    if (delegate_) delegate_->gpDidLogin();
}

void CGPlusManager::gpDidNotLogin(bool cancelled)
{
    if (delegate_) delegate_->gpDidNotLogin(cancelled);
}

void CGPlusManager::gpDidLogout()
{
    if (delegate_) delegate_->gpDidLogout();
}
