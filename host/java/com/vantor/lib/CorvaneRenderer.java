package com.vantor.lib;

/**
 * The game's view, as a phone's GL view would drive it: it loads the library, hands it the
 * surface's size, renders a frame whenever the host asks, and passes touches, the back key and
 * the application's pause and resume. Every method runs on the frame thread, which owns the GL
 * context.
 */
public final class CorvaneRenderer {
    /** The back key's code, as a phone reports it. */
    public static final int KEYCODE_BACK = 4;

    private static boolean paused;

    static {
        String library = System.getProperty("corvane.library");
        if (library == null || library.isEmpty()) {
            throw new IllegalStateException("corvane.library is not set");
        }
        System.load(library);
    }

    private CorvaneRenderer() {}

    /** The surface exists: the first call launches the game, later ones change nothing. */
    public static void onSurfaceCreated(int width, int height) {
        nativeSetLanguage(System.getProperty("corvane.lang", "en"));
        nativeSetPaths(
                System.getProperty("corvane.resources", ""),
                System.getProperty("corvane.dataDir", ""));
        nativeInit(width, height);
    }

    /** The window's drawable size changed; the frame keeps its size and is scaled. */
    public static void onSurfaceChanged(int width, int height) {
        nativeOnSurfaceChanged(width, height);
    }

    /** One frame: the callbacks that are due, then the game's frame unless it is paused. */
    public static void onDrawFrame() {
        FrameQueue.drain();
        if (!paused) {
            nativeRender();
        }
    }

    public static void onTouchesBegin(int id, float x, float y) {
        nativeTouchesBegin(id, x, y);
    }

    public static void onTouchesMove(int[] ids, float[] xs, float[] ys) {
        nativeTouchesMove(ids, xs, ys);
    }

    public static void onTouchesEnd(int id, float x, float y) {
        nativeTouchesEnd(id, x, y);
    }

    public static void onTouchesCancel(int[] ids, float[] xs, float[] ys) {
        nativeTouchesCancel(ids, xs, ys);
    }

    /** A key went down; true when the game took it. The back key also reaches the activity. */
    public static boolean onKeyDown(int keyCode) {
        boolean taken = nativeKeyDown(keyCode);
        if (keyCode == KEYCODE_BACK) {
            VarnixActivityExtension.onBackPressed();
        }
        return taken;
    }

    /** The application went to the background. */
    public static void onPause() {
        if (paused) {
            return;
        }
        paused = true;
        VarnixActivityExtension.onActivityPaused();
        nativeOnPause();
    }

    /** The application came back to the foreground. */
    public static void onResume() {
        if (!paused) {
            return;
        }
        paused = false;
        VarnixActivityExtension.onActivityResumed();
        nativeOnResume();
    }

    /** The host is closing: the game shuts down in order, after it went to the background. */
    public static void onDestroy() {
        onPause();
        FrameQueue.drain();
        nativeOnDestroy();
    }

    private static native void nativeSetLanguage(String code);
    private static native void nativeSetPaths(String resources, String writable);
    private static native void nativeInit(int width, int height);
    private static native void nativeOnSurfaceChanged(int width, int height);
    private static native void nativeRender();
    private static native void nativeTouchesBegin(int id, float x, float y);
    private static native void nativeTouchesEnd(int id, float x, float y);
    private static native void nativeTouchesMove(int[] ids, float[] xs, float[] ys);
    private static native void nativeTouchesCancel(int[] ids, float[] xs, float[] ys);
    private static native boolean nativeKeyDown(int keyCode);
    private static native void nativeOnPause();
    private static native void nativeOnResume();
    private static native void nativeOnDestroy();
}
