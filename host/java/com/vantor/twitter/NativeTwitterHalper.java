package com.vantor.twitter;

import com.vantor.lib.CallLog;
import com.vantor.lib.FrameQueue;
import com.vantor.lib.Sandbox;

/**
 * Twitter. The desktop cannot reach it: a login is answered as not done. In --sandbox the login
 * succeeds and posts are accepted; the answers come some frames later on the frame thread.
 */
public final class NativeTwitterHalper {
    private static volatile boolean loggedIn;
    private static int session = -1;

    private NativeTwitterHalper() {}

    public static synchronized void nativeInitWithSessionDelegate(
            String consumerKey, String consumerSecret, int delegate) {
        CallLog.note("twitter.init", delegate);
        session = delegate;
    }

    public static void nativeAutorizate() {
        CallLog.note("twitter.authorize");
        int delegate = session;
        if (!Sandbox.on()) {
            FrameQueue.post(() -> TwitterSessionDelegate.nativeTwDidNotLogin(delegate, 0));
            return;
        }
        Sandbox.later(() -> {
            loggedIn = true;
            TwitterSessionDelegate.nativeTwDidLogin(delegate);
        });
    }

    public static void nativeLogout() {
        CallLog.note("twitter.logout");
        if (!loggedIn) {
            return;
        }
        loggedIn = false;
        int delegate = session;
        FrameQueue.post(() -> TwitterSessionDelegate.nativeTwDidLogout(delegate));
    }

    public static int nativeIsSessionValid() {
        return loggedIn ? 1 : 0;
    }

    public static void nativeDoMeRequest(int delegate) {
        CallLog.note("twitter.me", delegate);
    }

    public static void nativePostMessage(String text, int delegate) {
        CallLog.note("twitter.message", text, delegate);
    }

    public static void nativePostPhoto(byte[] rgba, int delegate, int width, int height) {
        CallLog.note("twitter.photo", delegate, width, height, rgba.length);
    }
}
