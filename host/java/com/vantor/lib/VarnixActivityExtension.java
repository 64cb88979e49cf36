package com.vantor.lib;

/**
 * The activity's side of the game: the back key, the intro videos, leaving the game, and the
 * links and pictures it hands to the system. The desktop has no video player, so a video is
 * reported as ended on the next frame; links and pictures are logged.
 */
public final class VarnixActivityExtension {
    private VarnixActivityExtension() {}

    /** Plays an intro video; its end is reported on the next frame, also for a missing file. */
    public static void nativePlayIntro(String path, int skippable) {
        CallLog.note("nativePlayIntro", path, skippable);
        System.err.println("corvane: intro video " + path + " (" + skippable + ")");
        FrameQueue.post(VarnixActivityExtension::nativeEndIntroVideo);
    }

    public static void nativePause() {}

    public static void nativeResume() {}

    public static void exitGame() {
        CallLog.note("exitGame");
        CorvaneHost.nativeRequestExit();
    }

    public static void openUrl(String url) {
        CallLog.note("openUrl", url);
        System.err.println("corvane: open " + url);
    }

    public static void saveImageToGallery(byte[] rgba, int width, int height) {
        CallLog.note("saveImageToGallery", width, height);
        System.err.println("corvane: picture of " + width + "x" + height + " for the gallery");
    }

    public static void nativePostPhoto(
            byte[] rgba, int quality, int width, int height, int facebook, int twitter) {
        CallLog.note("nativePostPhoto", width, height, facebook, twitter);
        System.err.println("corvane: photo of " + width + "x" + height + " to share");
    }

    /** The back key reaches the game once the map has unlocked it; before that it is ignored. */
    static void onBackPressed() {
        if (Device.isBackUnlocked()) {
            FrameQueue.post(VarnixActivityExtension::nativeOnBackClick);
        }
    }

    static void onActivityPaused() {}

    static void onActivityResumed() {}

    private static native void nativeOnBackClick();
    private static native void nativeEndIntroVideo();
}
