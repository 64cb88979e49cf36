#include "online/server/TransferLibrary.h"

#include <mutex>

namespace online {

void initTransferLibrary()
{
    static std::once_flag started;
    std::call_once(started, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

std::string escapeUrlText(const std::string& text)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string escaped;
    escaped.reserve(text.size());
    for (unsigned char c : text) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' || c == '~';
        if (plain) {
            escaped += static_cast<char>(c);
        } else {
            escaped += '%';
            escaped += kHex[c >> 4];
            escaped += kHex[c & 0xF];
        }
    }
    return escaped;
}

Transfer::Transfer()
{
    initTransferLibrary();
    handle_ = curl_easy_init();
}

Transfer::~Transfer()
{
    if (handle_) curl_easy_cleanup(handle_);
    if (headers_) curl_slist_free_all(headers_);
}

bool Transfer::setVerification(const std::string& certificates)
{
    bool ok = setOption(CURLOPT_SSL_VERIFYPEER, 1L) && setOption(CURLOPT_SSL_VERIFYHOST, 2L);
    if (ok && !certificates.empty()) ok = setOption(CURLOPT_CAINFO, certificates.c_str());
    return ok;
}

} // namespace online
