#pragma once

#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include <json/value.h>

#include "engine/base/Object.h"
#include "online/server/ServerRequestType.h"
#include "online/server/ServerResponse.h"

// The one client of the game server. Each request gets the common envelope (event, label, time,
// signature, client block) and a URL, waits in a queue for the client's one worker thread, which
// posts it over HTTPS, and its answer waits in a second queue until the main thread takes it, one
// per frame, to the receiver registered for the sender's class. Requests run one at a time, in
// the order they were sent, so a slow one delays those behind it.
class CServerRequestManager : public engine::Object
{
public:
    // Constructed on first use, which starts the worker and the per-frame drain.
    static CServerRequestManager* sharedInstance();
    // The client when it exists; never constructs.
    static CServerRequestManager* getInstance();
    // Stops the worker and deletes the client; queued requests and answers are dropped.
    static void end();

    virtual void update(float dt);
    virtual double getRegularRequestInterval() const { return regularRequestInterval_; }
    virtual void setRegularRequestInterval(double seconds) { regularRequestInterval_ = seconds; }
    virtual double getConnectTimeOut() const { return connectTimeOut_; }
    virtual void setConnectTimeOut(double seconds) { connectTimeOut_ = seconds; }
    virtual double getRequestTimeOut() const { return requestTimeOut_; }
    virtual void setRequestTimeOut(double seconds) { requestTimeOut_ = seconds; }

    // Reads the interval and the two time-outs from the "server_config" design values; a missing
    // value keeps what was there.
    void loadConfigParams();

    // Queues a request. One without a player key is refused at once: the receiver hears status
    // 400 before this returns. A negative tag (callers pass -1) means none.
    void sendRequest(kServerRequestType type, const Json::Value& params,
                     IServerRequestDelegate* delegate, unsigned tag);
    // Forgets the receiver registered for the delegate's class; receivers call it when they go.
    void removeRequestDelegate(IServerRequestDelegate* delegate);

    // One queued request: the envelope, its address and what the answer must carry back.
    struct Request
    {
        double requestTimeOut = 0;
        double connectTimeOut = 0;
        int type = 0;
        Json::Value body{Json::objectValue};
        std::string owner;
        std::string url;
        int tag = -1;
    };
    // The record for a request, or null when the parameters carry no player key.
    std::unique_ptr<Request> prepareRequest(kServerRequestType type, const Json::Value& params);

    // The time-outs as the transfer library is given them, in whole seconds.
    static long transferTimeOut(double requestTimeOut);
    static long transferConnectTimeOut(double connectTimeOut);

    const Json::Value& clientBlock() const { return clientBlock_; }

private:
    CServerRequestManager();
    ~CServerRequestManager() override;

    void serverRequestThread();
    std::unique_ptr<HttpResponse> perform(const Request& request);
    void deliver(std::unique_ptr<HttpResponse> response);

    double regularRequestInterval_ = 0.0;
    double connectTimeOut_ = 20.0;
    double requestTimeOut_ = 20.0;

    std::mutex delegatesMutex_;
    std::map<std::string, IServerRequestDelegate*> delegates_;

    Json::Value clientBlock_{Json::objectValue};
    std::string applicationName_;
    std::string build_;
    std::string platform_;

    std::mutex requestsMutex_;
    std::condition_variable requestQueued_;
    std::deque<std::unique_ptr<Request>> requests_;
    bool stop_ = false;

    std::mutex answersMutex_;
    std::deque<std::unique_ptr<HttpResponse>> answers_;

    std::thread worker_;
};
