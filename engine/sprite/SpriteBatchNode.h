#pragma once

#include <string>

#include "engine/render/Texture2D.h"
#include "engine/scene/Node.h"

namespace engine {

// A parent for many sprites of one texture. The renderer batches neighbouring quads of the same
// texture, program and blend on its own, so the node is an ordinary parent that keeps the texture
// and its blend; the capacity is only a hint for how many children to expect.
class SpriteBatchNode : public Node
{
public:
    static constexpr size_t kDefaultCapacity = 29;

    // Null when the file is missing.
    static SpriteBatchNode* create(const std::string& filename, size_t capacity = kDefaultCapacity);
    static SpriteBatchNode* createWithTexture(Texture2D* texture,
                                              size_t capacity = kDefaultCapacity);

    bool initWithTexture(Texture2D* texture, size_t capacity);
    bool initWithFile(const std::string& filename, size_t capacity);

    Texture2D* getTexture() const { return texture_.get(); }
    void setTexture(Texture2D* texture) { texture_ = texture; }
    const BlendFunc& getBlendFunc() const { return blend_; }
    void setBlendFunc(const BlendFunc& blend) { blend_ = blend; }

protected:
    SpriteBatchNode() = default;

private:
    Ref<Texture2D> texture_;
    BlendFunc blend_;

    template <class T, class... Args>
    friend T* createWith(Args&&...);
    template <class T, class Init, class... Args>
    friend T* createBy(Init, Args&&...);
};

} // namespace engine
