package com.vantor.lib;

/**
 * The game services. The game pauses itself before each of the screens below, so every one of
 * them answers nativeOnEndLogin when it is done, also where the services are unavailable. In
 * --sandbox the player signs in as "sandbox.player", and achievements are confirmed.
 */
public final class GooglePlusManager {
    private static final String ACCOUNT = "sandbox.player";
    private static volatile boolean signedIn;

    private GooglePlusManager() {}

    public static void nativeLogin() {
        CallLog.note("nativeLogin");
        if (!Sandbox.on()) {
            FrameQueue.post(GooglePlusManager::nativeOnEndLogin);
            return;
        }
        Sandbox.later(() -> {
            signedIn = true;
            nativeOnDidLogin(ACCOUNT);
            nativeOnEndLogin();
        });
    }

    public static void nativeLogout() {
        CallLog.note("nativeLogout");
        boolean wasSignedIn = signedIn;
        signedIn = false;
        FrameQueue.post(() -> {
            if (wasSignedIn) {
                nativeOnDidLogout();
            }
            nativeOnEndLogin();
        });
    }

    public static void nativeOpen() {
        showScreen("nativeOpen");
    }

    public static void nativeOpenAchievement() {
        showScreen("nativeOpenAchievement");
    }

    public static void nativeOpenLeaderboard() {
        showScreen("nativeOpenLeaderboard");
    }

    /** Whether a sign-in can succeed here: only the sandbox plays a game-service account. */
    public static int nativeCanSignIn() {
        return Sandbox.on() ? 1 : 0;
    }

    public static int nativeIsSessionValid() {
        return signedIn ? 1 : 0;
    }

    public static String nativeGetAccountName() {
        return signedIn ? ACCOUNT : "";
    }

    public static void nativeSendAchievementProgress(String id, int percent) {
        CallLog.note("nativeSendAchievementProgress", id, percent);
        if (signedIn && percent >= 100) {
            Sandbox.later(() -> nativeOnSendAchievement(id, true, percent));
        }
    }

    public static void nativeSendLeaderboardProgress(String id, int score) {
        CallLog.note("nativeSendLeaderboardProgress", id, score);
    }

    /** The desktop has no screens of its own to show; the game is let go on the next frame. */
    private static void showScreen(String name) {
        CallLog.note(name);
        FrameQueue.post(GooglePlusManager::nativeOnEndLogin);
    }

    private static native void nativeOnDidLogin(String accountId);
    private static native void nativeOnDidLogout();
    private static native void nativeOnEndLogin();
    private static native void nativeOnSendAchievement(String id, boolean complete, float progress);
}
