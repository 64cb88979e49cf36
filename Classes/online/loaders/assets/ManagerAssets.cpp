/*
 * Brings the asset folder in line with the design tables by comparing their rows with a saved
 * record of what was downloaded and installed. A start loads the pack, clears folder and record if
 * the pack's name is unknown, and queues the outdated downloads, or the installs if there are
 * none. From then on the callbacks drive the work: each success is saved and counted, the last
 * download starts the installs, and the last install reports the end. The started and finished
 * counters and the byte totals also feed the progress display.
 */
#include "online/loaders/assets/ManagerAssets.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "core/data/DataStorage.h"
#include "core/data/Value.h"
#include "core/startup/LoadingLayer.h"
#include "core/tables/design/DesignTables.h"
#include "core/utils/Files.h"
#include "engine/base/Log.h"
#include "online/android/DeviceInfo.h"
#include "online/server/JsonRead.h"
#include "online/settings/FileKeys.h"

namespace {

constexpr double kMegabyte = 1024.0 * 1024.0;

// Empties the folder, sub-folders included, and leaves it in place.
void emptyFolder(const std::string& path)
{
    // For a missing folder the iterator starts at its end, so the loop does nothing and
    // create_directories below makes the folder.
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(path, error))
        std::filesystem::remove_all(entry.path(), error);
    std::filesystem::create_directories(path, error);
}

} // namespace

CManagerAssets::CManagerAssets()
    : state_(std::make_unique<CBaseDataStorage>(online::assetsStateKey(), kStateFileName))
{}

// Defined here because the header only declares CBaseDataStorage, and the unique_ptr needs the
// full type to delete it.
CManagerAssets::~CManagerAssets() = default;

// False means either that the pack has no name or web root or that nothing was left to do; the
// result does not tell these apart.
bool CManagerAssets::startInitializationAssets(IAssetsInitializationDelegate* receiver)
{
    receiver_ = receiver;
    downloading_ = false;
    installing_ = false;
    // Each start counts its own work, so that a second start can end as well.
    downloadsStarted_ = downloadsFinished_ = installsStarted_ = installsFinished_ = 0;
    bytesDownloaded_ = bytesSeen_ = bytesToDownload_ = 0;
    Json::Value base, rows;
    CDTAssetBase::shared().selectAll(base);
    CDTAssetPack::shared().selectAll(rows);
    Json::Value list;
    list["base"] = base;
    list["pack"] = rows;
    pack_ = engine::createWith<CAssetsPack>();
    pack_->initWithJson(list);
    // The name is the key of the pack's record, so this check comes before the record is read or
    // the folder emptied.
    if (pack_->getAdminName().empty() || pack_->getWebRoot().empty()) return false;

    if (checkIsNewPack()) {
        // Another pack: what lies in the folder belongs to the old one, and so does its record.
        emptyFolder(utils::writablePath() + "external");
        engine::Ref<CValueDictionary> fresh = CValueDictionary::dictionary();
        // Loops over a copy of the entries, because removing from the dictionary while walking it
        // would upset the iteration.
        for (const auto& [name, value] : std::vector(state_->getDictionary()->entries()))
            state_->getDictionary()->removeObjectForKey(name);
        // The empty record marks the pack as known. The next start then keeps the folder, even if
        // no asset was finished in between.
        state_->setObject(pack_->getAdminName(), fresh.get());
        state_->save();
    }
    const bool downloads = tryToDownloadPack();
    // Installs wait while downloads are pending; onDownloadFinish starts them after the last one.
    const bool installs = !downloads && tryToInstallPack();
    return downloads || installs;
}

// The comparison keeps an old receiver that goes away late from cutting off a newer one.
void CManagerAssets::forgetReceiver(const IAssetsInitializationDelegate* receiver)
{
    if (receiver_ == receiver) receiver_ = nullptr;
}

bool CManagerAssets::checkIsNewPack() const
{
    return !state_->dictionaryForKey(pack_->getAdminName());
}

