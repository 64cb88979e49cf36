/*
 * Sets up a parent node that holds one texture and a blend chosen by whether its alpha is
 * premultiplied. Both factories end in initWithTexture, the file one by way of the texture cache.
 */
#include "engine/sprite/SpriteBatchNode.h"

#include "engine/render/TextureCache.h"

namespace engine {

SpriteBatchNode* SpriteBatchNode::create(const std::string& filename, size_t capacity)
{
    return createBy<SpriteBatchNode>(&SpriteBatchNode::initWithFile, filename, capacity);
}

SpriteBatchNode* SpriteBatchNode::createWithTexture(Texture2D* texture, size_t capacity)
{
    return createBy<SpriteBatchNode>(&SpriteBatchNode::initWithTexture, texture, capacity);
}

bool SpriteBatchNode::initWithTexture(Texture2D* texture, size_t capacity)
{
    (void)capacity; // the renderer's buffers grow as needed
    // A picture that could not be loaded arrives from initWithFile as null and is turned down
    // here.
    if (!texture || !Node::init()) return false;
    texture_ = texture;
    blend_ = texture->hasPremultipliedAlpha() ? BlendFunc::ALPHA_PREMULTIPLIED
                                              : BlendFunc::ALPHA_NON_PREMULTIPLIED;
    return true;
}

bool SpriteBatchNode::initWithFile(const std::string& filename, size_t capacity)
{
    return initWithTexture(TextureCache::shared().addImage(filename), capacity);
}

} // namespace engine
