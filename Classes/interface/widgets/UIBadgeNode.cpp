/*
 * Shows an integer centred on a badge picture. A new value is only stored and marked dirty; the
 * label gets its text in the next visit, so getText returns the old text until then.
 */
#include "interface/widgets/UIBadgeNode.h"

#include <string>

#include "interface/common/UIStyle.h"
#include "interface/factory/WindowParts.h"

CUIBadgeNode* CUIBadgeNode::create(int value)
{
    return engine::createWith<CUIBadgeNode>(value);
}

bool CUIBadgeNode::init(int value)
{
    if (!Node::init()) return false;
    badge_ = createUISprite("badge.png");
    if (!badge_) return false;
    const engine::Size size = badge_->getContentSize();
    setContentSize(size);
    setAnchorPoint({0.5f, 0.5f});
    setCascadeOpacityEnabled(true);
    badge_->setPosition(size.width / 2, size.height / 2);
    addChild(badge_);
    value_ = value;
    // The label starts empty, so the first visit must write the number even if setValue is never
    // called.
    dirty_ = true;
    LabelStyle style = buttonLabelStyle(7);
    label_ = createLabel("", style);
    if (!label_) return false;
    label_->setPosition(size.width / 2, size.height / 2);
    addChild(label_, 1);
    return true;
}

void CUIBadgeNode::setValue(int value)
{
    if (value == value_) return;
    value_ = value;
    dirty_ = true;
}

void CUIBadgeNode::visit(engine::Renderer& renderer, const glm::mat4& parentTransform,
                         uint32_t parentFlags)
{
    if (dirty_) {
        dirty_ = false;
        // Set before Node::visit goes on to the children, so the label shows the new number in the
        // same frame.
        label_->setString(std::to_string(value_));
    }
    Node::visit(renderer, parentTransform, parentFlags);
}
