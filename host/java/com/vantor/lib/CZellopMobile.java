package com.vantor.lib;

/**
 * The maker's support centre. The desktop has none: the calls are noted, and showing the centre
 * shows nothing. In --sandbox the centre greets a new player once with a grant of 5 crystals,
 * as the service's welcome message would.
 */
public final class CZellopMobile {
    private static boolean greeted;

    private CZellopMobile() {}

    public static void nativeInit(String applicationKey, String secretKey, String version,
            String endpoint, String packageId, String level, String supportId) {
        CallLog.note("nativeInit", version, level, supportId);
    }

    public static void nativeStart() {
        CallLog.note("nativeStart");
    }

    public static void nativePause() {
        CallLog.note("nativePause");
    }

    public static void nativeResume() {
        CallLog.note("nativeResume");
    }

    public static void nativeShowVTCenter() {
        CallLog.note("nativeShowVTCenter");
        if (Sandbox.on() && !greeted) {
            greeted = true;
            Sandbox.later(() -> onReceiveMessage("crystal", 5));
        }
    }

    public static void nativeSetLevel(int level) {
        CallLog.note("nativeSetLevel", level);
    }

    public static void nativeSetSupportId(String supportId) {
        CallLog.note("nativeSetSupportId", supportId);
    }

    public static void nativeSetPushData(String data) {
        CallLog.note("nativeSetPushData", data);
    }

    private static native int nativeGetGameId();
    private static native String nativeGetUserName();
    private static native void onDidShow();
    private static native void onDidHide();
    private static native void onReceiveMessage(String text, int amount);
}
