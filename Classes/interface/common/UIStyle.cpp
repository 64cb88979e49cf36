/*
 * Carries out the interface's shared look: window scale, text sizes, label building, localized
 * texts and plain sounds. Sizes derive from the frame height, and a label's final width is settled
 * only after its text has been laid out and measured.
 */
#include "interface/common/UIStyle.h"
#include "core/helpers/GlobalHelpers.h"

#include <algorithm>

#include "core/sound/SoundManager.h"
#include "engine/base/Director.h"
#include "engine/platform/GLView.h"
#include "engine/text/Label.h"

float windowScaleForFrameHeight(float frameHeightInPixels)
{
    // Covers the missing view too, which windowScale passes as height 0.
    if (frameHeightInPixels <= 0) return 1.0f;
    // 1400 pixels give about 1.1; 1080 would give 1.42 and is held at 1.2; 2048 would give 0.75
    // and is held at 1.0.
    return std::clamp(1536.0f / frameHeightInPixels, 1.0f, 1.2f);
}

float windowScale()
{
    const engine::GLView* view = engine::Director::shared().getOpenGLView();
    return windowScaleForFrameHeight(view ? view->getFrameSize().height : 0);
}

int dialogTextSize()
{
    // The fraction is cut off: 8 at scale 1.0, and 10.5 becomes 10 at 1.2.
    return static_cast<int>(8.75f * windowScale());
}

LabelStyle buttonLabelStyle(float size)
{
    LabelStyle style;
    style.size = size;
    style.shadow = true;
    style.hAlignment = engine::TextHAlignment::kCenter;
    return style;
}

engine::Label* createLabel(const std::string& text, const LabelStyle& style)
{
    engine::Label* label = engine::Label::create(text, kGameFont, style.size, style.box,
                                                 style.hAlignment, style.vAlignment);
    if (!label) return nullptr;
    label->setTextColor(style.color);
    if (style.shadow) label->enableShadow({0, 0, 0, 128}, {0.5f, -0.5f});
    label->setAnchorPoint({0.5f, 0.5f});
    const float width = label->getContentSize().width;
    // A text 160 wide with a maxWidth of 120 is scaled to 0.75. A caller that sets the scale
    // afterwards undoes this limit.
    if (style.maxWidth > 0 && width > style.maxWidth) label->setScale(style.maxWidth / width);
    return label;
}

void showAmountLacking(engine::Label& label, bool lacking, const engine::Color4B& enough)
{
    label.setTextColor(lacking ? kLackingInk : enough);
    if (lacking)
        label.enableOutline({255, 238, 205, 255}, 1);
    else
        label.disableOutline();
}

std::string text(const char* key, const char* group, const char* fallback)
{
    const char* found = getLocalizedText(key, group, fallback ? fallback : "");
    return found ? found : "";
}

void playSound(kSoundType type)
{
    CSoundManager::shared()->playSound(type, false, 1.0f);
}
