package com.vantor.lib;

/**
 * Text measuring for the game, which asks how large a text would be drawn before it lays out
 * around it. The engine's own labels measure it, so the answer matches what is drawn.
 */
public final class CorvaneBitmap {
    private CorvaneBitmap() {}

    /** The drawn size of the text as "{width, height}" in points. */
    public static String calculateStringSize(String text, String fontName, int fontSize) {
        float[] size = nativeMeasureText(text, fontName, fontSize);
        if (size == null) {
            return "{0, 0}";
        }
        return "{" + size[0] + ", " + size[1] + "}";
    }

    private static native float[] nativeMeasureText(String text, String fontName, int fontSize);
}
