#pragma once

// Where an offer is shown, as the statistics know the place.
enum class ESourceType : int {
    kNone = 0,
    kOfferwall = 30,
    kOfferVideo = 40,
};

// The provider's name for a place, as the statistics report it.
const char* offerPlaceText(ESourceType place);

// Told of the crystals that the player earned on the offerwall or with a video.
class IOfferwallNativeHelperDelegate
{
public:
    virtual ~IOfferwallNativeHelperDelegate() = default;
    virtual void onReceiveReward(int place, int amount) = 0;
};

// The platform's offer providers: the offerwall and the rewarded video.
class IOfferwallNativeHelper
{
public:
    virtual ~IOfferwallNativeHelper() = default;
    virtual void init(IOfferwallNativeHelperDelegate* delegate) = 0;
    virtual void doShowOfferwall(int place) = 0;
    virtual void doShowVideo(int place) = 0;
    virtual bool isHasOfferwall(int place) = 0;
    virtual bool isHasVideo(int place) = 0;
    virtual int getAvailableReward(int place) = 0;
    // Asks for rewards earned while the game was away; they come through the delegate.
    virtual void checkReward() = 0;
    virtual IOfferwallNativeHelperDelegate* getDelegate() const = 0;
    virtual void setDelegate(IOfferwallNativeHelperDelegate* delegate) = 0;
};
