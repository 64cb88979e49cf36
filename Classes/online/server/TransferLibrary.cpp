/*
 * Wraps libcurl: a Transfer owns one easy handle and its header list, and perform runs it on the
 * calling thread while a callback watches for the process leaving. Creating a Transfer also starts
 * the library.
 */
#include "online/server/TransferLibrary.h"

#include <mutex>

#include "online/server/BackgroundWork.h"

namespace online {

void initTransferLibrary()
{
    static std::once_flag started;
    std::call_once(started, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// "a b" becomes "a%20b". Bytes are read as unsigned because a negative char would make c >> 4 an
// index outside kHex.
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

namespace {

int stopWhenLeaving(void*, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    return leavingProcess() ? 1 : 0;
}

} // namespace

CURLcode Transfer::perform()
{
    // libcurl leaves the callback uncalled unless CURLOPT_NOPROGRESS is 0; a non-zero return from
    // it ends the transfer with CURLE_ABORTED_BY_CALLBACK.
    curl_easy_setopt(handle_, CURLOPT_XFERINFOFUNCTION, &stopWhenLeaving);
    curl_easy_setopt(handle_, CURLOPT_NOPROGRESS, 0L);
    return curl_easy_perform(handle_);
}

bool Transfer::setVerification(const std::string& certificates)
{
    bool ok = setOption(CURLOPT_SSL_VERIFYPEER, 1L) && setOption(CURLOPT_SSL_VERIFYHOST, 2L);
    if (ok && !certificates.empty()) ok = setOption(CURLOPT_CAINFO, certificates.c_str());
    return ok;
}

} // namespace online
