#include "online/identity/UIDStorage.h"

#include "core/common/GameFunctions.h"
#include "core/data/Value.h"
#include "engine/base/Log.h"
#include "engine/platform/UserDefaults.h"
#include "online/identity/CloudStorage.h"
#include "online/server/DeviceFacts.h"
#include "online/server/JsonRead.h"
#include "online/server/ServerRequestManager.h"
#include "online/server/ServerRequests.h"

namespace {

CUIDStorage* instance = nullptr;

constexpr const char* kCloudDefaultKey = "default_key";
constexpr const char* kCloudSessionKey = "corvane_session";

bool isHardwareKind(int type)
{
    return type == kUidTypeOpenUDID || type == kUidTypeVendor;
}

bool isSocialKind(int type)
{
    return type == kUidTypeGameCenter || type == kUidTypeFacebook || type == kUidTypeTwitter;
}

// A cloud record {"main_key", "label"}: false when it is missing; a record of another shape
// reads as an empty pair.
bool readCloudRecord(CValue* record, std::string& key, std::string& label)
{
    if (!record) return false;
    key.clear();
    label.clear();
    CValueDictionary* dictionary = record->toDictionary();
    if (!dictionary) return true;
    CValue* keyValue = dictionary->objectForKey("main_key");
    CValue* labelValue = dictionary->objectForKey("label");
    if (!keyValue || !labelValue || keyValue->getType() != CValue::kString ||
        labelValue->getType() != CValue::kString)
        return true;
    key = keyValue->toString();
    label = labelValue->toString();
    return true;
}

} // namespace

CUIDStorage* CUIDStorage::shared()
{
    if (!instance) {
        instance = new CUIDStorage();
        instance->init();
    }
    return instance;
}

void CUIDStorage::destroyInstance()
{
    delete std::exchange(instance, nullptr);
}

CUIDStorage::CUIDStorage() = default;

CUIDStorage::~CUIDStorage()
{
    if (CServerRequestManager* client = CServerRequestManager::getInstance())
        client->removeRequestDelegate(this);
}

void CUIDStorage::init()
{
    load();
    const IDeviceFacts& device = deviceFacts();
    std::string candidate = device.getIdentifierForVendor();
    kUidType kind = kUidTypeVendor;
    if (candidate.empty()) {
        candidate = device.getOpenUDID();
        // Without either identifier the key stays empty; it is still given a kind, so that the
        // server's refusal of it is read as that of a hardware key.
        kind = kUidTypeOpenUDID;
    }
    if (candidate != hardwareKey_ || kind != hardwareKeyType_) {
        previousHardwareKey_ = hardwareKey_;
        previousHardwareKeyType_ = hardwareKeyType_;
        hardwareKey_ = candidate;
        hardwareKeyType_ = kind;
        hardwareKeyChanged_ = true;
        save();
    }
    waitingForCloud_ = true;
    CCloudStorage::sharedManager();
}

void CUIDStorage::load()
{
    auto& defaults = engine::UserDefaults::shared();
    mainKey_ = defaults.getStringForKey("main_key.value");
    mainKeyLabel_ = defaults.getStringForKey("main_key.label");
    previousHardwareKey_ = defaults.getStringForKey("hardware_prev_key.value");
    previousHardwareKeyType_ =
        static_cast<kUidType>(defaults.getIntegerForKey("hardware_prev_key.type"));
    hardwareKey_ = defaults.getStringForKey("hardware_key.value");
    hardwareKeyType_ = static_cast<kUidType>(defaults.getIntegerForKey("hardware_key.type"));
    linkedGameCenterId_ = defaults.getStringForKey("linked_gamecenter_id");
    linkedTwitterId_ = defaults.getStringForKey("linked_twitter_id");
    linkedFacebookId_ = defaults.getStringForKey("linked_facebook_id");
    linkedAdvertisingId_ = defaults.getStringForKey("linked_idfa");
    gameCenterId_ = defaults.getStringForKey("gamecenter_id");
    twitterId_ = defaults.getStringForKey("twitter_id");
    facebookId_ = defaults.getStringForKey("facebook_id");
    advertisingId_ = defaults.getStringForKey("idfa");
    mainKeySource_ = 1;
    mutableDeviceFacts().setSettingParam("setting_bundle_version", deviceFacts().getAppVersion());
}

