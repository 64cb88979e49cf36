#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/utils/Singleton.h"
#include "engine/base/Object.h"
#include "online/http/HttpRequest.h"

class CHttpRequestHandler;

// Hears, on the main thread, how a handler's transfer ended.
class IHttpRequestHandlerDelegate
{
public:
    virtual ~IHttpRequestHandlerDelegate() = default;
    virtual void onFinishReceiveResponse(CHttpRequestHandler* handler) = 0;
    virtual void onFailResponse(CHttpRequestHandler* handler) = 0;
};

// Performs one request on a thread of its own. The thread works on a state block it shares with
// the handler, so that it touches no counted object and may outlive a handler that was let go;
// the main thread takes the result over when it asks whether the transfer is complete.
class CHttpRequestHandler : public engine::Object
{
public:
    enum kCompletion : int { kRunning = 0, kFinished = 1, kFailed = 2 };

    static CHttpRequestHandler* handlerWithRequest(CHttpRequest* request,
                                                   IHttpRequestHandlerDelegate* delegate);

    virtual CHttpRequest* getRequest() const { return request_.get(); }
    virtual void setRequest(CHttpRequest* request) { request_ = request; }
    virtual CHttpResponse* getResponse() const { return response_.get(); }
    virtual void setResponse(CHttpResponse* response) { response_ = response; }

    void start();
    // Reports a finished or failed transfer to the receiver, once; true when it is no longer
    // running.
    bool chackComplete();
    // The failure's text, or null.
    const char* getError() const;
    void setDelegate(IHttpRequestHandlerDelegate* delegate);
    IHttpRequestHandlerDelegate* getDelegate() const;

private:
    struct State;

    CHttpRequestHandler();
    ~CHttpRequestHandler() override;
    template <class T, class... Args>
    friend T* engine::createWith(Args&&...);
    bool init(CHttpRequest* request, IHttpRequestHandlerDelegate* delegate);
    static void executeRequest(const std::shared_ptr<State>& state);

    engine::Ref<CHttpRequest> request_;
    engine::Ref<CHttpResponse> response_;
    std::shared_ptr<State> state_;
    std::string error_;
    bool failed_ = false;
    bool reported_ = false;
};

// Keeps the running handlers and, every 0.1 s on the main thread, hands each finished one to its
// receiver and lets it go.
class CHttpRequestHandlerManager : public engine::Object
{
public:
    static CHttpRequestHandlerManager* shared();

    void update(float dt);
    void startAsyncRequestHandler(CHttpRequestHandler* handler);
    void startAsyncRequestHandlerFromRequest(CHttpRequest* request,
                                             IHttpRequestHandlerDelegate* delegate);
    // Clears the receiver from every handler that has it, so that it is never called.
    void detachHandlerDelegate(IHttpRequestHandlerDelegate* delegate);
    // Stops the polling, reports the finished handlers and forgets the rest.
    void end();

    size_t runningHandlers() const { return handlers_.size(); }

private:
    CHttpRequestHandlerManager();
    template <class T>
    friend T& processWide();

    std::vector<engine::Ref<CHttpRequestHandler>> handlers_;
};
