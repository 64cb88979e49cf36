#include "online/avatars/MaskNode.h"

#include "engine/render/GLProgram.h"
#include "engine/render/GLProgramCache.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/sprite/Sprite.h"

namespace {

constexpr const char* kVertexShader = "shaders/PositionTextureColor.vert";
constexpr const char* kFragmentShader = "shaders/mask.frag";

// One program per stencil picture, compiled once: every avatar of a list shares its frame's.
engine::GLProgram* maskProgramFor(engine::Texture2D* stencil)
{
    std::string key = "corvane.mask:" + engine::TextureCache::shared().getKeyForTexture(stencil);
    if (key.back() == ':') key += std::to_string(reinterpret_cast<uintptr_t>(stencil));
    engine::GLProgramCache& programs = engine::GLProgramCache::shared();
    engine::GLProgram* program = programs.get(key);
    if (!program) {
        program = engine::GLProgram::createWithFiles(kVertexShader, kFragmentShader);
        if (!program) return nullptr;
        programs.add(program, key);
    }
    program->setTexture("u_mask", 1, stencil);
    return program;
}

} // namespace

CMaskNode* CMaskNode::create(engine::Sprite* content, engine::Sprite* stencil)
{
    return engine::createBy<CMaskNode>(&CMaskNode::initWithSprites, content, stencil);
}

bool CMaskNode::initWithSprites(engine::Sprite* content, engine::Sprite* stencil)
{
    if (!initWithStencil(stencil)) return false;
    content_ = content;
    stencilSprite_ = stencil;
    const engine::Size size = getContentSize();
    const engine::Vec2 centre(size.width / 2, size.height / 2);
    if (content_) {
        content_->setPosition(centre);
        addChild(content_.get(), 1);
    }
    // The stencil is drawn only into the stencil buffer, with this node's transform; it is no
    // child, so it never shows and never enters the scene twice.
    if (stencilSprite_) stencilSprite_->setPosition(centre);
    setAlphaThreshold(0);
    findStencil();
    return true;
}

bool CMaskNode::findStencil()
{
    if (!stencilSprite_) return false;
    setStencil(stencilSprite_.get());
    if (content_ && stencilSprite_->getTexture()) {
        maskProgram_ = maskProgramFor(stencilSprite_->getTexture());
        if (maskProgram_) content_->setGLProgram(maskProgram_.get());
    }
    return true;
}

// The picture is drawn once more through the mask program, whose second texture unit holds the
// stencil's alpha, so that the edge follows the stencil's soft outline.
void CMaskNode::visit(engine::Renderer& renderer, const glm::mat4& parentTransform,
                      uint32_t parentFlags)
{
    if (!content_) {
        ClippingNode::visit(renderer, parentTransform, parentFlags);
        return;
    }
    Node::visit(renderer, parentTransform, parentFlags);
    if (!isVisible() || !content_->isVisible() || !maskProgram_ || !content_->getTexture()) return;
    const glm::mat4 transform =
        parentTransform * getNodeToParentTransform() * content_->getNodeToParentTransform();
    renderer.drawQuad(content_->getQuad(), transform, content_->getTexture(), maskProgram_.get(),
                      content_->getBlendFunc());
}
