package com.vantor.facebook;

/** How a login went, told to the native session delegate of that number. */
final class FBLoginDelegate {
    private FBLoginDelegate() {}

    static native void nativeFbDidLogin(int session);
    static native void nativeFbDidNotLogin(int session, int cancelled);
    static native void nativeFbDidLogout(int session);
    static native void nativeFbSessionInvalidated(int session);
}