void CUIDStorage::save()
{
    auto& defaults = engine::UserDefaults::shared();
    defaults.setStringForKey("main_key.value", mainKey_);
    defaults.setStringForKey("main_key.label", mainKeyLabel_);
    defaults.setStringForKey("hardware_prev_key.value", previousHardwareKey_);
    defaults.setIntegerForKey("hardware_prev_key.type", previousHardwareKeyType_);
    defaults.setStringForKey("hardware_key.value", hardwareKey_);
    defaults.setIntegerForKey("hardware_key.type", hardwareKeyType_);
    defaults.setStringForKey("linked_gamecenter_id", linkedGameCenterId_);
    defaults.setStringForKey("linked_twitter_id", linkedTwitterId_);
    defaults.setStringForKey("linked_facebook_id", linkedFacebookId_);
    defaults.setStringForKey("linked_idfa", linkedAdvertisingId_);
    defaults.setStringForKey("gamecenter_id", gameCenterId_);
    defaults.setStringForKey("twitter_id", twitterId_);
    defaults.setStringForKey("facebook_id", facebookId_);
    defaults.setStringForKey("idfa", advertisingId_);
    if (!defaults.flush()) engine::log("Identity: the player's keys could not be written");
}

void CUIDStorage::authorize(IAuthorizationDelegate* receiver)
{
    if (receiver) receiver_ = receiver;
    CCloudStorage* cloud = CCloudStorage::sharedManager();
    cloud->setObject(kCloudSessionKey, cloud->getIntObject(kCloudSessionKey, 0) + 1);
    onCloudStorageSynchronized();
    state_ = kAuthorizationRunning;
    if (!waitingForCloud_) beginAuthorization();
}

void CUIDStorage::onCloudStorageSynchronized()
{
    waitingForCloud_ = false;
    loadCloudKeys();
    if (authorizing()) beginAuthorization();
}

void CUIDStorage::loadCloudKeys()
{
    CCloudStorage* cloud = CCloudStorage::sharedManager();
    readCloudRecord(cloud->getObject(kCloudDefaultKey, nullptr), cloudDefaultKey_,
                    cloudDefaultLabel_);
    const std::string& byDevice = hardwareKeyChanged_ ? previousHardwareKey_ : hardwareKey_;
    readCloudRecord(cloud->getObject(byDevice, nullptr), cloudHardwareKey_, cloudHardwareLabel_);
}

void CUIDStorage::switchMainKeySource()
{
    if (mainKeySource_ >= 4) return;
    const std::string remembered = mainKey_;
    for (;;) {
        mainKey_.clear();
        const int source = mainKeySource_++;
        if (source == 1) {
            mainKey_ = cloudHardwareKey_;
            mainKeyLabel_ = cloudHardwareLabel_;
        } else if (source == 2) {
            mainKey_ = cloudDefaultKey_;
            mainKeyLabel_ = cloudDefaultLabel_;
        } else {
            return;
        }
        if (!mainKey_.empty() && mainKey_ != remembered) return;
    }
}

void CUIDStorage::beginAuthorization()
{
    if (mainKey_.empty()) switchMainKeySource();
    if (!mainKey_.empty()) {
        server::validateKey(mainKey_, kUidTypeMainKey, this, kUidTypeMainKey);
        return;
    }
    if (hardwareKey_.empty()) {
        onAuthorizationFailed();
        return;
    }
    server::validateKey(hardwareKey_, hardwareKeyType_, this, hardwareKeyType_);
}

// After a main key was refused: the next source's key, or the hardware key when none is left.
void CUIDStorage::validateNextCandidate()
{
    switchMainKeySource();
    if (!mainKey_.empty())
        server::validateKey(mainKey_, kUidTypeMainKey, this, kUidTypeMainKey);
    else if (!hardwareKey_.empty())
        server::validateKey(hardwareKey_, hardwareKeyType_, this, hardwareKeyType_);
    else if (authorizing())
        onAuthorizationFailed();
}

void CUIDStorage::takeServerIndex(const Json::Value& answer)
{
    serverIndex_ = json::intMember(answer, "uidx", serverIndex_);
    onSupportIDChanged(serverIndex_);
}

