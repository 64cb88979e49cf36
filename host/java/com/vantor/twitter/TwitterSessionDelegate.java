package com.vantor.twitter;

/** How a login went, told to the native session delegate of that number. */
final class TwitterSessionDelegate {
    private TwitterSessionDelegate() {}

    static native void nativeTwDidLogin(int session);
    static native void nativeTwDidNotLogin(int session, int cancelled);
    static native void nativeTwDidLogout(int session);
    static native void nativeTwSessionInvalidated(int session);
}
