#pragma once

#include <functional>

#include "engine/scene/Node.h"
#include "interface/common/ITouchHandler.h"

enum kSliderMode : int {
    kSliderModeHorizontal = 0,
    kSliderModeVertical = 1,
};

// A bar with a knob that sets a value from 0 to 1, by dragging the knob or tapping the bar (the
// settings window's volumes).
class CSlider : public engine::Node, public ITouchHandler
{
public:
    using ProgressCallback = std::function<void(float)>;

    static CSlider* create(engine::Node* bar, engine::Node* knob, kSliderMode mode);
    using Node::init;
    bool init(engine::Node* bar, engine::Node* knob, kSliderMode mode);

    float getProgress() const { return progress_; }
    // Clamped to 0..1; the callback hears only real changes.
    void setProgress(float progress);
    void setOnProgressFunc(ProgressCallback callback) { callback_ = std::move(callback); }
    void updateKnobPosition();
    void setContentSize(const engine::Size& size) override;

    bool onTouchBegan(engine::Touch* touch) override;
    bool onTouchMoved(engine::Touch* touch) override;
    bool onTouchEnded(engine::Touch* touch) override;

private:
    static bool hits(const engine::Node& node, const engine::Vec2& worldPoint);

    float progress_ = 0;
    engine::Ref<engine::Node> bar_;
    engine::Ref<engine::Node> knob_;
    bool dragging_ = false;
    bool tapping_ = false;
    ProgressCallback callback_;
    kSliderMode mode_ = kSliderModeHorizontal;
};
