/*
 * Runs an asset's download or install on a background thread and carries the outcome back to the
 * frame. The start schedules a per-frame update and hands the thread a function made from copies
 * plus a shared AssetWorkProgress, the one object both sides touch. The thread reports, finishes
 * or fails there. The update reads it, forwards progress while the work runs and, at the end,
 * leaves the scheduler and calls ended, which takes the item out of its queue, starts the next one
 * and then tells the receiver.
 */
#include "online/loaders/assets/AssetWork.h"

#include <cctype>
#include <cstdio>

#include "core/utils/Sha256.h"
#include "core/utils/ZipArchive.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/base/Scheduler.h"
#include "online/loaders/assets/HttpDownloader.h"
#include "online/server/BackgroundWork.h"

namespace {

engine::Scheduler& scheduler()
{
    return engine::Director::shared().getScheduler();
}

// The digest of a file's bytes in hex; empty when it cannot be read.
std::string fileDigest(const std::string& path, long& size)
{
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return {};
    std::string bytes;
    char chunk[65536];
    for (size_t read; (read = std::fread(chunk, 1, sizeof chunk, file)) > 0;)
        bytes.append(chunk, read);
    std::fclose(file);
    size = static_cast<long>(bytes.size());
    return toSHA256(bytes);
}

// Hex digits may come in either case, so both copies are lowered first: AB12 equals ab12.
bool sameDigest(std::string a, std::string b)
{
    for (std::string* text : {&a, &b})
        for (char& c : *text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return a == b;
}

} // namespace

void AssetWorkProgress::report(double nowBytes, double totalBytes)
{
    std::lock_guard lock(mutex);
    // A report arriving after the end must not set the state back to running, or update would miss
    // the end and keep watching.
    if (state == kAssetWorkFailed || state == kAssetWorkDone) return;
    now = nowBytes;
    total = totalBytes;
    state = kAssetWorkRunning;
}

void AssetWorkProgress::fail()
{
    // Unlike finish, this checks no earlier state: a failure replaces even a state of done.
    std::lock_guard lock(mutex);
    state = kAssetWorkFailed;
}

void AssetWorkProgress::finish()
{
    std::lock_guard lock(mutex);
    if (state == kAssetWorkFailed) return;
    state = kAssetWorkDone;
    now = 0;
    total = 0;
}

kAssetWorkState AssetWorkProgress::read(double& nowBytes, double& totalBytes) const
{
    std::lock_guard lock(mutex);
    nowBytes = now;
    totalBytes = total;
    return state;
}

CAssetWorkItem::CAssetWorkItem(const IAssetInfo& asset)
    : adminName_(asset.getAdminName()),
      row_(asset.toJson()),
      url_(asset.getUrl()),
      archivePath_(asset.getArchivePath()),
      unzipFolder_(asset.getUnzipPathFolder())
{
    if (const AssetFileRecord* record = asset.getFileInfo()) {
        sha256_ = record->sha256;
        size_ = record->size;
    }
}

CAssetWorkItem::~CAssetWorkItem()
{
    // The scheduled function captures this, so it must not outlive the item. The thread needs no
    // stopping here, as it works on copies and its own reference.
    scheduler().unscheduleUpdate(this);
}

kAssetWorkState CAssetWorkItem::getState() const
{
    double now = 0, total = 0;
    return progress_->read(now, total);
}

void CAssetWorkItem::start()
{
    scheduler().scheduleUpdate([this](float dt) { update(dt); }, static_cast<const void*>(this), 0);
    // Marks the item as running before the thread exists. The queue takes an idle item for one not
    // yet started, and could otherwise start it again.
    progress_->report(0, 0);
    online::runInBackground([work = makeWork(), progress = progress_] { work(*progress); });
}

void CAssetWorkItem::update(float)
{
    double now = 0, total = 0;
    const kAssetWorkState state = progress_->read(now, total);
    if (state == kAssetWorkRunning) {
        progressed(now, total);
        return;
    }
    if (state != kAssetWorkFailed && state != kAssetWorkDone) return;
    // Unscheduled first, so that the end is told once. The item is destroyed as ended returns, so
    // nothing after that call may touch a member.
    scheduler().unscheduleUpdate(this);
    ended(state == kAssetWorkDone);
}

std::function<void(AssetWorkProgress&)> CLoaderAssetItem::makeWork() const
{
    return [url = url_, target = archivePath_, expected = sha256_, name = adminName_,
            expectedSize = size_](AssetWorkProgress& progress) {
        struct Listener final : CHttpDownloaderListener
        {
            explicit Listener(AssetWorkProgress& p) : progress(p) {}
            void downloadProgress(CHttpDownloader*, double now, double total) override
            {
                progress.report(now, total);
            }
            void dowloadFailed(CHttpDownloader*, const char* message) override
            {
                engine::log("CLoaderAssetItem: download failed: %s", message ? message : "");
                failed = true;
            }
            void downloadFinish(CHttpDownloader*) override { finished = true; }
            AssetWorkProgress& progress;
            bool failed = false;
            bool finished = false;
        } listener(progress);

        // The listener is a local whose flags are read right below, so the check relies on the
        // download having ended when this call returns.
        CHttpDownloader().downloadFileFromUrlToFolder(url, target, &listener);
        long size = -1;
        // The order matters: the file is hashed only after a finished download, and hashing fills
        // size before it is compared. If the file does not open, size stays -1.
        const bool matches = listener.finished && !listener.failed &&
                             sameDigest(fileDigest(target, size), expected) && size == expectedSize;
        if (matches) {
            progress.finish();
            return;
        }
        if (listener.finished && !listener.failed)
            engine::log("CLoaderAssetItem: the archive of \"%s\" is not the one listed; removed",
                        name.c_str());
        // Removed before fail is called, so the receiver does not hear of the failure while the
        // file is still being deleted.
        std::remove(target.c_str());
        progress.fail();
    };
}

void CLoaderAssetItem::progressed(double now, double total)
{
    if (receiver_) receiver_->onDownloadProgressUpdate(this, now, total);
}

// Called from ended; the item is already out of its queue and lives only until that call returns,
// so a receiver must not keep the pointer.
void CLoaderAssetItem::tellEnded(Receiver& receiver, bool success)
{
    success ? receiver.onDownloadFinish(this) : receiver.onDownloadFail(this);
}

std::function<void(AssetWorkProgress&)> CInstallAssetItem::makeWork() const
{
    return [archive = archivePath_, folder = unzipFolder_](AssetWorkProgress& progress) {
        struct Listener final : CUnzipListener
        {
            explicit Listener(AssetWorkProgress& p) : shared(p) {}
            void progress(int done, int total) override { shared.report(done, total); }
            void unzipEndSuccess() override { shared.finish(); }
            void unzipFail(const char* message) override
            {
                engine::log("CInstallAssetItem: unpacking failed: %s", message ? message : "");
                shared.fail();
            }
            AssetWorkProgress& shared;
        } listener(progress);

        CZipArchive zip;
        if (zip.unzipOpenFile(archive)) {
            // Covers an unpacking that returns false without calling unzipFail; after unzipFail
            // the second fail changes nothing.
            if (!zip.unzipFileTo(folder, true, &listener)) progress.fail();
            zip.unzipCloseFile();
        } else {
            engine::log("CInstallAssetItem: the archive %s does not open", archive.c_str());
            progress.fail();
        }
        std::remove(archive.c_str());
    };
}

void CInstallAssetItem::progressed(double now, double total)
{
    // The numbers were ints when the unzip listener reported them, so casting back from double
    // loses nothing.
    if (receiver_)
        receiver_->onInstallProgressUpdate(this, static_cast<int>(now), static_cast<int>(total));
}

void CInstallAssetItem::tellEnded(Receiver& receiver, bool success)
{
    success ? receiver.onInstallFinish(this) : receiver.onInstallFail(this);
}
