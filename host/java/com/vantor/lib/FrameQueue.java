package com.vantor.lib;

import java.util.ArrayDeque;
import java.util.HashSet;
import java.util.Set;

/**
 * Work for the frame thread. Everything the Java side tells the game goes through here, so that
 * an answer always arrives on the frame thread, on a later frame than the call that caused it,
 * and also while the game's director is paused. The host drains the queue once per frame.
 */
public final class FrameQueue {
    private static final ArrayDeque<Runnable> pending = new ArrayDeque<>();
    private static final Set<String> reportedMissing = new HashSet<>();

    private FrameQueue() {}

    /** Runs the task on the frame thread at the start of the next frame. Any thread may post. */
    public static void post(Runnable task) {
        synchronized (pending) {
            pending.add(task);
        }
    }

    /**
     * Runs the task on the frame thread after the given number of frames (at least one), so that
     * a stand-in service answers late, as a real one would, yet on the game's own clock.
     */
    public static void postAfterFrames(int frames, Runnable task) {
        if (frames <= 1) {
            post(task);
        } else {
            post(() -> postAfterFrames(frames - 1, task));
        }
    }

    /**
     * Runs what was posted before this frame began. Tasks posted while draining wait for the next
     * frame. A callback whose native side the library lacks is reported once and skipped.
     */
    static void drain() {
        Runnable[] tasks;
        synchronized (pending) {
            tasks = pending.toArray(new Runnable[0]);
            pending.clear();
        }
        for (Runnable task : tasks) {
            try {
                task.run();
            } catch (UnsatisfiedLinkError missing) {
                String name = missing.getMessage();
                if (reportedMissing.add(name)) {
                    System.err.println("corvane: the library lacks the callback " + name);
                }
            }
        }
    }

    /** Tasks waiting for the next frame. */
    static int size() {
        synchronized (pending) {
            return pending.size();
        }
    }
}
