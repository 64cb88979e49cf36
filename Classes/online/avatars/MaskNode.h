#pragma once

#include "engine/render/ClippingNode.h"

namespace engine {
class GLProgram;
class Sprite;
} // namespace engine

// Shows a picture through the shape of a stencil sprite (a round avatar frame, say): the
// stencil's alpha clips, and a mask program draws the picture's edge soft with the stencil's
// alpha.
class CMaskNode : public engine::ClippingNode
{
public:
    static CMaskNode* create(engine::Sprite* content, engine::Sprite* stencil);

    bool initWithSprites(engine::Sprite* content, engine::Sprite* stencil);
    void update(float) override {}
    void visit(engine::Renderer& renderer, const glm::mat4& parentTransform,
               uint32_t parentFlags) override;
    // Takes the stencil again after the content changed; true when there is one.
    bool findStencil();

    engine::Sprite* getContent() const { return content_.get(); }
    engine::Sprite* getStencilSprite() const { return stencilSprite_.get(); }
    engine::GLProgram* getMaskProgram() const { return maskProgram_.get(); }

protected:
    CMaskNode() = default;

private:
    template <class T, class Init, class... Args>
    friend T* engine::createBy(Init, Args&&...);

    engine::Ref<engine::GLProgram> maskProgram_;
    engine::Ref<engine::Sprite> content_;
    engine::Ref<engine::Sprite> stencilSprite_;
};