// Without create, a missing pack or list gives null and nothing changes. With create, the missing
// levels are added, but this method does not call save; saveAssetState does so after its change.
// The returned pointer counts on the parent dictionary keeping the object once the local reference
// is gone.
CValueDictionary* CManagerAssets::stateList(const char* list, bool create)
{
    if (!pack_) return nullptr;
    CValueDictionary* packState = state_->dictionaryForKey(pack_->getAdminName());
    if (!packState && create) {
        engine::Ref<CValueDictionary> fresh = CValueDictionary::dictionary();
        state_->setObject(pack_->getAdminName(), fresh.get());
        packState = fresh.get();
    }
    if (!packState) return nullptr;
    CValue* entries = packState->objectForKey(list);
    if (entries && entries->toDictionary()) return entries->toDictionary();
    if (!create) return nullptr;
    engine::Ref<CValueDictionary> fresh = CValueDictionary::dictionary();
    packState->setObject(CValue::ValueFromDictionary(fresh.get()), list);
    return fresh.get();
}

// The stored row must name the same archive (size and digest of this screen's variant) and
// the same priority; the archive itself is checked when it is downloaded.
bool CManagerAssets::isUpToDate(const IAssetInfo& asset, const char* list) const
{
    CValueDictionary* packState = state_->dictionaryForKey(pack_->getAdminName());
    CValue* entries = packState ? packState->objectForKey(list) : nullptr;
    CValue* stored = entries && entries->toDictionary()
                         ? entries->toDictionary()->objectForKey(asset.getAdminName())
                         : nullptr;
    if (!stored) return false;
    const Json::Value row = stored->jsonRepresentation();
    std::unique_ptr<AssetFileRecord> sd, hd;
    CAssetInfo::parseFiles(json::stringMember(row, "files"), sd, hd);
    const AssetFileRecord* old = getAssetsType() == 1 ? hd.get() : sd.get();
    const AssetFileRecord* now = asset.getFileInfo();
    // Equal sizes are not enough: an archive rebuilt to the same length still differs in its
    // digest and counts as changed. So does a record that was stored but has since left the
    // tables.
    if (old && (!now || old->size != now->size || old->sha256 != now->sha256)) return false;
    // Both lists are checked this way, so a changed priority alone makes an asset outdated for
    // download and for install.
    return json::intMember(row, "priority_use") == asset.getPriority();
}

bool CManagerAssets::checkIsDownloadAsset(const IAssetInfo& asset) const
{
    return isUpToDate(asset, kDownloaded);
}

bool CManagerAssets::checkIsInstallAsset(const IAssetInfo& asset) const
{
    return isUpToDate(asset, kInstalled);
}

// The whole table row is stored, since isUpToDate later reads "files" and "priority_use" back from
// it.
void CManagerAssets::saveAssetState(const char* list, const std::string& adminName,
                                    const Json::Value& row)
{
    CValueDictionary* entries = stateList(list, true);
    if (!entries) return;
    entries->setObject(CValue::ValueFromJson(row), adminName);
    state_->save();
}

void CManagerAssets::saveDownloadAssetState(const CLoaderAssetItem& item)
{
    saveAssetState(kDownloaded, item.getAdminName(), item.getRow());
}

void CManagerAssets::saveInstallAssetState(const CInstallAssetItem& item)
{
    saveAssetState(kInstalled, item.getAdminName(), item.getRow());
}

void CManagerAssets::dropAssetState(const char* list, const std::string& adminName)
{
    // Asks without create, so dropping from a list that does not exist neither makes it nor saves.
    if (CValueDictionary* entries = stateList(list, false)) {
        entries->removeObjectForKey(adminName);
        state_->save();
    }
}

// Only what the queue took counts: an asset listed twice is fetched and counted once.
bool CManagerAssets::tryToDownloadPack()
{
    for (const auto& asset : pack_->getAssets()) {
        if (checkIsDownloadAsset(*asset) || !downloads_.downloadByInfo(*asset, this)) continue;
        downloadsStarted_ += 1;
        if (const AssetFileRecord* record = asset->getFileInfo()) bytesToDownload_ += record->size;
        // Stays set through the installs until the next start; getCurrentProgress needs it to know
        // that downloads made up the first half.
        downloading_ = true;
    }
    downloadsFinished_ = 0;
    return downloading_;
}

