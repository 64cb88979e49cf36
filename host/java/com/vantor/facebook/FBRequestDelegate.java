package com.vantor.facebook;

/** The answer of a request, told to the native request delegate of that number. */
final class FBRequestDelegate {
    private FBRequestDelegate() {}

    static native void nativeFbRequestOnComplete(int request, int delegate, String json);
    static native void nativeFbRequestOnFail(int request, int delegate, String error);
}
