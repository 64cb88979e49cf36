package com.vantor.lib;

import java.util.ArrayList;
import java.util.List;

/**
 * The platform's analytics. The desktop sends nothing anywhere: it keeps each call it is sent, one
 * line a call ("method|argument|..."), so that a test can read what the game reported.
 */
public final class StatisticsManager {
    private static final List<String> RECORDED = new ArrayList<>();

    private StatisticsManager() {}

    public static void nativeApplicationDidFinishLaunching() {
        record("nativeApplicationDidFinishLaunching");
    }

    public static void nativeApplicationWillEnterForeground() {
        record("nativeApplicationWillEnterForeground");
    }

    public static void nativeApplicationDidEnterBackground() {
        record("nativeApplicationDidEnterBackground");
    }

    public static void nativeLogEvent(String name, String json) {
        record("nativeLogEvent", name, json);
    }

    public static void nativeLogScreen(String name) {
        record("nativeLogScreen", name);
    }

    public static void nativeLogTutorialComplateEvent() {
        record("nativeLogTutorialComplateEvent");
    }

    public static void nativeLogTutorialStepEvent(int step, int time, int start, int end) {
        record("nativeLogTutorialStepEvent", step, time, start, end);
    }

    public static void nativeLevelUp(String name, String json, int level) {
        record("nativeLevelUp", name, json, level);
    }

    public static void nativeLogPaymentEvent(String json) {
        record("nativeLogPaymentEvent", json);
    }

    /** Every call so far, oldest first, one a line. */
    public static synchronized String recorded() {
        return String.join("\n", RECORDED);
    }

    private static synchronized void record(String method, Object... arguments) {
        StringBuilder line = new StringBuilder(method);
        for (Object argument : arguments) {
            line.append('|').append(argument);
        }
        RECORDED.add(line.toString());
    }
}
