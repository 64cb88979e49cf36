#pragma once

#include <cstdio>
#include <string>

class CHttpDownloader;

// Hears one file download, on the downloading thread.
class CHttpDownloaderListener
{
public:
    virtual ~CHttpDownloaderListener() = default;
    virtual void downloadProgress(CHttpDownloader* downloader, double now, double total) = 0;
    virtual void dowloadFailed(CHttpDownloader* downloader, const char* message) = 0;
    virtual void downloadFinish(CHttpDownloader* downloader) = 0;
};

// Fetches one file over HTTP or HTTPS into a file, blocking: redirects are followed (to HTTP or
// HTTPS only), the server's certificate is checked, and the file is written in pieces of at
// least 50 KB rather than per chunk. Any status but 200 is a failure.
class CHttpDownloader
{
public:
    static constexpr size_t kFlushBytes = 51200;
    static constexpr long kTimeoutSeconds = 60;

    CHttpDownloader() = default;
    ~CHttpDownloader();
    CHttpDownloader(const CHttpDownloader&) = delete;
    CHttpDownloader& operator=(const CHttpDownloader&) = delete;

    void downloadFileFromUrlToFolder(const std::string& url, const std::string& filePath,
                                     CHttpDownloaderListener* listener);

private:
    static size_t onData(char* data, size_t size, size_t count, void* self);
    bool flush();

    CHttpDownloaderListener* listener_ = nullptr;
    void* transfer_ = nullptr; // the transfer handle while it runs
    std::FILE* file_ = nullptr;
    std::string buffer_;
    bool writeFailed_ = false;
};
