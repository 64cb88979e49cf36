#pragma once

#include <string>

#include <json/value.h>

#include "online/server/ServerRequestType.h"

// One answer of the game server, or the failure that took its place. A receiver that wants to keep
// it past its callback sets keep; otherwise the client deletes it after the call. The client reads
// keep once the call has returned, so a receiver that hands the answer to another thread moves
// its content out instead.
struct HttpResponse
{
    bool keep = false;
    // The class name of the receiver that sent the request; empty when there was none.
    std::string owner;
    int requestType = 0;
    int tag = -1;
    // The body's "status_code", the transfer library's error code, or 400 for a request refused
    // before it was sent.
    int statusCode = 0;
    std::string statusMessage;
    // Seconds from the start of the transfer to its end; 0 for a failed transfer.
    double duration = 0;
    // Null when nothing could be parsed.
    Json::Value body;
};

// Everything that talks to the game server hears its answers through this, on the main thread.
// Status 200 is a success; 400 to 499 a refused request; anything else a failure of the transfer
// or of the server.
class IServerRequestDelegate
{
public:
    virtual void onServerResponse(HttpResponse* response) = 0;
    virtual void onServerRequestFailed(HttpResponse* response) = 0;

protected:
    ~IServerRequestDelegate() = default;
};

// Status codes from 400 to 499: the server (or the client itself) refused the request as made.
inline bool isClientError(int statusCode)
{
    return statusCode >= 400 && statusCode <= 499;
}
