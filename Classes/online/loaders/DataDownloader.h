#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "online/loaders/LoaderProtocol.h"
#include "online/server/ServerResponse.h"

class CCBaseManager;

// Brings the game-design tables up to the server's data packages while the loading screen is up.
// It asks which packages exist (user state, then configuration), downloads each whose revision
// differs from the one the game holds, and once every answer is in and its turn has come, applies
// them all on a worker thread in one database transaction. A package that cannot be applied
// whole leaves every table and every stored revision as it was, so it is asked for again at the
// next start.
class CDataDownloader final : public IServerRequestDelegate, public ILoaderProtocol
{
public:
    CDataDownloader();
    ~CDataDownloader() override;
    CDataDownloader(const CDataDownloader&) = delete;
    CDataDownloader& operator=(const CDataDownloader&) = delete;

    void onServerResponse(HttpResponse* response) override;
    void onServerRequestFailed(HttpResponse* response) override;

    kLoaderState getLoaderState() const override;
    void setLoaderState(kLoaderState state) override;
    // Sends the user-state request; the configuration request follows its answer.
    bool init() override;
    void startLoading() override;
    double getLoadingProgress() override;

    // 1 when the stored revision is newer, -1 when older, 0 when equal; "major.minor", missing
    // numbers read as 0.
    static int compareRevisions(const std::string& stored, const std::string& offered);

    int getRequestsSent() const { return requestsSent_; }
    int getAnswersReceived() const { return answersReceived_; }
    const std::vector<std::string>& getRequestedReferences() const { return requestedRefs_; }
    // Waits for a running apply to end; for tests and the destructor.
    void joinWorker();

private:
    bool finished() const;
    void onPackageList(const HttpResponse& response);
    void onPackage(HttpResponse* response);
    void runDataPackagesProcessing();
    void threadBody();
    void processDataPackages();
    // Applies every kept answer; false at the first database error.
    bool applyAnswers(std::vector<CCBaseManager*>& filled,
                      std::vector<std::pair<std::string, std::string>>& revisions);
    void calculateProgress(int rowsDone);

    double appliedProgress_ = 0;
    int requestsSent_ = 0;
    int answersReceived_ = 0;
    int configurationAwaited_ = 2;
    int rowsTotal_ = 0;
    std::vector<std::unique_ptr<HttpResponse>> answers_;
    std::vector<std::string> requestedRefs_;
    std::thread worker_;
    mutable std::mutex progressMutex_;
    std::mutex applyMutex_;
    mutable std::mutex stateMutex_;
    double averageDuration_ = 0;
    double expectedDuration_ = 0;
};
