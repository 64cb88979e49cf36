/*
 * Streams an HTTP or HTTPS body through a memory buffer into a local file and tells a listener how
 * it went. The download call blocks: libcurl calls back into the object with each chunk, chunks
 * gather in the buffer, and a flush moves them to disk and reports progress. Whatever is still
 * buffered when the transfer ends is flushed before the file is closed. The listener, the file and
 * the buffer are members shared by the call and its callback, so one object can run one download
 * at a time.
 */
#include "online/loaders/assets/HttpDownloader.h"

#include <utility>

#include <curl/curl.h>

#include "online/server/ServerSettings.h"
#include "online/server/TransferLibrary.h"

CHttpDownloader::~CHttpDownloader()
{
    if (file_) std::fclose(file_);
}

// Opening with "wb" empties an existing file at that path before anything is fetched. After a
// failure the file stays on disk, possibly partial, so its presence does not prove success; go by
// the listener.
void CHttpDownloader::downloadFileFromUrlToFolder(const std::string& url,
                                                  const std::string& filePath,
                                                  CHttpDownloaderListener* listener)
{
    listener_ = listener;
    file_ = std::fopen(filePath.c_str(), "wb");
    if (!file_) {
        if (listener_) listener_->dowloadFailed(this, "Can't open file for download!!!");
        return;
    }
    online::initTransferLibrary();
    online::Transfer transfer;
    if (!transfer) {
        if (listener_) listener_->dowloadFailed(this, "CURL init failed!");
        std::fclose(std::exchange(file_, nullptr));
        return;
    }
    transfer_ = transfer.handle();
    char error[CURL_ERROR_SIZE] = {};
    transfer.setOption(CURLOPT_ERRORBUFFER, error);
    transfer.setOption(CURLOPT_URL, url.c_str());
    transfer.setOption(CURLOPT_PROTOCOLS_STR, "http,https");
    transfer.setOption(CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    // This limit covers the whole transfer, connecting included, so a download still running after
    // 60 seconds fails even while data is arriving.
    transfer.setOption(CURLOPT_TIMEOUT, kTimeoutSeconds);
    transfer.setOption(CURLOPT_CONNECTTIMEOUT, kTimeoutSeconds);
    transfer.setOption(CURLOPT_HEADER, 0L);
    transfer.setOption(CURLOPT_FOLLOWLOCATION, 1L);
    // Keeps libcurl from using signals for its timeouts, which is needed when transfers run
    // outside the main thread.
    transfer.setOption(CURLOPT_NOSIGNAL, 1L);
    transfer.setOption(CURLOPT_PROXY, "");
    transfer.setOption(CURLOPT_WRITEFUNCTION, &CHttpDownloader::onData);
    transfer.setOption(CURLOPT_WRITEDATA, this);
    transfer.setVerification(online::trustedCertificates());

    const CURLcode result = transfer.perform();
    // The tail below the flush threshold is written here, while the file is still open. After a
    // transfer error the flush is skipped.
    const bool written = result == CURLE_OK && flush();
    transfer_ = nullptr;
    if (!written) {
        std::fclose(std::exchange(file_, nullptr));
        if (listener_)
            listener_->dowloadFailed(this, error[0]       ? error
                                           : writeFailed_ ? "Can't write the download!!!"
                                                          : curl_easy_strerror(result));
        return;
    }
    // Closing writes out what stdio still holds, so a full disk may show only here. The exchange
    // leaves a null pointer, which keeps the destructor from closing the file twice.
    const bool closed = std::fclose(std::exchange(file_, nullptr)) == 0;
    long status = 0;
    curl_easy_getinfo(transfer.handle(), CURLINFO_RESPONSE_CODE, &status);
    if (!listener_) return;
    // libcurl also returns CURLE_OK for a 404 whose body arrived whole, hence the separate look at
    // the status.
    if (status == 200 && closed)
        listener_->downloadFinish(this);
    else
        listener_->dowloadFailed(this, "Responce code not 200!!!");
}

bool CHttpDownloader::flush()
{
    if (!buffer_.empty() && std::fwrite(buffer_.data(), 1, buffer_.size(), file_) != buffer_.size())
        writeFailed_ = true;
    buffer_.clear();
    return !writeFailed_;
}

size_t CHttpDownloader::onData(char* data, size_t size, size_t count, void* self)
{
    auto& downloader = *static_cast<CHttpDownloader*>(self);
    const size_t bytes = size * count;
    downloader.buffer_.append(data, bytes);
    curl_off_t received = 0, announced = 0;
    curl_easy_getinfo(downloader.transfer_, CURLINFO_SIZE_DOWNLOAD_T, &received);
    curl_easy_getinfo(downloader.transfer_, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &announced);
    // With chunks of 16384 bytes the fourth brings the buffer to 65536, above 51200, and triggers
    // a write. If the server announced no length, libcurl gives -1 and the size alone decides.
    if (downloader.buffer_.size() > kFlushBytes || received == announced) {
        if (!downloader.flush()) return 0; // ends the transfer with a write error
        if (downloader.listener_)
            downloader.listener_->downloadProgress(&downloader, static_cast<double>(received),
                                                   static_cast<double>(announced));
    }
    return bytes;
}
