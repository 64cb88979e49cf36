/*
 * Drives the Java side's download through static calls, and learns its progress and its end by
 * polling.
 */
#include "online/loaders/ObbResourcesLoader.h"

#include "engine/jni/JniHelper.h"
#include "engine/platform/FileUtils.h"
#include "online/android/DeviceInfo.h"

namespace {

constexpr const char* kHelper = "com/vantor/lib/ObbHelper";
constexpr int kNoProgress = -1;

} // namespace

bool CObbResourcesLoader::init()
{
    return !getIsObbDownloaded();
}

void CObbResourcesLoader::startLoading()
{
    if (engine::JniHelper::callStaticVoid(kHelper, "nativeStartDownload", "()V"))
        setLoaderState(kLoaderStateLoading);
}

// This class notices completion only here, so the loader stays loading until its progress is read.
double CObbResourcesLoader::getLoadingProgress()
{
    const int percent =
        engine::JniHelper::callStatic(kHelper, "nativeGetDownloadProgress", "()I", kNoProgress);
    // Without a figure the state is not asked either: -1 gives 0 here, while 45 gives 0.45 below.
    if (percent == kNoProgress) return 0;
    if (engine::JniHelper::callStatic(kHelper, "nativeGetState", "()I", 0) != 0) {
        // The archive's contents are searched from now on.
        engine::FileUtils::shared().refreshZipResourceFiles();
        setLoaderState(kLoaderStateCompleted);
    }
    return percent / 100.0;
}
