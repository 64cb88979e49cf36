/*
 * Two nodes that limit where their children draw, one by a stencil layer and one by a scissor box.
 * Each visit() sets up the limit in the renderer, lets Node::visit draw the subtree, then removes
 * the limit, so nested nodes unwind in reverse order. An invisible node returns before touching
 * the renderer, and a node with nothing to clip by draws as a plain Node.
 */
#include "engine/render/ClippingNode.h"

#include <glm/vec4.hpp>

#include "engine/render/GLProgramCache.h"
#include "engine/render/Renderer.h"

namespace engine {

ClippingNode* ClippingNode::create()
{
    return createBy<ClippingNode>(&ClippingNode::initWithStencil, nullptr);
}

ClippingNode* ClippingNode::create(Node* stencil)
{
    return createBy<ClippingNode>(&ClippingNode::initWithStencil, stencil);
}

bool ClippingNode::init()
{
    return Node::init();
}

bool ClippingNode::initWithStencil(Node* stencil)
{
    if (!init()) return false;
    setStencil(stencil);
    return true;
}

void ClippingNode::setStencil(Node* stencil)
{
    if (stencil == stencil_.get()) return;
    // The old stencil exits while stencil_ still refers to it. Outside a running scene neither
    // call is made; onEnter() makes up for it later.
    if (stencil_ && isRunning()) stencil_->onExit();
    stencil_ = stencil;
    if (stencil_ && isRunning()) stencil_->onEnter();
}

void ClippingNode::onEnter()
{
    Node::onEnter();
    // The stencil is not a child, so Node::onEnter does not reach it.
    if (stencil_) stencil_->onEnter();
}

void ClippingNode::onExit()
{
    if (stencil_) stencil_->onExit();
    Node::onExit();
}

// The stencil draws into a stencil layer of its own (shown nowhere), then the children draw where
// it marked.
void ClippingNode::visit(Renderer& renderer, const glm::mat4& parentTransform, uint32_t parentFlags)
{
    if (!isVisible()) return;
    // A negative result means no layer was pushed: the children then draw unclipped, and there is
    // nothing to pop.
    if (!stencil_ || renderer.pushStencilLayer() < 0) {
        Node::visit(renderer, parentTransform, parentFlags);
        return;
    }
    const glm::mat4 transform = parentTransform * getNodeToParentTransform();
    if (alphaThreshold_ < 1) {
        GLProgram* alphaTest = GLProgramCache::shared().get(GLProgramCache::kAlphaTest);
        if (alphaTest) {
            alphaTest->setUniform("u_alphaThreshold", alphaThreshold_);
            renderer.setProgramOverride(alphaTest);
        }
    }
    // The stencil gets this node's transform as its parent's. The dirty flag is forced because
    // parentFlags cannot tell whether this node itself has moved.
    stencil_->visit(renderer, transform, parentFlags | kTransformDirty);
    // Cleared before the children draw, or they would go through the alpha test program too.
    renderer.setProgramOverride(nullptr);
    renderer.beginStencilContent(inverted_);
    Node::visit(renderer, parentTransform, parentFlags);
    renderer.popStencilLayer();
}

ScissorNode* ScissorNode::create(const Size& size)
{
    ScissorNode* node = createWith<ScissorNode>();
    if (node) node->setContentSize(size);
    return node;
}

bool ScissorNode::init()
{
    return Node::init();
}

// The scissor box is the world bounding rectangle of the content box.
void ScissorNode::visit(Renderer& renderer, const glm::mat4& parentTransform, uint32_t parentFlags)
{
    if (!isVisible()) return;
    if (!clippingEnabled_) {
        Node::visit(renderer, parentTransform, parentFlags);
        return;
    }
    const glm::mat4 transform = parentTransform * getNodeToParentTransform();
    const Size& size = getContentSize();
    const glm::vec4 corners[4] = {transform * glm::vec4(0, 0, 0, 1),
                                  transform * glm::vec4(size.width, 0, 0, 1),
                                  transform * glm::vec4(0, size.height, 0, 1),
                                  transform * glm::vec4(size.width, size.height, 0, 1)};
    // Starts from a real corner, not from zero, which would stretch the box to the origin.
    // Example: a 100x100 box turned by 45 degrees about its origin spans x from -70.7 to 70.7 and
    // y from 0 to 141.4, so it clips to about 141x141.
    float x0 = corners[0].x, x1 = corners[0].x, y0 = corners[0].y, y1 = corners[0].y;
    for (const glm::vec4& c : corners) {
        x0 = std::min(x0, c.x);
        x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y);
        y1 = std::max(y1, c.y);
    }
    renderer.pushScissor({x0, y0, x1 - x0, y1 - y0});
    Node::visit(renderer, parentTransform, parentFlags);
    renderer.popScissor();
}

} // namespace engine
