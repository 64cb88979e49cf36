#pragma once

#include <map>
#include <string>

#include "engine/base/Object.h"

// One plain web request that is no game-server request: an address, a method and parameters.
class CHttpRequest : public engine::Object
{
public:
    enum EHttpRequestType : int { kHttpGet = 0, kHttpPost = 1 };
    using Params = std::map<std::string, std::string>;

    static CHttpRequest* requestByURL(const std::string& url, EHttpRequestType type,
                                      long connectTimeOut, long secondTime);
    static CHttpRequest* requestByURL(const std::string& url, EHttpRequestType type,
                                      long connectTimeOut, long secondTime, const Params& params);

    // A name that is already present keeps its first value.
    void addParam(const std::string& name, int value);
    void addParam(const std::string& name, double value);
    void addParam(const std::string& name, float value);
    void addParam(const std::string& name, const std::string& value);
    CHttpRequest* copy() const;
    // "name=value" pairs joined by "&" in name order, as given (no caller passes anything that
    // needs escaping).
    void getStringRepresentationArgument(std::string& out) const;

    const std::string& getURL() const { return url_; }
    EHttpRequestType getType() const { return type_; }
    const Params& getParams() const { return params_; }
    long getConnectTimeOut() const { return connectTimeOut_; }
    // Stored and copied; no transfer reads it.
    long getSecondTime() const { return secondTime_; }

private:
    CHttpRequest() = default;
    template <class T, class... Args>
    friend T* engine::createWith(Args&&...);
    bool init(const std::string& url, EHttpRequestType type, long connectTimeOut, long secondTime,
              const Params& params);

    std::string url_;
    EHttpRequestType type_ = kHttpGet;
    Params params_;
    long connectTimeOut_ = 0;
    long secondTime_ = 0;
};

// What came back: the HTTP code, the content type and the body as received.
class CHttpResponse : public engine::Object
{
public:
    static CHttpResponse* response();

    std::string& getOutputData() { return outputData_; }
    const std::string& getOutputData() const { return outputData_; }
    int getResponseCode() const { return responseCode_; }
    void setResponceCode(int code) { responseCode_ = code; }
    const std::string& getContentType() const { return contentType_; }
    void setContentType(const std::string& type) { contentType_ = type; }

private:
    CHttpResponse() = default;
    template <class T, class... Args>
    friend T* engine::createWith(Args&&...);
    bool init() { return true; }

    int responseCode_ = 0;
    std::string contentType_;
    std::string outputData_;
};
