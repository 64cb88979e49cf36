/*
 * Runs web requests through libcurl on background threads and brings the results back by polling.
 * startAsyncRequestHandler stores a handler and starts it; start copies the request into a shared
 * state block, and executeRequest works on that block alone. The manager's timer calls
 * chackComplete, which moves a finished result into the response and calls the delegate. The
 * completion value, changed under the mutex, marks the point where the block passes from the
 * thread to the handler.
 */
#include "online/http/HttpRequestHandler.h"

#include <mutex>

#include "core/utils/Singleton.h"
#include "engine/base/Director.h"
#include "engine/base/Scheduler.h"
#include "online/server/BackgroundWork.h"
#include "online/server/ServerSettings.h"
#include "online/server/TransferLibrary.h"

// What the transfer thread and the handler share. The request is copied in before the thread
// starts; the thread writes the result and then the completion under the mutex.
struct CHttpRequestHandler::State
{
    std::string url;
    CHttpRequest::EHttpRequestType type = CHttpRequest::kHttpGet;
    std::string arguments;
    long connectTimeOut = 0;

    // Filled during the transfer without the lock; the handler may read it only after it has seen
    // completion leave kRunning under the mutex.
    std::string output;
    int responseCode = 0;
    std::string contentType;

    std::mutex mutex;
    int completion = kRunning;
    std::string error;
    // The transfer thread never reads this; it lives here so that setting, reading and reporting
    // use the same lock.
    IHttpRequestHandlerDelegate* delegate = nullptr;
};

namespace {

size_t appendChunk(char* data, size_t size, size_t count, void* target)
{
    static_cast<std::string*>(target)->append(data, size * count);
    // libcurl aborts the transfer when the returned count differs from the bytes offered. A body
    // may arrive in several calls, hence the append.
    return size * count;
}

} // namespace

CHttpRequestHandler* CHttpRequestHandler::handlerWithRequest(CHttpRequest* request,
                                                             IHttpRequestHandlerDelegate* delegate)
{
    return engine::createWith<CHttpRequestHandler>(request, delegate);
}

CHttpRequestHandler::CHttpRequestHandler() : state_(std::make_shared<State>()) {}

CHttpRequestHandler::~CHttpRequestHandler() = default;

bool CHttpRequestHandler::init(CHttpRequest* request, IHttpRequestHandlerDelegate* delegate)
{
    // start reads the request without a check, so a handler cannot be set up without one.
    if (!request) return false;
    request_ = request;
    response_ = CHttpResponse::response();
    state_->delegate = delegate;
    return true;
}

void CHttpRequestHandler::start()
{
    state_->url = request_->getURL();
    state_->type = request_->getType();
    request_->getStringRepresentationArgument(state_->arguments);
    state_->connectTimeOut = request_->getConnectTimeOut();
    // The task holds its own share of the block and not the handler, so the block lasts until both
    // are done with it.
    online::runInBackground([state = state_] { executeRequest(state); });
}

void CHttpRequestHandler::executeRequest(const std::shared_ptr<State>& state)
{
    online::Transfer transfer;
    if (!transfer) {
        // The failure has to be published even though nothing was sent; otherwise the handler
        // would count as running and stay in the manager's list.
        std::lock_guard lock(state->mutex);
        state->error = "(curlInstance = curl_easy_init()) == NULL";
        state->completion = kFailed;
        return;
    }
    std::string url = state->url;
    if (state->type == CHttpRequest::kHttpPost) {
        transfer.setOption(CURLOPT_POST, 1L);
        // libcurl keeps this pointer without copying the data, so the text must stay unchanged
        // until perform returns; the shared block guarantees that.
        transfer.setOption(CURLOPT_POSTFIELDS, state->arguments.c_str());
        transfer.setOption(CURLOPT_POSTFIELDSIZE, static_cast<long>(state->arguments.size()));
    } else if (!state->arguments.empty()) {
        url += "?" + state->arguments;
    }
    // Zeroed so that an empty first byte later means libcurl wrote no detail, in which case the
    // general text for the result code is used.
    char errorText[CURL_ERROR_SIZE] = {};
    transfer.setVerification(online::trustedCertificates());
    // Keeps libcurl from using signals for its timeouts, which would be unsuitable on a background
    // thread.
    transfer.setOption(CURLOPT_NOSIGNAL, 1L);
    // Counted in seconds, and it limits only the connecting phase.
    transfer.setOption(CURLOPT_CONNECTTIMEOUT, state->connectTimeOut);
    transfer.setOption(CURLOPT_ERRORBUFFER, errorText);
    transfer.setOption(CURLOPT_URL, url.c_str());
    transfer.setOption(CURLOPT_HEADER, 0L);
    transfer.setOption(CURLOPT_FOLLOWLOCATION, 1L);
    transfer.setOption(CURLOPT_WRITEFUNCTION, &appendChunk);
    transfer.setOption(CURLOPT_WRITEDATA, &state->output);
    const CURLcode result = transfer.perform();

    long code = 0;
    const char* contentType = nullptr;
    // No option set here makes an HTTP error a failed transfer, so a 404 can end as kFinished.
    // Receivers have to look at the response code themselves.
    if (result == CURLE_OK) {
        curl_easy_getinfo(transfer.handle(), CURLINFO_RESPONSE_CODE, &code);
        curl_easy_getinfo(transfer.handle(), CURLINFO_CONTENT_TYPE, &contentType);
    }
    // Taken only after the transfer, so that polling on the main thread does not wait for the
    // network.
    std::lock_guard lock(state->mutex);
    if (result != CURLE_OK) {
        state->error = *errorText ? errorText : curl_easy_strerror(result);
        state->completion = kFailed;
        return;
    }
    state->responseCode = static_cast<int>(code);
    // The pointer belongs to the curl handle and may be null when no type was sent; the text is
    // copied while the transfer still exists.
    if (contentType) state->contentType = contentType;
    state->completion = kFinished;
}

