#pragma once

#include <string>

#include <curl/curl.h>

// What the game's two HTTP clients share of the transfer library: its one global start, the
// escaping of texts put into addresses, and an owned transfer handle whose options report whether
// they took.
namespace online {

// Starts the library once per process; safe to call from every user.
void initTransferLibrary();

// Percent-encodes everything but letters, digits and "-._~"; ordinary values come out unchanged.
std::string escapeUrlText(const std::string& text);

class Transfer
{
public:
    Transfer();
    ~Transfer();
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;

    explicit operator bool() const { return handle_ != nullptr; }
    CURL* handle() const { return handle_; }

    template <class T>
    bool setOption(CURLoption option, T value)
    {
        return handle_ && curl_easy_setopt(handle_, option, value) == CURLE_OK;
    }
    // Peer and host-name verification on, with the given authorities in place of the system's
    // when the file name is not empty.
    bool setVerification(const std::string& certificates);
    // Freed with the transfer.
    void setHeaders(curl_slist* headers) { headers_ = headers; }
    // Runs the transfer; it gives up once the process leaves (BackgroundWork.h).
    CURLcode perform();

private:
    CURL* handle_ = nullptr;
    curl_slist* headers_ = nullptr;
};

} // namespace online