void CUIDStorage::onServerResponse(HttpResponse* response)
{
    const Json::Value& answer = response->body;
    switch (response->requestType) {
    case kServerRequestValidateKey:
        if (isHardwareKind(response->tag)) {
            if (json::boolMember(answer, "is_exist"))
                server::reconnectClient(this);
            else
                server::registerClient(this);
        } else if (response->tag == kUidTypeFacebook) {
            if (!json::boolMember(answer, "is_exist"))
                linkKey(CKeyInfo(kUidTypeFacebook, facebookId_, facebookToken_));
        } else if (response->tag == kUidTypeMainKey) {
            processMainKeyValidationResult(answer);
        }
        return;
    case kServerRequestLinkKey:
        onKeyLinkingDone(static_cast<kUidType>(response->tag));
        [[fallthrough]];
    case kServerRequestRegisterClient:
    case kServerRequestReconnectClient: {
        const Json::Value& mainKey = json::member(answer, "main_ukey");
        if (mainKey.isObject()) {
            mainKey_ = json::stringMember(mainKey, "ukey_value");
            mainKeyLabel_ = json::stringMember(mainKey, "label");
            takeServerIndex(answer);
        }
        if (authorizing()) {
            if (!mainKey_.empty())
                onAuthorizationDone();
            else
                onAuthorizationFailed();
        }
        return;
    }
    default:
        return;
    }
}

void CUIDStorage::onServerRequestFailed(HttpResponse* response)
{
    const bool clientError = isClientError(response->statusCode);
    switch (response->requestType) {
    case kServerRequestValidateKey:
        if (response->tag == kUidTypeMainKey) {
            if (clientError)
                validateNextCandidate();
            else if (authorizing())
                onAuthorizationFailed();
        } else if (isHardwareKind(response->tag)) {
            if (clientError)
                server::registerClient(this);
            else if (authorizing())
                onAuthorizationFailed();
        }
        return;
    case kServerRequestRegisterClient:
    case kServerRequestReconnectClient:
        if (authorizing()) onAuthorizationFailed();
        return;
    case kServerRequestLinkKey:
        onKeyLinkingFailed(static_cast<kUidType>(response->tag), clientError);
        return;
    default:
        return;
    }
}

void CUIDStorage::processMainKeyValidationResult(const Json::Value& answer)
{
    if (!json::boolMember(answer, "is_exist")) {
        if (mainKeySource_ == 3) overwriteCloudDefault_ = true;
        validateNextCandidate();
        return;
    }
    const Json::Value& accounts = json::member(answer, "main_ukey");
    if (!accounts.isArray()) {
        // The server knows the key but names no account: nothing can be taken from it.
        engine::log("Identity: the server's key check lists no account");
        if (authorizing()) onAuthorizationFailed();
        return;
    }
    bool matched = false;
    for (Json::ArrayIndex i = 0; i < accounts.size(); ++i) {
        const Json::Value& entry = accounts[i];
        matched =
            !hardwareKey_.empty() && json::stringMember(entry, "ukey_value_orig") == hardwareKey_;
        if (i == 0 || matched) {
            mainKeyLabel_ = json::stringMember(entry, "label");
            mainKey_ = json::stringMember(entry, "ukey_value");
            takeServerIndex(answer);
        }
        if (matched) break;
    }
    const Json::Value& known = json::member(answer, "exist_ukeys");
    if (known.isArray()) {
        for (const Json::Value& entry : known) {
            const std::string value = json::stringMember(entry, "ukey_value");
            switch (json::intMember(entry, "ukey_type")) {
            case kUidTypeFacebook:
                linkedFacebookId_ = value;
                break;
            case kUidTypeTwitter:
                linkedTwitterId_ = value;
                break;
            case kUidTypeGameCenter:
                linkedGameCenterId_ = value;
                break;
            default:
                break;
            }
        }
    }
    if (!matched && !hardwareKey_.empty()) {
        // The device is new to this account: link it, naming the device it replaces.
        if (hardwareKeyChanged_)
            linkKey(CKeyInfo(hardwareKeyType_, hardwareKey_, previousHardwareKeyType_,
                             previousHardwareKey_));
        else
            linkKey(CKeyInfo(hardwareKeyType_, hardwareKey_, kUidTypeNone, std::string()));
        return;
    }
    // Matched, or a device without an identifier, which has nothing to link.
    if (authorizing()) onAuthorizationDone();
}

void CUIDStorage::linkKey(const CKeyInfo& key)
{
    if (key.getType() == kUidTypeNone || key.getValue().empty()) {
        onKeyLinkingFailed(key.getType(), false);
        return;
    }
    linkQueues_[key.getType()].push_back(key);
    linkNextKeyFromQueue(key.getType());
}

void CUIDStorage::linkNextKeyFromQueue(kUidType type)
{
    auto found = linkQueues_.find(type);
    if (found == linkQueues_.end() || found->second.empty()) return;
    CKeyInfo& next = found->second.front();
    if (next.inFlight()) return;
    next.setInFlight(true);
    if (isHardwareKind(type) || type == kUidTypeAdvertising)
        server::linkKey(next.getValue(), type, next.getPrevValue(), next.getPrevType(), this);
    else if (isSocialKind(type))
        server::linkSocialKey(next.getValue(), type, this, next.getToken());
}

