/*
 * Relays player data and app life-cycle changes to a Zellop bridge, and turns the bridge's
 * callbacks into effects in the game. Outgoing calls pass through ready(), so they do nothing
 * until initialize() has run and a bridge exists. In the other direction the bridge is handed this
 * object as its delegate, whose callbacks stop and restart the Director and add resources.
 */
#include "online/zellop/ZellopManager.h"

#include "core/common/GameFunctions.h"
#include "core/tables/resources/ManagerResources.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/base/NotificationCenter.h"
#include "online/android/DeviceInfo.h"
#include "online/identity/UIDStorage.h"
#include "online/settings/FileKeys.h"

// The Ref is allocated once, on the first call, and is never deleted, so the manager stays alive
// until the process ends.
CZellopManager* CZellopManager::shared()
{
    static auto* manager = new engine::Ref<CZellopManager>(engine::createWith<CZellopManager>());
    return manager->get();
}

CZellopManager::CZellopManager()
{
    auto& notices = engine::NotificationCenter::shared();
    // Both callbacks capture this, so the observers are registered under this as their key and the
    // destructor can remove them together.
    notices.addObserver(static_cast<const void*>(this), "applicationWillEnterForeground",
                        [this](engine::Object*) { onApplicationWillResignActive(); });
    notices.addObserver(static_cast<const void*>(this), "applicationDidEnterBackground",
                        [this](engine::Object*) { onApplicationDidBecomeActive(); });
    bridge_ = IZellopMobile::create();
}

CZellopManager::~CZellopManager()
{
    engine::NotificationCenter::shared().removeAllObservers(this);
}

void CZellopManager::initialize()
{
    if (!initialized_ && bridge_) {
        const std::string supportId = std::to_string(CUIDStorage::shared()->serverIndex());
        // A fresh bridge replaces the constructor's one. It is built before the assignment
        // destroys the old one.
        bridge_ = IZellopMobile::create();
        bridge_->init(this, online::zellopAppKey(), online::zellopSecretKey(),
                      CDeviceInfo::shared()->getAppVersion(), online::zellopEndpoint(),
                      online::packageId(), getCurrentXPLevel(), supportId);
    }
    // Set only after init(), so a setter called while init() runs is still dropped by ready().
    // Later calls to initialize() skip the block above.
    initialized_ = true;
}

void CZellopManager::setUserLevel(int level)
{
    if (ready()) bridge_->setUserLevel(level);
}

void CZellopManager::setSupportID(const std::string& supportId)
{
    if (ready()) bridge_->setSupportID(supportId);
}

void CZellopManager::setPushData(const std::string& data)
{
    if (ready()) bridge_->setPushData(data);
}

void CZellopManager::setPurchaseData(const PaymentEventData& payment)
{
    if (ready()) bridge_->setPurchaseData(payment);
}

void CZellopManager::showVTCenter()
{
    if (ready()) bridge_->showVTCenter();
}

// Before the bridge is ready the answer is false, the same as for a URL the bridge did not handle.
bool CZellopManager::handleUrl(const std::string& url)
{
    return ready() && bridge_->handleUrl(url);
}

void CZellopManager::onApplicationDidBecomeActive()
{
    if (ready()) bridge_->resume();
}

void CZellopManager::onApplicationWillResignActive()
{
    if (ready()) bridge_->pause();
}

void CZellopManager::onDidShow()
{
    engine::Director::shared().pause();
}

void CZellopManager::onDidHide()
{
    engine::Director::shared().resume();
}

void CZellopManager::onReceiveMessage(const std::string& resourceName, int amount)
{
    ManagerResources& resources = ManagerResources::sharedManager();
    // Amounts of 0 or less are logged and dropped before the name is looked up, so a message can
    // never take resources away.
    if (amount <= 0) {
        engine::log("zellop: a grant of %d \"%s\" is ignored", amount, resourceName.c_str());
        return;
    }
    if (!resources.getResourceInfo(resourceName)) {
        engine::log("zellop: no resource named \"%s\" to grant", resourceName.c_str());
        return;
    }
    resources.addResource(resources.getResourceID(resourceName), amount);
}
