#pragma once

#include "engine/scene/Node.h"

namespace engine {

// Shows its children only where its stencil node draws. The stencil is drawn into the stencil
// buffer with the clipping node's transform (it is not a child); with an alpha threshold below 1,
// only texels whose alpha is above it count, so a sprite's transparent parts do not clip. Inverted,
// the children show everywhere except there. Clipping nodes nest up to eight deep.
class ClippingNode : public Node
{
public:
    static ClippingNode* create();
    static ClippingNode* create(Node* stencil);

    bool init() override;
    bool initWithStencil(Node* stencil);

    Node* getStencil() const { return stencil_.get(); }
    void setStencil(Node* stencil);
    // 1 (the default) takes the stencil's whole quads.
    void setAlphaThreshold(float threshold) { alphaThreshold_ = threshold; }
    float getAlphaThreshold() const { return alphaThreshold_; }
    void setInverted(bool inverted) { inverted_ = inverted; }
    bool isInverted() const { return inverted_; }

    void visit(Renderer& renderer, const glm::mat4& parentTransform, uint32_t parentFlags) override;
    void onEnter() override;
    void onExit() override;

protected:
    ClippingNode() = default;

private:
    Ref<Node> stencil_;
    float alphaThreshold_ = 1;
    bool inverted_ = false;

    template <class T, class... Args>
    friend T* createWith(Args&&...);
    template <class T, class Init, class... Args>
    friend T* createBy(Init, Args&&...);
};

// Clips its children to its own content box with the scissor test: cheaper than a stencil and
// enough for list views. The box is taken in the world, so under rotation it clips to the box's
// bounding rectangle.
class ScissorNode : public Node
{
public:
    static ScissorNode* create(const Size& size);
    bool init() override;

    void setClippingEnabled(bool enabled) { clippingEnabled_ = enabled; }
    bool isClippingEnabled() const { return clippingEnabled_; }

    void visit(Renderer& renderer, const glm::mat4& parentTransform, uint32_t parentFlags) override;

protected:
    ScissorNode() = default;

private:
    bool clippingEnabled_ = true;

    template <class T, class... Args>
    friend T* createWith(Args&&...);
    template <class T, class Init, class... Args>
    friend T* createBy(Init, Args&&...);
};

} // namespace engine
