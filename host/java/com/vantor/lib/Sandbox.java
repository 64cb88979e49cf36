package com.vantor.lib;

/**
 * The desktop has no store, social networks, game services, push service or support centre. Run
 * with --sandbox (as the tests are), the Java side plays them: each answers like the service
 * would, some frames later on the frame thread. Without it each service answers that it is
 * unavailable.
 */
public final class Sandbox {
    /** Frames between a call and its simulated answer: about half a second. */
    static final int ANSWER_DELAY_FRAMES = 30;

    private Sandbox() {}

    public static boolean on() {
        return Boolean.getBoolean("corvane.sandbox");
    }

    /** Runs the answer on the frame thread, the given number of frames from now. */
    public static void later(int frames, Runnable answer) {
        if (frames <= 1) {
            FrameQueue.post(answer);
        } else {
            FrameQueue.post(() -> later(frames - 1, answer));
        }
    }

    public static void later(Runnable answer) {
        later(ANSWER_DELAY_FRAMES, answer);
    }
}
