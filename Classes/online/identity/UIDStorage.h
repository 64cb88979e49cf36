#pragma once

#include <deque>
#include <map>
#include <string>

#include <json/value.h>

#include "online/identity/AuthorizationDelegate.h"
#include "online/identity/KeyInfo.h"
#include "online/server/ServerResponse.h"

// The keys by which the game server knows the player, and the authorization that runs at start.
// The main key is the player's account; the hardware key names the device; social ids and the
// advertising id are linked to the account once they become known. Authorization validates the
// main key, or without one the hardware key, registering or reconnecting the device as needed,
// and tells its receiver once how it ended. The keys live in the user defaults, a file readable by
// its owner alone; none of them is ever written to the log.
class CUIDStorage : public IServerRequestDelegate
{
public:
    enum kAuthorizationState : int {
        kAuthorizationNotStarted = 0,
        kAuthorizationRunning = 1,
        kAuthorizationDone = 2,
        kAuthorizationFailed = 3,
    };

    static CUIDStorage* shared();
    static void destroyInstance();

    void onServerResponse(HttpResponse* response) override;
    void onServerRequestFailed(HttpResponse* response) override;
    virtual ~CUIDStorage();

    // A null receiver keeps the one given before.
    void authorize(IAuthorizationDelegate* receiver);

    void attachFacebookID(const std::string& id, const std::string& token);
    void attachGameCenterID(const std::string& id);
    void attachTwitterID(const std::string& id);
    void resetFacebookID();
    void resetGameCenterID();
    void resetTwitterID();

    void linkKey(const CKeyInfo& key);
    void linkNextKeyFromQueue(kUidType type);
    void onKeyLinkingDone(kUidType type);
    void onKeyLinkingFailed(kUidType type, bool clientError);

    void beginAuthorization();
    void switchMainKeySource();
    void processMainKeyValidationResult(const Json::Value& answer);
    void onCloudStorageSynchronized();
    void onAuthorizationDone();
    void onAuthorizationFailed();
    void load();
    void save();
    void loadCloudKeys();

    int authorizationState() const { return state_; }
    const std::string& mainKeyValue() const { return mainKey_; }
    const std::string& mainKeyLabel() const { return mainKeyLabel_; }
    const std::string& hardwareKeyValue() const { return hardwareKey_; }
    kUidType hardwareKeyType() const { return hardwareKeyType_; }
    const std::string& previousHardwareKeyValue() const { return previousHardwareKey_; }
    kUidType previousHardwareKeyType() const { return previousHardwareKeyType_; }
    bool hardwareKeyChanged() const { return hardwareKeyChanged_; }
    int serverIndex() const { return serverIndex_; }
    const std::string& facebookID() const { return facebookId_; }
    const std::string& twitterID() const { return twitterId_; }
    const std::string& gameCenterID() const { return gameCenterId_; }
    const std::string& linkedFacebookID() const { return linkedFacebookId_; }
    const std::string& linkedTwitterID() const { return linkedTwitterId_; }
    const std::string& linkedGameCenterID() const { return linkedGameCenterId_; }
    const std::string& linkedAdvertisingID() const { return linkedAdvertisingId_; }

private:
    CUIDStorage();
    void init();
    void validateNextCandidate();
    void takeServerIndex(const Json::Value& answer);
    void writeCloudRecord(const std::string& key);
    bool authorizing() const { return state_ == kAuthorizationRunning; }

    bool waitingForCloud_ = false;
    int state_ = kAuthorizationNotStarted;
    std::string linkedTwitterId_, twitterId_;
    std::string linkedFacebookId_, facebookId_, facebookToken_;
    std::string linkedGameCenterId_, gameCenterId_;
    std::string linkedAdvertisingId_, advertisingId_;
    std::string previousHardwareKey_, hardwareKey_;
    kUidType hardwareKeyType_ = kUidTypeNone;
    kUidType previousHardwareKeyType_ = kUidTypeNone;
    bool hardwareKeyChanged_ = false;
    std::string mainKey_, mainKeyLabel_;
    int serverIndex_ = 0;
    IAuthorizationDelegate* receiver_ = nullptr;
    int mainKeySource_ = 1;
    std::string cloudHardwareKey_, cloudHardwareLabel_;
    std::string cloudDefaultKey_, cloudDefaultLabel_;
    bool overwriteCloudDefault_ = false;
    std::map<kUidType, std::deque<CKeyInfo>> linkQueues_;
};
