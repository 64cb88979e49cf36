package com.vantor.facebook;

/** How a dialog ended, told to the native dialog delegate of that number. */
final class FBDialogDelegate {
    private FBDialogDelegate() {}

    static native void nativeFbDidComplete(String[] keysAndValues, int dialog);
    static native void nativeFbDialogOnCancel(int dialog);
    static native void nativeFbDialogOnFail(int dialog, String error);
}
