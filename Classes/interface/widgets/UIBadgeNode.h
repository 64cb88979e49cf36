#pragma once

#include "engine/sprite/Sprite.h"
#include "engine/text/Label.h"

// A number on a small round badge (new achievements, waiting quests). The value may change many
// times a frame; the text is set at most once, when the badge is drawn.
class CUIBadgeNode : public engine::Node
{
public:
    static CUIBadgeNode* create(int value);
    using Node::init;
    bool init(int value);

    int getValue() const { return value_; }
    void setValue(int value);
    const std::string& getText() const { return label_->getString(); }

    void visit(engine::Renderer& renderer, const glm::mat4& parentTransform,
               uint32_t parentFlags) override;

private:
    engine::Ref<engine::Sprite> badge_;
    engine::Ref<engine::Label> label_;
    int value_ = 0;
    bool dirty_ = true;
};
