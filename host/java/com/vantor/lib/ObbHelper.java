package com.vantor.lib;

/**
 * The download of the application's expansion file. The desktop ships everything with the game
 * (Device.getIsObbDownloaded answers 1), so the game never asks; should it, the download is
 * reported as finished at once, so that loading can never wait for it.
 */
public final class ObbHelper {
    private static volatile boolean started;

    private ObbHelper() {}

    public static void nativeStartDownload() {
        CallLog.note("nativeStartDownload");
        started = true;
    }

    public static int nativeGetDownloadProgress() {
        return started ? 100 : 0;
    }

    /** 0 while downloading; 1 once the file is there. */
    public static int nativeGetState() {
        return started ? 1 : 0;
    }
}
