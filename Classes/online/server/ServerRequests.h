#pragma once

#include <string>

#include <json/value.h>

#include "online/server/ServerRequestType.h"
#include "online/server/ServerResponse.h"

// One function per request the game sends to its server. Each fixes only what differs between
// requests, the player key and the request's own members; the client adds the envelope. The
// device block and the player's figures are read at the moment of the call, on the main thread.
namespace server {

void registerClient(IServerRequestDelegate* delegate);
void reconnectClient(IServerRequestDelegate* delegate);
void reportOnline(IServerRequestDelegate* delegate);
void linkKey(const std::string& value, int type, const std::string& previousValue, int previousType,
             IServerRequestDelegate* delegate);
void linkSocialKey(const std::string& value, int type, IServerRequestDelegate* delegate,
                   const std::string& accessToken);
void validateKey(const std::string& value, int type, IServerRequestDelegate* delegate, int tag);
void validateTrustedKey(const std::string& value, int type, IServerRequestDelegate* delegate,
                        int tag, const std::string& accessToken);
void getConfig(IServerRequestDelegate* delegate);
void getUserState(IServerRequestDelegate* delegate);
void downloadPackage(const std::string& name, double revision, IServerRequestDelegate* delegate);
void login(IServerRequestDelegate* delegate);
void uploadData(const Json::Value& data, const Json::Value& pack, IServerRequestDelegate* delegate,
                int tag);
void logout(int sessionId, int logoutTime, IServerRequestDelegate* delegate);

// What the server learns of the device and the player's sound settings.
void attachDeviceInfo(Json::Value& object);

// The longest a request can take: the connect time-out plus the request time-out, in seconds.
double getTimeout();

} // namespace server
