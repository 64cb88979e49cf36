#pragma once

#include <string>
#include <vector>

#include "engine/base/Object.h"
#include "online/loaders/LoaderProtocol.h"

// Puts the big textures of the island, the world map, the objects and the ships into the texture
// cache before the game needs them, decoding them off the frame thread. A file that is not there
// is skipped, so this loader never fails.
class CTexturesLoader final : public ILoaderProtocol
{
public:
    // The pictures loaded, in order, relative to the search paths.
    static const std::vector<std::string>& textureNames();

    CTexturesLoader();
    ~CTexturesLoader() override;

    void startLoading() override;
    double getLoadingProgress() override;
    kLoaderState getLoaderState() const override;

private:
    // The counts live apart from the loader, held by every pending request, so that a texture
    // arriving after the loading screen has gone finds them still there.
    struct Counts : engine::Object
    {
        bool init() { return true; }
        int loaded = 0;
        int requested = 0;
    };

    engine::Ref<Counts> counts_;
};
