package com.vantor.facebook;

import com.vantor.lib.CallLog;
import com.vantor.lib.FrameQueue;
import com.vantor.lib.Sandbox;

/**
 * Facebook. The desktop cannot reach it: a login is answered as not done. In --sandbox the login
 * succeeds for a test user, the profile request answers that user, and posts are accepted; every
 * answer comes some frames later on the frame thread.
 */
public final class NativeFacebookHelper {
    static final String SANDBOX_USER = "{\"id\":\"100000001\",\"name\":\"Sandbox Player\"}";

    private static volatile boolean loggedIn;
    private static int session = -1;
    private static int nextRequest = 1;

    private NativeFacebookHelper() {}

    public static synchronized void nativeInitWithSessionDelegate(String applicationId, int delegate) {
        CallLog.note("facebook.init", delegate);
        session = delegate;
    }

    public static void nativeAuthorize(String[] permissions) {
        CallLog.note("facebook.authorize", permissions == null ? 0 : permissions.length);
        int delegate = session;
        if (!Sandbox.on()) {
            FrameQueue.post(() -> FBLoginDelegate.nativeFbDidNotLogin(delegate, 0));
            return;
        }
        Sandbox.later(() -> {
            loggedIn = true;
            FBLoginDelegate.nativeFbDidLogin(delegate);
        });
    }

    public static void nativeLogout() {
        CallLog.note("facebook.logout");
        if (!loggedIn) {
            return;
        }
        loggedIn = false;
        int delegate = session;
        FrameQueue.post(() -> FBLoginDelegate.nativeFbDidLogout(delegate));
    }

    public static int nativeIsSessionValid() {
        return loggedIn ? 1 : 0;
    }

    public static String nativeGetToken() {
        return loggedIn ? "sandbox-token" : "";
    }

    /** Only the player's own profile ("me") is known; other paths fail. */
    public static synchronized int nativeRequestWithGraphPath(String path, int delegate) {
        int request = nextRequest++;
        CallLog.note("facebook.request", path, delegate);
        if (loggedIn && "me".equals(path)) {
            Sandbox.later(() -> FBRequestDelegate.nativeFbRequestOnComplete(request, delegate, SANDBOX_USER));
        } else {
            FrameQueue.post(() -> FBRequestDelegate.nativeFbRequestOnFail(request, delegate, "not available"));
        }
        return request;
    }

    public static void nativePostOGObject(String path, String object, int flags) {
        CallLog.note("facebook.openGraph", path, object.replace('\n', ' '));
    }

    public static void nativeLogEvent(int type, String json) {
        CallLog.note("facebook.event", type, json);
    }

    public static synchronized void nativePostPhoto(byte[] rgba, int delegate, int width, int height) {
        int request = nextRequest++;
        CallLog.note("facebook.photo", delegate, width, height, rgba.length);
        if (loggedIn) {
            Sandbox.later(() -> FBRequestDelegate.nativeFbRequestOnComplete(request, delegate, "{\"id\":\"1\"}"));
        } else {
            FrameQueue.post(() -> FBRequestDelegate.nativeFbRequestOnFail(request, delegate, "not logged in"));
        }
    }
}
