/*
 * Turns the game's calls into JSON requests and hands them to the shared CServerRequestManager
 * through send, along with the delegate that hears the answer. withMainKey and withHardwareKey
 * name the player at the top level, while deviceBlock and attachUserMetrics fill the nested
 * "param" object. Nothing is kept here between calls, so a request reflects what the identity
 * storage, the device and the settings report while it is being built. The tag passed along helps
 * a delegate tell apart answers of the same request type.
 */
#include "online/server/ServerRequests.h"

#include "core/helpers/GlobalHelpers.h"
#include "online/identity/UIDStorage.h"
#include "online/server/DeviceFacts.h"
#include "online/server/ServerRequestManager.h"
#include "online/settings/Settings.h"

namespace server {
namespace {

// The largest unsigned value; read back as an int it is -1, the tag an HttpResponse starts with.
constexpr unsigned kNoTag = static_cast<unsigned>(-1);
// On is 10 and off is 20, so neither is 0: code that reads these members back has to compare with
// 10, not test for non-zero.
constexpr int kFlagOn = 10;
constexpr int kFlagOff = 20;

int flag(bool on)
{
    return on ? kFlagOn : kFlagOff;
}

Json::Value withMainKey()
{
    Json::Value params(Json::objectValue);
    params["ukey_type"] = static_cast<int>(kUidTypeMainKey);
    params["ukey_value"] = CUIDStorage::shared()->mainKeyValue();
    return params;
}

// Registering and reconnecting go out under this key instead of the main key. Its type is asked of
// the storage, unlike the fixed type in withMainKey, so type and value have to be read together.
Json::Value withHardwareKey()
{
    const CUIDStorage& identity = *CUIDStorage::shared();
    Json::Value params(Json::objectValue);
    params["ukey_type"] = static_cast<int>(identity.hardwareKeyType());
    params["ukey_value"] = identity.hardwareKeyValue();
    return params;
}

Json::Value deviceBlock()
{
    Json::Value block(Json::objectValue);
    attachDeviceInfo(block);
    return block;
}

void send(kServerRequestType type, const Json::Value& params, IServerRequestDelegate* delegate,
          unsigned tag = kNoTag)
{
    CServerRequestManager::sharedInstance()->sendRequest(type, params, delegate, tag);
}

} // namespace

// Replaces members of the same names in the given object and leaves the others. A volume counts as
// on when it is above 0: 0.3 gives 10, 0 gives 20. "devpush" is 20 whatever the device reports.
void attachDeviceInfo(Json::Value& object)
{
    const IDeviceFacts& device = deviceFacts();
    object["tz"] = device.getTimeZone();
    object["applocale"] = device.getAppLocale();
    object["syslocale"] = device.getSysLocale();
    object["imei"] = device.getIMEI();
    object["mac"] = device.getMacAddress();
    object["devos"] = device.getDeviceOS();
    object["display"] = device.getDisplay();
    object["devname"] = device.getDeviceName();
    object["devmodel"] = device.getDeviceModel();
    object["devchr"] = device.getDeviceCharacteristics();
    object["syschr"] = device.getSystemCharacteristics();
    object["devpush"] = kFlagOff;
    object["devsound"] = flag(device.getDeviceVol() > 0.0f);
    const CSettings& settings = CSettings::shared();
    object["appmusic"] = flag(settings.getMusicVolume() > 0.0f);
    object["appsound"] = flag(settings.getEffectsVolume() > 0.0f);
}

double getTimeout()
{
    CServerRequestManager* client = CServerRequestManager::sharedInstance();
    return client->getConnectTimeOut() + client->getRequestTimeOut();
}

void registerClient(IServerRequestDelegate* delegate)
{
    Json::Value params = withHardwareKey();
    params["param"] = deviceBlock();
    send(kServerRequestRegisterClient, params, delegate);
}

// Builds the same body as registerClient; the request number, 50 instead of 5, is what sets the
// two apart.
void reconnectClient(IServerRequestDelegate* delegate)
{
    Json::Value params = withHardwareKey();
    params["param"] = deviceBlock();
    send(kServerRequestReconnectClient, params, delegate);
}

void reportOnline(IServerRequestDelegate* delegate)
{
    Json::Value params = withMainKey();
    Json::Value metrics(Json::objectValue);
    attachUserMetrics(metrics);
    params["param"] = metrics;
    send(kServerRequestReportOnline, params, delegate);
}

// The main key at the top level says who asks; the key to link sits in "param" under the same two
// member names, so the two objects must not be merged. The key's type doubles as the tag, which
// tells the delegate what kind of key an answer is about.
void linkKey(const std::string& value, int type, const std::string& previousValue, int previousType,
             IServerRequestDelegate* delegate)
{
    Json::Value params = withMainKey();
    Json::Value param = deviceBlock();
    param["ukey_type"] = type;
    param["ukey_value"] = value;
    // With an empty previous value both "_prev" members are left out and previousType is ignored.
    if (!previousValue.empty()) {
        param["ukey_type_prev"] = previousType;
        param["ukey_value_prev"] = previousValue;
    }
    params["param"] = param;
    send(kServerRequestLinkKey, params, delegate, static_cast<unsigned>(type));
}

// Shares request number 52 with linkKey, but can carry an access token and has no place for a
// previous key.
void linkSocialKey(const std::string& value, int type, IServerRequestDelegate* delegate,
                   const std::string& accessToken)
{
    Json::Value params = withMainKey();
    Json::Value param = deviceBlock();
    param["ukey_type"] = type;
    param["ukey_value"] = value;
    if (!accessToken.empty()) param["access_token"] = accessToken;
    params["param"] = param;
    send(kServerRequestLinkKey, params, delegate, static_cast<unsigned>(type));
}

// The key to check takes the top-level place that the main key has in other requests. A tag of -1
// turns into the same value as kNoTag.
void validateKey(const std::string& value, int type, IServerRequestDelegate* delegate, int tag)
{
    Json::Value params(Json::objectValue);
    params["ukey_type"] = type;
    params["ukey_value"] = value;
    send(kServerRequestValidateKey, params, delegate, static_cast<unsigned>(tag));
}

void validateTrustedKey(const std::string& value, int type, IServerRequestDelegate* delegate,
                        int tag, const std::string& accessToken)
{
    Json::Value params(Json::objectValue);
    params["ukey_type"] = type;
    params["ukey_value"] = value;
    // Indexing creates "param" on the spot, so with an empty token the member is absent and the
    // params equal those of validateKey.
    if (!accessToken.empty()) params["param"]["access_token"] = accessToken;
    send(kServerRequestValidateKey, params, delegate, static_cast<unsigned>(tag));
}

void getConfig(IServerRequestDelegate* delegate)
{
    send(kServerRequestGetConfig, withMainKey(), delegate);
}

void getUserState(IServerRequestDelegate* delegate)
{
    send(kServerRequestGetUserState, withMainKey(), delegate);
}

void downloadPackage(const std::string& name, double revision, IServerRequestDelegate* delegate)
{
    Json::Value params = withMainKey();
    params["pack"]["name"] = name;
    params["pack"]["drev"] = revision;
    send(kServerRequestDownloadPackage, params, delegate);
}

// Carries both keys, the main one at the top level and the hardware one in "param". The metrics go
// into that same object last, so their names must not clash with those of the device block or the
// key.
void login(IServerRequestDelegate* delegate)
{
    const CUIDStorage& identity = *CUIDStorage::shared();
    Json::Value params = withMainKey();
    Json::Value param = deviceBlock();
    param["ukey_type"] = static_cast<int>(identity.hardwareKeyType());
    param["ukey_value"] = identity.hardwareKeyValue();
    attachUserMetrics(param);
    params["param"] = param;
    send(kServerRequestLogin, params, delegate);
}

// Puts data and pack in as they come, so their shape is the caller's concern; CGameSession passes
// an array of items and a pack that holds just a name.
void uploadData(const Json::Value& data, const Json::Value& pack, IServerRequestDelegate* delegate,
                int tag)
{
    Json::Value params = withMainKey();
    params["data"] = data;
    params["pack"] = pack;
    send(kServerRequestUploadData, params, delegate, static_cast<unsigned>(tag));
}

// The time is the caller's, not the present, so a session can be closed as of an earlier moment,
// as CGameSession does with its last pause.
void logout(int sessionId, int logoutTime, IServerRequestDelegate* delegate)
{
    Json::Value params = withMainKey();
    Json::Value param(Json::objectValue);
    param["t_logout"] = logoutTime;
    param["asess"] = sessionId;
    attachUserMetrics(param);
    params["param"] = param;
    send(kServerRequestLogout, params, delegate);
}

} // namespace server
