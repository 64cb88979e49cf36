package com.vantor.twitter;

/** Twitter requests report nothing back to the game. */
final class TwitterRequestDelegate {
    private TwitterRequestDelegate() {}

    static native void nativeTWRequestOnComplete();
    static native void nativeTWRequestOnFail();
}
