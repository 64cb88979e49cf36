#include "online/avatars/AvatarController.h"

#include "engine/render/Texture2D.h"
#include "engine/sprite/Sprite.h"
#include "engine/sprite/SpriteFrame.h"
#include "online/avatars/MaskNode.h"

CFacebookAvatarController*
CFacebookAvatarController::avatarControllerWithSprite(engine::Sprite* sprite)
{
    return engine::createWith<CFacebookAvatarController>(sprite);
}

bool CFacebookAvatarController::init(engine::Sprite* sprite)
{
    if (!sprite) return false;
    sprite_ = sprite;
    const engine::Size size = sprite->getContentSize();
    targetSize_ = {size.width * sprite->getScaleX(), size.height * sprite->getScaleY()};
    return true;
}

CFacebookAvatarController::~CFacebookAvatarController()
{
    stopLoadAvatar();
}

void CFacebookAvatarController::loadAvaratByUserId(const char* userId)
{
    stopLoadAvatar();
    sprite_->setVisible(false);
    pending_ = CFacebookImageCache::sharedInsrance().loadImage(
        CFacebookAvatarDescription::descrioption(userId ? userId : "", ""), this);
}

void CFacebookAvatarController::setDisplayFrame(engine::SpriteFrame* frame)
{
    stopLoadAvatar();
    sprite_->setDisplayFrame(frame);
}

void CFacebookAvatarController::stopLoadAvatar()
{
    if (!pending_) return;
    CFacebookImageCache::sharedInsrance().cancelLoad(pending_.get());
    pending_ = nullptr;
}

void CFacebookAvatarController::onDidLoadImage(IFacebookImageLoader*, engine::Texture2D* texture)
{
    pending_ = nullptr;
    engine::SpriteFrame* frame =
        texture ? engine::SpriteFrame::createWithTexture(texture) : nullptr;
    if (!frame) return;
    sprite_->setDisplayFrame(frame);
    const engine::Size size = sprite_->getContentSize();
    if (size.width > 0 && size.height > 0) {
        sprite_->setScaleX(targetSize_.width / size.width);
        sprite_->setScaleY(targetSize_.height / size.height);
    }
    sprite_->setVisible(true);
    if (auto* mask = dynamic_cast<CMaskNode*>(sprite_->getParent())) mask->findStencil();
}

void CFacebookAvatarController::onLoadImageFail(IFacebookImageLoader*, const std::string&)
{
    pending_ = nullptr;
}
