#pragma once

#include "online/loaders/LoaderProtocol.h"

// Downloads the application's expansion file through the Java part (com/vantor/lib/ObbHelper)
// when it is not on the device yet, and makes its contents found once it has arrived. It has no
// failure of its own: it waits until the Java side reports the end.
class CObbResourcesLoader final : public ILoaderProtocol
{
public:
    // False, dropping the loader, when the expansion file is there already.
    bool init() override;
    // Stays idle, to be started again next frame, while the Java side lacks the download.
    void startLoading() override;
    double getLoadingProgress() override;
};
