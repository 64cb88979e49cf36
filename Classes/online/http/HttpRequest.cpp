/*
 * Builds web request and response objects and turns a request's parameters into one argument
 * string. Both factories and copy pass through init, and the numeric addParam overloads format
 * their value and hand it to the text one.
 */
#include "online/http/HttpRequest.h"

#include "core/utils/Text.h"

CHttpRequest* CHttpRequest::requestByURL(const std::string& url, EHttpRequestType type,
                                         long connectTimeOut, long secondTime)
{
    return engine::createWith<CHttpRequest>(url, type, connectTimeOut, secondTime, Params());
}

CHttpRequest* CHttpRequest::requestByURL(const std::string& url, EHttpRequestType type,
                                         long connectTimeOut, long secondTime, const Params& params)
{
    return engine::createWith<CHttpRequest>(url, type, connectTimeOut, secondTime, params);
}

bool CHttpRequest::init(const std::string& url, EHttpRequestType type, long connectTimeOut,
                        long secondTime, const Params& params)
{
    url_ = url;
    type_ = type;
    connectTimeOut_ = connectTimeOut;
    secondTime_ = secondTime;
    params_ = params;
    return true;
}

void CHttpRequest::addParam(const std::string& name, int value)
{
    addParam(name, utils::stringWithFormat("%d", value));
}

void CHttpRequest::addParam(const std::string& name, double value)
{
    // Six decimals are always written: 0.5 becomes "0.500000", and 0.0000001 becomes "0.000000".
    addParam(name, utils::stringWithFormat("%lf", value));
}

void CHttpRequest::addParam(const std::string& name, float value)
{
    addParam(name, utils::stringWithFormat("%f", static_cast<double>(value)));
}

void CHttpRequest::addParam(const std::string& name, const std::string& value)
{
    params_.emplace(name, value);
}

CHttpRequest* CHttpRequest::copy() const
{
    // The parameters are copied by value, so a later addParam on either request leaves the other
    // unchanged.
    return requestByURL(url_, type_, connectTimeOut_, secondTime_, params_);
}

void CHttpRequest::getStringRepresentationArgument(std::string& out) const
{
    // Clearing comes first because the emptiness test below decides where a separator goes: a=1
    // and b=2 give "a=1&b=2", and no parameters give an empty text.
    out.clear();
    for (const auto& [name, value] : params_) {
        if (!out.empty()) out += '&';
        out += name + "=" + value;
    }
}

CHttpResponse* CHttpResponse::response()
{
    return engine::createWith<CHttpResponse>();
}
