package com.vantor.lib;

/**
 * The sound helper the game calls for its ambiance loops and per-effect volumes. A phone plays
 * these through its own media players; here each call goes to the engine's audio, so that the
 * game's code runs the same on both.
 */
public final class CorvaneSound {
    private CorvaneSound() {}

    public static void preloadAmbianceMusic(String path) {
        nativePreloadAmbiance(path);
    }

    public static int playAmbianceMusic(String path, boolean loop, float volume) {
        CallLog.note("playAmbianceMusic", path, loop);
        return nativePlayAmbiance(path, loop, volume);
    }

    public static void stopAmbianceMusic(int id) {
        CallLog.note("stopAmbianceMusic");
        nativeStopAmbiance(id);
    }

    public static void pauseAmbianceMusic(int id) {
        CallLog.note("pauseAmbianceMusic");
        nativePauseAmbiance(id);
    }

    public static void resumeAmbianceMusic(int id) {
        CallLog.note("resumeAmbianceMusic");
        nativeResumeAmbiance(id);
    }

    public static void rewindAmbianceMusic(int id) {
        nativeRewindAmbiance(id);
    }

    public static boolean isAmbianceMusicPlaying(int id) {
        return nativeIsAmbiancePlaying(id);
    }

    public static float getAmbianceMusicVolume(int id) {
        return nativeGetAmbianceVolume(id);
    }

    public static void setAmbianceMusicVolume(int id, float volume) {
        nativeSetAmbianceVolume(id, volume);
    }

    public static void setEffectsVolume(int effectId, float volume) {
        nativeSetEffectVolume(effectId, volume);
    }

    private static native void nativePreloadAmbiance(String path);
    private static native int nativePlayAmbiance(String path, boolean loop, float volume);
    private static native void nativeStopAmbiance(int id);
    private static native void nativePauseAmbiance(int id);
    private static native void nativeResumeAmbiance(int id);
    private static native void nativeRewindAmbiance(int id);
    private static native boolean nativeIsAmbiancePlaying(int id);
    private static native float nativeGetAmbianceVolume(int id);
    private static native void nativeSetAmbianceVolume(int id, float volume);
    private static native void nativeSetEffectVolume(int effectId, float volume);
}
