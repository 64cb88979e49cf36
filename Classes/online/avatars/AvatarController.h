#pragma once

#include <string>

#include "engine/base/Object.h"
#include "engine/math/Geometry.h"
#include "online/avatars/ImageCache.h"

namespace engine {
class Sprite;
class SpriteFrame;
} // namespace engine

// Puts a player's profile picture into a placeholder sprite, scaled to the placeholder's size.
// The sprite is hidden while the picture loads and stays hidden when the load fails.
class CFacebookAvatarController : public engine::Object, public IFacebookImageLoaderDelegate
{
public:
    static CFacebookAvatarController* avatarControllerWithSprite(engine::Sprite* sprite);

    void loadAvaratByUserId(const char* userId);
    // Back to a placeholder picture; a load still running is dropped.
    void setDisplayFrame(engine::SpriteFrame* frame);
    void stopLoadAvatar();

    void onDidLoadImage(IFacebookImageLoader* loader, engine::Texture2D* texture) override;
    void onLoadImageFail(IFacebookImageLoader* loader, const std::string& error) override;

    engine::Sprite* getSprite() const { return sprite_.get(); }
    bool isLoading() const { return static_cast<bool>(pending_); }

    bool init(engine::Sprite* sprite);
    ~CFacebookAvatarController() override;

private:
    engine::Ref<engine::Sprite> sprite_;
    engine::Size targetSize_;
    engine::Ref<IFacebookImageLoader> pending_;
};
