#pragma once

#include "interface/windows/ShadedPopup.h"
#include "windows/voyages/offerwall/WindowOfferwallDelegate.h"

namespace engine {
class Sprite;
}

// The small popup that offers free crystals: a paper card to watch a rewarded video and one to
// open the offerwall, side by side, or only the one that is available. Choosing a card closes it
// and starts that offer; a tap outside its frame closes it (the header's close button included,
// which stands outside).
class CWindowOfferwall : public CShadedPopup
{
public:
    static CWindowOfferwall* create();
    bool init() override;

    virtual IWindowOfferwallDelegate* getDelegate() const { return delegate_; }
    virtual void setDelegate(IWindowOfferwallDelegate* delegate) { delegate_ = delegate; }
    // Tells the opener, forgets it and takes the popup off the screen.
    void close() override;

    void onVideoItemPressed();
    void onOfferwallItemPressed();

    // The cards shown, or null.
    engine::Sprite* getVideoCard() const { return videoCard_; }
    engine::Sprite* getOfferwallCard() const { return offerwallCard_; }

private:
    engine::Sprite* createVideoCard();
    engine::Sprite* createOfferwallCard();
    // The card's button at its bottom, in a menu of its own; the height of its top edge.
    float addCardButton(engine::Sprite& card, const std::string& caption,
                        void (CWindowOfferwall::*press)());
    void addHeader();

    IWindowOfferwallDelegate* delegate_ = nullptr;
    engine::Sprite* videoCard_ = nullptr;     // held by the frame
    engine::Sprite* offerwallCard_ = nullptr; // held by the frame
};
