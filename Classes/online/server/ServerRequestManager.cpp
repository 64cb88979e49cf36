#include "online/server/ServerRequestManager.h"

#include <chrono>
#include <cstdlib>
#include <typeinfo>

#include <curl/curl.h>
#include <cxxabi.h>
#include <json/writer.h>

#include "core/tables/params/ManagerMainParam.h"
#include "core/utils/Sha256.h"
#include "engine/base/Clock.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/base/Scheduler.h"
#include "online/identity/UIDStorage.h"
#include "online/server/DeviceFacts.h"
#include "online/server/JsonRead.h"
#include "online/server/ServerSettings.h"
#include "online/server/TransferLibrary.h"

namespace {

CServerRequestManager* instance = nullptr;

constexpr const char* kApplicationName = "corvaneapplication";
constexpr const char* kPlatformCode = "A";
constexpr const char* kRefusalText = "Client error! Check request format";

// A label for a player the server has not named yet: 32 letters and digits, new per request.
std::string freshLabel()
{
    static constexpr char kAlphabet[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::string label(32, 'a');
    for (char& c : label) c = kAlphabet[lrand48() % 36];
    return label;
}

// The receiver's class as the run-time type information names it, the key of its registration.
std::string className(IServerRequestDelegate* delegate)
{
    const char* mangled = typeid(*delegate).name();
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> readable(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    return status == 0 && readable ? readable.get() : mangled;
}

bool sendsKeyInQuery(int type)
{
    return type == kServerRequestRegisterClient || type == kServerRequestReconnectClient ||
           type == kServerRequestLinkKey || type == kServerRequestValidateKey;
}

bool carriesPackage(int type)
{
    return type == kServerRequestUploadData || type == kServerRequestUploadPackage ||
           type == kServerRequestDownloadPackage;
}

size_t appendChunk(char* data, size_t size, size_t count, void* target)
{
    static_cast<std::string*>(target)->append(data, size * count);
    return size * count;
}

} // namespace

CServerRequestManager* CServerRequestManager::sharedInstance()
{
    if (!instance) instance = new CServerRequestManager();
    return instance;
}

CServerRequestManager* CServerRequestManager::getInstance()
{
    return instance;
}

void CServerRequestManager::end()
{
    if (CServerRequestManager* client = std::exchange(instance, nullptr)) client->release();
}

CServerRequestManager::CServerRequestManager()
{
    online::initTransferLibrary();
    platform_ = kPlatformCode;
    applicationName_ = kApplicationName;
    build_ = deviceFacts().getAppVersion();
    clientBlock_["app"] = applicationName_;
    clientBlock_["build"] = build_;
    clientBlock_["platform"] = platform_;
    worker_ = std::thread([this] { serverRequestThread(); });
    engine::Director::shared().getScheduler().scheduleUpdate([this](float dt) { update(dt); }, this,
                                                             0);
}

CServerRequestManager::~CServerRequestManager()
{
    engine::Director::shared().getScheduler().unscheduleAllForTarget(this);
    {
        std::lock_guard lock(requestsMutex_);
        stop_ = true;
    }
    requestQueued_.notify_all();
    if (worker_.joinable()) worker_.join();
}

void CServerRequestManager::loadConfigParams()
{
    auto read = [](const char* name, double& field) {
        if (const CParam* param = ManagerMainParam::getParam("server_config", name))
            field = std::strtod(param->getValue().c_str(), nullptr);
    };
    read("ti_event_all", regularRequestInterval_);
    read("connect_timeout", connectTimeOut_);
    read("request_timeout", requestTimeOut_);
}

std::unique_ptr<CServerRequestManager::Request>
CServerRequestManager::prepareRequest(kServerRequestType type, const Json::Value& params)
{
    const int keyType = json::intMember(params, "ukey_type");
    const std::string keyValue = json::stringMember(params, "ukey_value");
    if (keyType == 0 || keyValue.empty()) return nullptr;

    auto request = std::make_unique<Request>();
    request->type = type;

    const CUIDStorage& identity = *CUIDStorage::shared();
    std::string label = identity.mainKeyLabel();
    if (label.empty()) label = freshLabel();

    Json::Value& body = request->body;
    body["event"] = static_cast<int>(type);
    body["label"] = label;
    body["t_event"] = static_cast<Json::Int64>(engine::Clock::unixSeconds());
    body["sig"] = toSHA256(label + keyValue + std::to_string(static_cast<int>(type)) +
                           online::requestSigningKey());
    body["client"] = clientBlock_;
    body["retry"] = 0;

    std::string url = online::gatewayBaseUrl() + "/trafgw_api_inc.php/cl.pl:" + platform_ +
                      "/cl.b:" + online::escapeUrlText(build_) +
                      "/ev:" + std::to_string(static_cast<int>(type));
    if (sendsKeyInQuery(type)) {
        url += "?ukey=" + std::to_string(keyType) + ":" + online::escapeUrlText(keyValue);
    } else {
        const Json::Value& pack = json::member(params, "pack");
        const Json::Value& name = json::member(pack, "name");
        if (carriesPackage(type) && name.isString())
            url += "/p.n:" + online::escapeUrlText(name.asString());
        url += "?uidx=" + std::to_string(identity.serverIndex());
    }
    request->url = std::move(url);

    for (const std::string& name : params.getMemberNames()) body[name] = params[name];
    return request;
}

void CServerRequestManager::sendRequest(kServerRequestType type, const Json::Value& params,
                                        IServerRequestDelegate* delegate, unsigned tag)
{
    const int signedTag = static_cast<int>(tag);
    std::unique_ptr<Request> request = prepareRequest(type, params);
    if (!request) {
        auto refusal = std::make_unique<HttpResponse>();
        refusal->requestType = type;
        if (signedTag >= 0) refusal->tag = signedTag;
        refusal->statusCode = 400;
        refusal->statusMessage = kRefusalText;
        if (delegate) {
            delegate->onServerRequestFailed(refusal.get());
            if (refusal->keep) refusal.release(); // now the receiver's
        }
        return;
    }
    if (signedTag >= 0) request->tag = signedTag;
    request->requestTimeOut = getRequestTimeOut();
    request->connectTimeOut = getConnectTimeOut();
    if (delegate) {
        request->owner = className(delegate);
        std::lock_guard lock(delegatesMutex_);
        delegates_[request->owner] = delegate;
    }
    {
        std::lock_guard lock(requestsMutex_);
        requests_.push_back(std::move(request));
    }
    requestQueued_.notify_one();
}

void CServerRequestManager::removeRequestDelegate(IServerRequestDelegate* delegate)
{
    if (!delegate) return;
    std::lock_guard lock(delegatesMutex_);
    auto found = delegates_.find(className(delegate));
    if (found != delegates_.end() && found->second == delegate) delegates_.erase(found);
}

// Whole seconds; a value that truncates to nothing would mean "no limit" to the transfer library.
long CServerRequestManager::transferTimeOut(double requestTimeOut)
{
    const long seconds = static_cast<long>(requestTimeOut);
    return seconds > 1 ? seconds : 2;
}

long CServerRequestManager::transferConnectTimeOut(double connectTimeOut)
{
    const long seconds = static_cast<long>(connectTimeOut);
    return seconds > 0 ? seconds : 1;
}

void CServerRequestManager::serverRequestThread()
{
    for (;;) {
        const Request* next = nullptr;
        {
            std::unique_lock lock(requestsMutex_);
            requestQueued_.wait(lock, [this] { return stop_ || !requests_.empty(); });
            if (stop_) return;
            next = requests_.front().get();
        }
        std::unique_ptr<HttpResponse> answer = perform(*next);
        {
            std::lock_guard lock(requestsMutex_);
            requests_.pop_front();
        }
        std::lock_guard lock(answersMutex_);
        answers_.push_back(std::move(answer));
    }
}

std::unique_ptr<HttpResponse> CServerRequestManager::perform(const Request& request)
{
    auto answer = std::make_unique<HttpResponse>();
    answer->owner = request.owner;
    answer->requestType = request.type;
    answer->tag = request.tag;

    Json::StreamWriterBuilder writer;
    writer["indentation"] = "\t";
    const std::string body = Json::writeString(writer, request.body);
    std::string received;

    online::Transfer transfer;
    const auto started = std::chrono::steady_clock::now();
    curl_slist* headers = curl_slist_append(nullptr, "X-Content-Encoding-Resp: gzip");
    transfer.setHeaders(headers);
    bool ready = transfer && headers;
    ready = ready && transfer.setOption(CURLOPT_NOSIGNAL, 1L);
    ready = ready && transfer.setVerification(online::trustedCertificates());
    ready = ready && transfer.setOption(CURLOPT_URL, request.url.c_str());
    ready = ready && transfer.setOption(CURLOPT_POST, 1L);
    ready = ready && transfer.setOption(CURLOPT_POSTFIELDS, body.c_str());
    ready = ready &&
            transfer.setOption(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    ready = ready && transfer.setOption(CURLOPT_WRITEFUNCTION, &appendChunk);
    ready = ready && transfer.setOption(CURLOPT_HTTPHEADER, headers);
    ready = ready && transfer.setOption(CURLOPT_ACCEPT_ENCODING, "gzip");
    ready = ready && transfer.setOption(CURLOPT_WRITEDATA, &received);
    ready = ready && transfer.setOption(CURLOPT_TIMEOUT, transferTimeOut(request.requestTimeOut));
    ready = ready && transfer.setOption(CURLOPT_CONNECTTIMEOUT,
                                        transferConnectTimeOut(request.connectTimeOut));
    if (!ready) {
        answer->statusCode = CURLE_FAILED_INIT;
        answer->statusMessage = curl_easy_strerror(CURLE_FAILED_INIT);
        return answer;
    }
    const CURLcode result = transfer.perform();
    if (result != CURLE_OK) {
        const char* text = curl_easy_strerror(result);
        answer->statusCode = result;
        answer->statusMessage = text && *text ? text : "unknown error";
        return answer;
    }
    answer->duration =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    json::parse(received, answer->body);
    answer->statusCode = json::intMember(answer->body, "status_code");
    answer->statusMessage = json::stringMember(answer->body, "status_msg");
    return answer;
}

void CServerRequestManager::update(float)
{
    std::unique_ptr<HttpResponse> answer;
    {
        std::lock_guard lock(answersMutex_);
        if (answers_.empty()) return;
        answer = std::move(answers_.front());
        answers_.pop_front();
    }
    deliver(std::move(answer));
}

void CServerRequestManager::deliver(std::unique_ptr<HttpResponse> answer)
{
    IServerRequestDelegate* receiver = nullptr;
    if (!answer->owner.empty()) {
        std::lock_guard lock(delegatesMutex_);
        auto found = delegates_.find(answer->owner);
        if (found != delegates_.end()) receiver = found->second;
    }
    if (!receiver) return;
    if (answer->statusCode == 200)
        receiver->onServerResponse(answer.get());
    else
        receiver->onServerRequestFailed(answer.get());
    if (answer->keep) answer.release(); // now the receiver's
}