bool CHttpRequestHandler::chackComplete()
{
    int completion;
    IHttpRequestHandlerDelegate* delegate;
    {
        std::lock_guard lock(state_->mutex);
        completion = state_->completion;
        delegate = state_->delegate;
        if (completion != kRunning && !reported_) {
            // The thread is done with the block: the result is the handler's now.
            reported_ = true;
            failed_ = completion == kFailed;
            error_ = state_->error;
            response_->getOutputData() = std::move(state_->output);
            response_->setResponceCode(state_->responseCode);
            if (!state_->contentType.empty()) response_->setContentType(state_->contentType);
        } else {
            // Still running or already reported: dropping the local copy prevents the call below,
            // while the return value still tells the two cases apart.
            delegate = nullptr;
        }
    }
    // Called outside the lock: a receiver may start its next request or detach from here.
    if (delegate) {
        if (completion == kFinished)
            delegate->onFinishReceiveResponse(this);
        else
            delegate->onFailResponse(this);
    }
    return completion != kRunning;
}

const char* CHttpRequestHandler::getError() const
{
    // The pointer refers to the handler's own string, so it must not be used after the handler is
    // gone.
    return failed_ ? error_.c_str() : nullptr;
}

void CHttpRequestHandler::setDelegate(IHttpRequestHandlerDelegate* delegate)
{
    std::lock_guard lock(state_->mutex);
    state_->delegate = delegate;
}

IHttpRequestHandlerDelegate* CHttpRequestHandler::getDelegate() const
{
    std::lock_guard lock(state_->mutex);
    return state_->delegate;
}

CHttpRequestHandlerManager* CHttpRequestHandlerManager::shared()
{
    return &processWide<CHttpRequestHandlerManager>();
}

CHttpRequestHandlerManager::CHttpRequestHandlerManager()
{
    online::initTransferLibrary();
    engine::Director::shared().getScheduler().schedule([this](float dt) { update(dt); }, this,
                                                       "update", 0.1f);
}

void CHttpRequestHandlerManager::update(float)
{
    // A copy: a receiver may start a new request from its callback.
    std::vector<engine::Ref<CHttpRequestHandler>> running = handlers_;
    for (const auto& handler : running) {
        if (!handler->chackComplete()) continue;
        // Erased from the member and not from the copy being walked; the copy's reference keeps
        // the handler alive through its callback and this removal.
        std::erase(handlers_, handler);
    }
}

void CHttpRequestHandlerManager::startAsyncRequestHandler(CHttpRequestHandler* handler)
{
    if (!handler) return;
    handlers_.emplace_back(handler);
    handler->start();
}

void CHttpRequestHandlerManager::startAsyncRequestHandlerFromRequest(
    CHttpRequest* request, IHttpRequestHandlerDelegate* delegate)
{
    startAsyncRequestHandler(CHttpRequestHandler::handlerWithRequest(request, delegate));
}

void CHttpRequestHandlerManager::detachHandlerDelegate(IHttpRequestHandlerDelegate* delegate)
{
    // This also works from inside a callback during update: handlers later in its copy are still
    // in this list, and chackComplete reads the delegate afresh.
    for (const auto& handler : handlers_) {
        if (handler->getDelegate() == delegate) handler->setDelegate(nullptr);
    }
}

void CHttpRequestHandlerManager::end()
{
    engine::Director::shared().getScheduler().unscheduleAllForTarget(this);
    // Moved to a local first, so that a callback starting a request cannot change the list being
    // walked.
    std::vector<engine::Ref<CHttpRequestHandler>> running = std::move(handlers_);
    handlers_.clear();
    // One pass without waiting: a transfer still running gets no callback, and its thread finishes
    // into a block that nobody reads.
    for (const auto& handler : running) handler->chackComplete();
}