void CUIDStorage::onKeyLinkingDone(kUidType type)
{
    auto found = linkQueues_.find(type);
    if (found == linkQueues_.end() || found->second.empty()) return;
    const std::string& value = found->second.front().getValue();
    bool linked = true;
    switch (type) {
    case kUidTypeGameCenter:
        linkedGameCenterId_ = value;
        break;
    case kUidTypeFacebook:
        linkedFacebookId_ = value;
        break;
    case kUidTypeTwitter:
        linkedTwitterId_ = value;
        break;
    case kUidTypeAdvertising:
        linkedAdvertisingId_ = value;
        break;
    default:
        linked = false;
        break;
    }
    if (linked) save();
    found->second.clear();
}

void CUIDStorage::onKeyLinkingFailed(kUidType type, bool clientError)
{
    auto found = linkQueues_.find(type);
    if (found == linkQueues_.end() || found->second.empty()) return;
    std::deque<CKeyInfo>& queue = found->second;
    if (isHardwareKind(type)) {
        if (!clientError) {
            queue.clear();
            if (authorizing()) onAuthorizationFailed();
            return;
        }
        queue.pop_front();
        if (queue.empty())
            server::registerClient(this); // the device becomes a new player
        else
            linkNextKeyFromQueue(type);
        return;
    }
    if (clientError) {
        queue.pop_front();
        linkNextKeyFromQueue(type);
    } else {
        queue.clear();
    }
}

void CUIDStorage::attachFacebookID(const std::string& id, const std::string& token)
{
    if (id.empty()) return;
    facebookId_ = id;
    facebookToken_ = token;
    save();
    if (linkedFacebookId_.empty() && !token.empty())
        server::validateTrustedKey(id, kUidTypeFacebook, this, kUidTypeFacebook, token);
}

void CUIDStorage::attachGameCenterID(const std::string& id)
{
    if (id.empty()) return;
    gameCenterId_ = id;
    save();
    if (linkedGameCenterId_.empty()) linkKey(CKeyInfo(kUidTypeGameCenter, id, std::string()));
}

void CUIDStorage::attachTwitterID(const std::string& id)
{
    if (id.empty()) return;
    twitterId_ = id;
    save();
    if (linkedTwitterId_.empty()) linkKey(CKeyInfo(kUidTypeTwitter, id, std::string()));
}

void CUIDStorage::resetFacebookID()
{
    facebookId_.clear();
    facebookToken_.clear();
    save();
}

void CUIDStorage::resetGameCenterID()
{
    gameCenterId_.clear();
    save();
}

void CUIDStorage::resetTwitterID()
{
    twitterId_.clear();
    save();
}

void CUIDStorage::writeCloudRecord(const std::string& key)
{
    CValueDictionary* record = CValueDictionary::dictionary();
    record->setObject(CValue::ValueFromString(mainKey_), "main_key");
    record->setObject(CValue::ValueFromString(mainKeyLabel_), "label");
    CCloudStorage::sharedManager()->setObject(key, CValue::ValueFromDictionary(record));
}

void CUIDStorage::onAuthorizationDone()
{
    mutableDeviceFacts().setSettingParam("setting_bundle_support", std::to_string(serverIndex_));
    advertisingId_ = deviceFacts().getIdentifierForAdvertisment();
    if (linkedAdvertisingId_.empty() || linkedAdvertisingId_ != advertisingId_) {
        // An empty identifier is refused quietly by linkKey.
        linkKey(CKeyInfo(kUidTypeAdvertising, advertisingId_, kUidTypeAdvertising,
                         linkedAdvertisingId_));
    }
    save();
    state_ = kAuthorizationDone;
    if (overwriteCloudDefault_ || cloudDefaultKey_.empty()) {
        writeCloudRecord(kCloudDefaultKey);
        cloudDefaultKey_ = mainKey_;
        cloudDefaultLabel_ = mainKeyLabel_;
    }
    writeCloudRecord(hardwareKey_);
    cloudHardwareKey_ = mainKey_;
    cloudHardwareLabel_ = mainKeyLabel_;
    if (IAuthorizationDelegate* receiver = std::exchange(receiver_, nullptr))
        receiver->authorizationDone(mainKey_);
}

void CUIDStorage::onAuthorizationFailed()
{
    save();
    state_ = kAuthorizationFailed;
    if (IAuthorizationDelegate* receiver = std::exchange(receiver_, nullptr))
        receiver->authorizationFailed();
}
