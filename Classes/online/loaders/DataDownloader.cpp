#include "online/loaders/DataDownloader.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "core/db/DataBaseManager.h"
#include "core/tables/base/BaseManager.h"
#include "core/tables/packages/ManagerPackages.h"
#include "engine/base/Log.h"
#include "online/server/JsonRead.h"
#include "online/server/ServerRequestManager.h"
#include "online/server/ServerRequests.h"

namespace {

constexpr int kCompareRevision = 10;
constexpr int kReplaceRows = 10; // "status_use": the package's rows replace the table's
constexpr int kRowInUse = 10;    // "status_work": the row is inserted
// Always downloaded whole, whatever revision the game holds.
constexpr const char* kAssetPackage = "u_asset";
constexpr const char* kSavepoint = "data_packages";

void parseRevision(const std::string& text, int& major, int& minor)
{
    major = 0;
    minor = 0;
    std::sscanf(text.c_str(), "%d.%d", &major, &minor);
}

bool isArray(const Json::Value& value)
{
    return value.isArray();
}

} // namespace

CDataDownloader::CDataDownloader() = default;

CDataDownloader::~CDataDownloader()
{
    if (CServerRequestManager* client = CServerRequestManager::getInstance())
        client->removeRequestDelegate(this);
    joinWorker();
    std::lock_guard lock(applyMutex_);
    answers_.clear();
    engine::log("CDataDownloader::destroyed");
}

void CDataDownloader::joinWorker()
{
    if (worker_.joinable()) worker_.join();
}

kLoaderState CDataDownloader::getLoaderState() const
{
    std::lock_guard lock(stateMutex_);
    return ILoaderProtocol::getLoaderState();
}

void CDataDownloader::setLoaderState(kLoaderState state)
{
    std::lock_guard lock(stateMutex_);
    ILoaderProtocol::setLoaderState(state);
}

bool CDataDownloader::finished() const
{
    const kLoaderState state = getLoaderState();
    return state == kLoaderStateCompleted || state == kLoaderStateFailed;
}

bool CDataDownloader::init()
{
    requestsSent_ = 0;
    answersReceived_ = 0;
    configurationAwaited_ = 2;
    averageDuration_ = server::getTimeout();
    expectedDuration_ = averageDuration_;
    setExpectedDuration(expectedDuration_);
    server::getUserState(this);
    return true;
}

void CDataDownloader::startLoading()
{
    if (getLoaderState() != kLoaderStateIdle) return;
    setLoaderState(kLoaderStateLoading);
    runDataPackagesProcessing();
}

double CDataDownloader::getLoadingProgress()
{
    std::lock_guard lock(progressMutex_);
    return std::max(getTimerProgress(), appliedProgress_);
}

int CDataDownloader::compareRevisions(const std::string& stored, const std::string& offered)
{
    int storedMajor = 0, storedMinor = 0, offeredMajor = 0, offeredMinor = 0;
    parseRevision(stored, storedMajor, storedMinor);
    parseRevision(offered, offeredMajor, offeredMinor);
    if (storedMajor != offeredMajor) return storedMajor > offeredMajor ? 1 : -1;
    if (storedMinor != offeredMinor) return storedMinor > offeredMinor ? 1 : -1;
    return 0;
}

void CDataDownloader::onServerResponse(HttpResponse* response)
{
    if (!response || finished()) return;
    averageDuration_ = (averageDuration_ + response->duration) / 2;
    switch (response->requestType) {
    case kServerRequestGetUserState:
    case kServerRequestGetConfig:
        onPackageList(*response);
        break;
    case kServerRequestDownloadPackage:
        onPackage(response);
        break;
    default:
        return;
    }
    runDataPackagesProcessing();
}

// Every package the server lists whose revision differs from the one held is asked for, once;
// the user-state answer is followed by the configuration request.
void CDataDownloader::onPackageList(const HttpResponse& response)
{
    --configurationAwaited_;
    ManagerPackages& packages = ManagerPackages::sharedManager();
    const Json::Value& list = json::member(response.body, "packages");
    int requested = 0;
    for (const Json::Value& entry : isArray(list) ? list : Json::Value(Json::arrayValue)) {
        const std::string name = json::stringMember(entry, "name");
        if (name.empty() ||
            std::find(requestedRefs_.begin(), requestedRefs_.end(), name) != requestedRefs_.end())
            continue;
        double revision = 0;
        if (json::intMember(entry, "ind_check_drev") == kCompareRevision && name != kAssetPackage) {
            const std::string stored = packages.fetchPackageRevision(name);
            const int order = compareRevisions(stored, json::stringMember(entry, "drev"));
            if (order == 0) continue;
            if (order < 0) revision = std::strtod(stored.c_str(), nullptr);
        }
        const std::string reference = json::stringMember(entry, "name_admin_ref");
        if (!reference.empty()) requestedRefs_.push_back(reference);
        expectedDuration_ += averageDuration_;
        setExpectedDuration(expectedDuration_);
        server::downloadPackage(name, revision, this);
        ++requested;
    }
    requestsSent_ += requested;
    if (response.requestType == kServerRequestGetUserState) {
        server::getConfig(this);
    } else if (requestsSent_ == 0) {
        setLoaderState(kLoaderStateCompleted);
    }
}

