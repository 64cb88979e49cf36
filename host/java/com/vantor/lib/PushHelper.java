package com.vantor.lib;

import java.util.ArrayList;
import java.util.List;

/**
 * Local notifications. The desktop has no notification service to hand them to: it keeps the
 * scheduled ones (in --sandbox, where a test can read them) and forgets them all when the game
 * cancels them.
 */
public final class PushHelper {
    private static final List<String> scheduled = new ArrayList<>();

    private PushHelper() {}

    public static synchronized void nativeRegistrationPush(
            String title, String message, long secondsFromNow) {
        CallLog.note("nativeRegistrationPush", title, message, secondsFromNow);
        if (Sandbox.on()) {
            scheduled.add(secondsFromNow + "\t" + message);
        }
    }

    public static synchronized void nativeUnregistrationAllPush() {
        CallLog.note("nativeUnregistrationAllPush");
        scheduled.clear();
    }

    /** The notifications scheduled now, as "seconds<TAB>message". */
    public static synchronized String[] scheduled() {
        return scheduled.toArray(new String[0]);
    }
}
