#pragma once

#include "engine/render/LayerColor.h"
#include "engine/scene/Layer.h"
#include "interface/windows/WindowFrame.h"
#include "windows/voyages/offerwall/WindowOfferwallDelegate.h"

namespace engine {
class Sprite;
}

// The small popup that offers free crystals: a paper card to watch a rewarded video and one to
// open the offerwall, side by side, or only the one that is available. It is carried above every
// window rather than queued; choosing a card closes it and starts that offer, and a tap outside
// its frame (the header's close button included, which lies outside) closes it.
class CWindowOfferwall : public engine::Layer
{
public:
    static constexpr int kTouchPriority = -178;
    static constexpr int kMenuTouchPriority = -179;
    static constexpr float kShadeSeconds = 0.3f;
    static constexpr uint8_t kShadeOpacity = 128;

    static CWindowOfferwall* create();
    bool init() override;

    virtual IWindowOfferwallDelegate* getDelegate() const { return delegate_; }
    virtual void setDelegate(IWindowOfferwallDelegate* delegate) { delegate_ = delegate; }
    // Tells the opener, forgets it and takes the popup off the screen.
    virtual void close();

    void onVideoItemPressed();
    void onOfferwallItemPressed();

    WindowFrame* getFrame() const { return frame_.get(); }
    engine::LayerColor* getShade() const { return shade_.get(); }
    // The cards shown, or null.
    engine::Sprite* getVideoCard() const { return videoCard_; }
    engine::Sprite* getOfferwallCard() const { return offerwallCard_; }

    void onEnter() override;
    void onExit() override;
    void registerWithTouchDispatcher() override;
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;

private:
    engine::Sprite* createVideoCard();
    engine::Sprite* createOfferwallCard();
    // The card's button at its bottom, in a menu of its own; the height of its top edge.
    float addCardButton(engine::Sprite& card, const std::string& caption,
                        void (CWindowOfferwall::*press)());
    void addHeader();

    IWindowOfferwallDelegate* delegate_ = nullptr;
    engine::Ref<WindowFrame> frame_;
    engine::Ref<engine::LayerColor> shade_;
    engine::Sprite* videoCard_ = nullptr;     // held by the frame
    engine::Sprite* offerwallCard_ = nullptr; // held by the frame
};
