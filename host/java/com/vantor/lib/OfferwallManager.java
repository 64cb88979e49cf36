package com.vantor.lib;

/**
 * The offer providers: a rewarded video and an offerwall. The desktop has neither, so it reports
 * no offer. With --sandbox both are simulated: an offer is always there, and showing one pays a
 * few crystals some frames later, as a provider would once the player has watched or completed
 * it. The system property corvane.sandbox.offers=off turns the simulated offers off again.
 */
public final class OfferwallManager {
    private static final boolean OFFERS = Boolean.getBoolean("corvane.sandbox")
            && !"off".equals(System.getProperty("corvane.sandbox.offers"));
    private static final int REWARD_DELAY_FRAMES = 30;
    private static final int VIDEO_REWARD = 2;
    private static final int OFFERWALL_REWARD = 5;

    private OfferwallManager() {}

    public static void nativeInit() {
        CallLog.note("nativeInit", "offerwall");
    }

    public static int nativeIsHasOfferwall(int place) {
        return OFFERS ? 1 : 0;
    }

    public static int nativeGetAvailableReward(int place) {
        return 0;
    }

    public static void nativeDoShowOfferwall(int place) {
        CallLog.note("nativeDoShowOfferwall", place);
        if (OFFERS) {
            reward(place, OFFERWALL_REWARD);
        }
    }

    public static void nativeDoShowVideo(int place) {
        CallLog.note("nativeDoShowVideo", place);
        if (OFFERS) {
            reward(place, VIDEO_REWARD);
        }
    }

    /** Rewards are paid as they are earned here, so nothing waits for the return. */
    public static void nativeCheckReward() {}

    private static void reward(int place, int amount) {
        FrameQueue.postAfterFrames(REWARD_DELAY_FRAMES, () -> nativeOnReceiveReward(place, amount));
    }

    private static native void nativeOnReceiveReward(int place, int amount);
}
