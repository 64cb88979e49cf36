package com.vantor.lib;

import java.util.ArrayList;
import java.util.List;

/**
 * The calls the game made into the device's side, kept in order when the host runs with
 * corvane.recordCalls=true, so that a scripted player can check that the game asked for a link,
 * a video or a picture without a phone to show it. Each entry is the method's name followed by its
 * arguments, separated by tabs.
 */
public final class CallLog {
    private static final boolean enabled = Boolean.getBoolean("corvane.recordCalls");
    private static final List<String> calls = new ArrayList<>();

    private CallLog() {}

    /** Notes a call; nothing is kept unless recording was asked for. */
    public static void note(String method, Object... args) {
        if (!enabled) {
            return;
        }
        StringBuilder entry = new StringBuilder(method);
        for (Object arg : args) {
            entry.append('\t').append(arg);
        }
        synchronized (calls) {
            calls.add(entry.toString());
        }
    }

    /** The calls noted since the last take, oldest first. */
    public static String[] take() {
        synchronized (calls) {
            String[] taken = calls.toArray(new String[0]);
            calls.clear();
            return taken;
        }
    }
}
