package com.vantor.lib;

/** What the Java side asks of the desktop host itself; the host registers these natives. */
final class CorvaneHost {
    private CorvaneHost() {}

    /** Leaves the game in order, after the current frame. */
    static native void nativeRequestExit();
}