void CDataDownloader::onPackage(HttpResponse* response)
{
    const Json::Value& data = json::member(response->body, "data");
    if (!data.isArray()) {
        // Nothing else would end the wait for this package.
        engine::log("CDataDownloader: a package answer without data; loading goes on without it");
        setLoaderState(kLoaderStateFailed);
        return;
    }
    for (const Json::Value& element : data) {
        const Json::Value& rows = json::member(element, "elem");
        if (!json::stringMember(element, "object").empty() && rows.isArray())
            rowsTotal_ += static_cast<int>(rows.size());
    }
    // Moved out rather than kept: the worker that applies it may start, and let it go, before the
    // client is back from this call.
    answers_.push_back(std::make_unique<HttpResponse>(std::move(*response)));
    ++answersReceived_;
}

void CDataDownloader::onServerRequestFailed(HttpResponse* response)
{
    if (!response || finished()) return;
    if (response->requestType == kServerRequestGetUserState) {
        --configurationAwaited_;
        server::getConfig(this);
        return;
    }
    engine::log("CDataDownloader: request %d failed (%d)", response->requestType,
                response->statusCode);
    setLoaderState(kLoaderStateFailed);
}

void CDataDownloader::runDataPackagesProcessing()
{
    if (getLoaderState() != kLoaderStateLoading || configurationAwaited_ > 0 ||
        answersReceived_ < 1 || answersReceived_ != requestsSent_ || worker_.joinable())
        return;
    worker_ = std::thread([this] { threadBody(); });
}

void CDataDownloader::threadBody()
{
    engine::log("CDataDownloader::threadBody begin");
    processDataPackages();
    engine::log("CDataDownloader::threadBody end");
}

void CDataDownloader::calculateProgress(int rowsDone)
{
    std::lock_guard lock(progressMutex_);
    appliedProgress_ = rowsTotal_ > 0 ? std::clamp(double(rowsDone) / rowsTotal_, 0.0, 1.0) : 0;
}

// All packages go into one transaction, inside a savepoint: the first database error rolls every
// package back, with the tables' filled marks, and no revision is stored.
void CDataDownloader::processDataPackages()
{
    {
        std::lock_guard lock(progressMutex_);
        appliedProgress_ = 0;
    }
    bool applied = true;
    if (rowsTotal_ > 0) {
        std::lock_guard lock(applyMutex_);
        CDataBaseManager& database = *CDataBaseManager::shared();
        database.beginTransaction();
        database.makeQuery(std::string("SAVEPOINT ") + kSavepoint);
        std::vector<CCBaseManager*> filled;
        std::vector<std::pair<std::string, std::string>> revisions;
        applied = applyAnswers(filled, revisions);
        if (applied) {
            ManagerPackages& packages = ManagerPackages::sharedManager();
            for (const auto& [name, revision] : revisions)
                packages.setPackageRevision(name, revision);
            database.makeQuery(std::string("RELEASE ") + kSavepoint);
        } else {
            database.makeQuery(std::string("ROLLBACK TO ") + kSavepoint);
            database.makeQuery(std::string("RELEASE ") + kSavepoint);
            for (CCBaseManager* table : filled) table->setSeeded(false);
        }
        requestedRefs_.clear();
        answers_.clear();
        database.commitTransaction();
        if (applied) database.vacuum();
    }
    setLoaderState(applied ? kLoaderStateCompleted : kLoaderStateFailed);
}

bool CDataDownloader::applyAnswers(std::vector<CCBaseManager*>& filled,
                                   std::vector<std::pair<std::string, std::string>>& revisions)
{
    ManagerPackages& packages = ManagerPackages::sharedManager();
    int rowsDone = 0;
    for (const std::unique_ptr<HttpResponse>& answer : answers_) {
        const Json::Value& pack = json::member(answer->body, "pack");
        const std::string name = json::stringMember(pack, "name");
        const std::string revision = json::stringMember(pack, "drev");
        const std::string required = json::stringMember(pack, "req_name");
        const std::string requiredRevision = json::stringMember(pack, "req_drev");
        const int use = json::intMember(answer->body, "status_use", kReplaceRows);
        bool appliedHere = false;
        for (const Json::Value& element : json::member(answer->body, "data")) {
            const std::string object = json::stringMember(element, "object");
            const Json::Value& rows = json::member(element, "elem");
            packages.addObjectToPackage(name, object);
            CCBaseManager* table = CCBaseManager::getManagerForObject(object);
            const bool touched =
                table && table->getServerSyncFlag() &&
                table->getContentType() != static_cast<int>(kContentType::kPlayerState) &&
                rows.isArray() && !rows.empty();
            if (touched && use == kReplaceRows) {
                if (!table->deleteData(Json::Value())) return false;
                for (const Json::Value& row : rows) {
                    const Json::Value& values = json::member(row, "df");
                    if (json::intMember(row, "status_work", kRowInUse) == kRowInUse) {
                        if (!values.isObject() || values.empty() || table->insertData(values) < 0) {
                            engine::log("CDataDownloader: a row of \"%s\" in package \"%s\" "
                                        "cannot be stored; nothing is applied",
                                        object.c_str(), name.c_str());
                            return false;
                        }
                    }
                    calculateProgress(++rowsDone);
                }
                if (!table->isSeeded()) filled.push_back(table);
                table->setSeeded(true);
                appliedHere = true;
                continue;
            }
            if (touched) table->loadTableFromPlist();
            if (rows.isArray()) rowsDone += static_cast<int>(rows.size());
            calculateProgress(rowsDone);
        }
        if (appliedHere) {
            if (!required.empty()) revisions.emplace_back(required, requiredRevision);
            revisions.emplace_back(name, revision);
        }
    }
    return true;
}
