/*
 * Turns the server's asset list into objects that know their download address, archive file and
 * unpack folder. CAssetsPack reads the web root first, then lets each row build a CAssetInfo,
 * which picks its sd or hd record by the frame's width and is dropped when that record is missing
 * or has no path. The remaining assets are sorted by priority.
 */
#include "online/loaders/assets/AssetInfo.h"

#include <algorithm>

#include "core/utils/Files.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/platform/GLView.h"
#include "online/server/JsonRead.h"

namespace {

constexpr float kHdWidth = 1920.0f;

std::unique_ptr<AssetFileRecord> readRecord(const Json::Value& files, const char* variant)
{
    // A null result tells a missing variant apart from one that is present with empty fields.
    const Json::Value& record = json::member(files, variant);
    if (!record.isObject()) return nullptr;
    auto out = std::make_unique<AssetFileRecord>();
    out->url = json::stringMember(record, "url");
    out->size = json::intMember(record, "size");
    out->sha256 = json::stringMember(record, "sha256");
    return out;
}

} // namespace

int assetsTypeForWidth(float framePixels)
{
    // Strictly wider: 1920 gives 0, 1921 gives 1.
    return framePixels > kHdWidth ? 1 : 0;
}

int getAssetsType()
{
    const engine::GLView* view = engine::Director::shared().getOpenGLView();
    return view ? assetsTypeForWidth(view->getFrameSize().width) : 0;
}

std::string IAssetInfo::getArchivePath() const
{
    // Only the last segment is kept: root/packs/isle.zip becomes the file folder plus isle.zip. A
    // URL without a slash is used whole.
    const size_t slash = url_.find_last_of('/');
    return fileFolder_ + (slash == std::string::npos ? url_ : url_.substr(slash + 1));
}

void CAssetInfo::parseFiles(const std::string& files, std::unique_ptr<AssetFileRecord>& sd,
                            std::unique_ptr<AssetFileRecord>& hd)
{
    Json::Value parsed;
    json::parse(files, parsed);
    sd = readRecord(parsed, "sd");
    hd = readRecord(parsed, "hd");
}

bool CAssetInfo::initWithJson(const CAssetsPack& pack, const Json::Value& row)
{
    row_ = row;
    adminName_ = json::stringMember(row, "name_admin");
    priority_ = json::intMember(row, "priority_use");
    // The member holds JSON as text, so it is parsed separately. This must come before
    // getFileInfo, which chooses between the two records filled here.
    parseFiles(json::stringMember(row, "files"), sd_, hd_);
    const AssetFileRecord* record = getFileInfo();
    if (!record || record->url.empty()) {
        engine::log("CAssetInfo: asset \"%s\" has no archive for this screen; skipped",
                    adminName_.c_str());
        return false;
    }
    url_ = pack.getWebRoot() + record->url;
    // Ends in a slash because getArchivePath appends the file name directly.
    fileFolder_ = utils::writablePath() + "external/";
    unzipFolder_ = utils::writablePath() + "external";
    return true;
}

const AssetFileRecord* CAssetInfo::getFileInfo() const
{
    return getAssetsType() == 1 ? hd_.get() : sd_.get();
}

bool CAssetsPack::initWithJson(const Json::Value& json)
{
    // The web root has to be known before the rows are read, since each asset puts it in front of
    // its own path.
    const Json::Value& base = json::member(json, "base");
    if (base.isArray() && !base.empty()) {
        webRoot_ = json::stringMember(base[0], "webroot");
        adminName_ = json::stringMember(base[0], "name_admin");
    }
    const Json::Value& rows = json::member(json, "pack");
    for (const Json::Value& row : rows.isArray() ? rows : Json::Value(Json::arrayValue)) {
        auto asset = std::make_unique<CAssetInfo>();
        if (asset->initWithJson(*this, row)) assets_.push_back(std::move(asset));
    }
    // Stable, so equal priorities keep their row order: priorities 2, 1, 2 come out as the second,
    // first and third row.
    std::stable_sort(assets_.begin(), assets_.end(), [](const auto& a, const auto& b) {
        return IAssetInfo::predicateAsset(a.get(), b.get());
    });
    return true;
}