// Picks assets by the install record, so one that was downloaded in an earlier run but never
// unpacked is included.
bool CManagerAssets::tryToInstallPack()
{
    std::vector<const IAssetInfo*> pending;
    for (const auto& asset : pack_->getAssets())
        if (!checkIsInstallAsset(*asset)) pending.push_back(asset.get());
    // The stable sort keeps the pack's order among assets that the predicate does not tell apart.
    std::stable_sort(pending.begin(), pending.end(), IAssetInfo::predicateAsset);
    for (const IAssetInfo* asset : pending) {
        if (!installs_.installByInfo(*asset, this)) continue;
        installsStarted_ += 1;
        installing_ = true;
    }
    installsFinished_ = 0;
    return installing_;
}

// The receiver is cleared before it is called, so it hears one result per start and may begin a
// new start from within the call without losing its new registration.
void CManagerAssets::finish(bool success)
{
    if (IAssetsInitializationDelegate* receiver = std::exchange(receiver_, nullptr))
        receiver->onFinishInitialization(success);
}

void CManagerAssets::onDownloadProgressUpdate(CLoaderAssetItem*, double now, double)
{
    // The loader reports totals for the current file, so only the growth is added: reports of
    // 51200 and then 120000 add 51200 and 68800. One bytesSeen_ is enough because downloads run
    // one at a time.
    const double increment = std::trunc(std::fabs(bytesSeen_ - now));
    bytesDownloaded_ += increment;
    bytesSeen_ += increment;
}

void CManagerAssets::onDownloadFinish(CLoaderAssetItem* item)
{
    saveDownloadAssetState(*item);
    downloadsFinished_ += 1;
    // The last piece may arrive with the end, unseen by the progress.
    bytesDownloaded_ += std::max(0.0, item->getSize() - bytesSeen_);
    bytesSeen_ = 0;
    if (downloadsFinished_ < downloadsStarted_) return;
    // If nothing needs installing, no install callback will come, so the end is reported here.
    if (!tryToInstallPack()) finish(true);
}

// The failed item is not counted as finished. The count therefore stays below downloadsStarted_,
// and later successes in this run do not start the installs.
void CManagerAssets::onDownloadFail(CLoaderAssetItem* item)
{
    engine::log("CManagerAssets: asset \"%s\" was not downloaded", item->getAdminName().c_str());
    bytesSeen_ = 0;
    finish(false);
}

void CManagerAssets::onInstallFinish(CInstallAssetItem* item)
{
    saveInstallAssetState(*item);
    installsFinished_ += 1;
    // A failed install is not counted either, so a run with a failure does not get here with a
    // full count.
    if (installsFinished_ >= installsStarted_) finish(true);
}

// The archive is gone after a failed install, so it must be downloaded again next time.
void CManagerAssets::onInstallFail(CInstallAssetItem* item)
{
    engine::log("CManagerAssets: asset \"%s\" was not installed", item->getAdminName().c_str());
    dropAssetState(kDownloaded, item->getAdminName());
    finish(false);
}

// Downloads and installs each fill half of the bar when there were downloads: 3 of 4 MB gives
// 0.375, and all downloaded with 1 of 2 installed gives 0.75. Without downloads the installs fill
// it all, so 1 of 2 gives 0.5. The counters are floats, which keeps the division from dropping the
// fraction.
float CManagerAssets::getCurrentProgress() const
{
    const float installs = installsStarted_ > 0 ? installsFinished_ / installsStarted_ : 0;
    if (!downloading_) return installs;
    const float downloads = downloadsStarted_ > 0 && bytesToDownload_ > 0
                                ? static_cast<float>(bytesDownloaded_ / bytesToDownload_)
                                : 0;
    return 0.5f * downloads + 0.5f * installs;
}

// The text is left empty in a run without downloads. With 1572864 of 3145728 bytes done, the
// loading word is followed by "1.50mb / 3.00mb"; snprintf cuts a line that would overrun the
// buffer.
void CManagerAssets::prepareProgressString(std::string& text) const
{
    text.clear();
    if (!downloading_) return;
    char line[128];
    std::snprintf(line, sizeof line, "%s %.2fmb / %.2fmb", loadingWordFor(getSysLocale()).c_str(),
                  bytesDownloaded_ / kMegabyte, bytesToDownload_ / kMegabyte);
    text = line;
}
