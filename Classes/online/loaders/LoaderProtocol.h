#pragma once

#include <string>

// The start-up loaders, by the numbers the loading screen knows them by.
enum kLoaderType {
    kLoaderTypeNone = 0,
    kLoaderTypeTextures = 1,
    kLoaderTypeDataPackages = 2,
    kLoaderTypeAssetPacks = 3,
    kLoaderTypeExpansionFile = 4,
};

enum kLoaderState {
    kLoaderStateIdle = 0,
    kLoaderStateLoading = 1,
    kLoaderStateCompleted = 2,
    kLoaderStateFailed = 3,
};

// One job of the loading screen. The screen starts it, updates it every frame while it loads and
// reads its progress, and moves on once it has completed or failed; each loader sets that state
// itself. Besides its real progress a loader has a timer progress that grows with time alone up
// to the duration it expects, so that a loader which knows its progress only in steps (waiting for
// a server) can keep the bar moving.
class ILoaderProtocol
{
public:
    virtual double getTimerProgress() const { return timerProgress_; }
    virtual ~ILoaderProtocol() = default;
    // False drops the loader before loading starts.
    virtual bool init() { return true; }
    virtual void startLoading() = 0;
    // The loader's own progress, 0 to 1.
    virtual double getLoadingProgress() = 0;
    virtual void update(float dt);
    virtual kLoaderState getLoaderState() const { return state_; }
    // Shown in place of the percentage when not empty.
    virtual std::string getProgressString() const { return progressText_; }
    virtual void setLoaderState(kLoaderState state) { state_ = state; }

protected:
    void setExpectedDuration(double seconds) { expectedDuration_ = seconds; }
    void setProgressString(std::string text) { progressText_ = std::move(text); }

private:
    double timerProgress_ = 0;
    double expectedDuration_ = 0;
    double elapsed_ = 0;
    kLoaderState state_ = kLoaderStateIdle;
    std::string progressText_;
};
