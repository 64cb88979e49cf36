package com.vantor.lib;

import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.nio.file.attribute.PosixFilePermissions;
import java.util.TimeZone;
import java.util.UUID;

/**
 * Facts about the device and the few things the game asks of it. The device id is made once and
 * kept in the data folder, so that the player is the same player on the next start.
 */
public final class Device {
    private static volatile boolean backUnlocked;
    private static String deviceId;

    private Device() {}

    /** The desktop counts as online unless it is told it is not (corvane.offline=true). */
    public static int getIsConnect() {
        return Boolean.getBoolean("corvane.offline") ? 0 : 1;
    }

    /** The desktop has no expansion file to download: everything ships with the game. */
    public static int getIsObbDownloaded() {
        return 1;
    }

    public static void startPushInit() {
        CallLog.note("startPushInit");
    }

    public static void unlockBackBtn() {
        CallLog.note("unlockBackBtn");
        backUnlocked = true;
    }

    static boolean isBackUnlocked() {
        return backUnlocked;
    }

    public static String getSysLocale() {
        return System.getProperty("corvane.lang", "en");
    }

    public static String getAppVersion() {
        return System.getProperty("corvane.version", "1.0.0");
    }

    public static synchronized String getUDID() {
        if (deviceId == null) {
            deviceId = loadOrMakeDeviceId();
        }
        return deviceId;
    }

    public static String getOpenUDID() {
        return getUDID();
    }

    public static String getAdvertisingId() {
        return "";
    }

    public static String getIDTelefonia() {
        return "";
    }

    public static String getTimeZone() {
        return TimeZone.getDefault().getID();
    }

    public static String getDeviceModel() {
        return "desktop";
    }

    public static String getOS() {
        return System.getProperty("os.name") + " " + System.getProperty("os.version");
    }

    public static String getMacAddress() {
        return "";
    }

    private static String loadOrMakeDeviceId() {
        String folder = System.getProperty("corvane.dataDir");
        if (folder == null || folder.isEmpty()) {
            return UUID.randomUUID().toString();
        }
        Path file = Paths.get(folder, "device-id");
        try {
            if (Files.exists(file)) {
                String stored = new String(Files.readAllBytes(file), StandardCharsets.UTF_8).trim();
                if (!stored.isEmpty()) {
                    return stored;
                }
            }
            String made = UUID.randomUUID().toString();
            Path temporary = Paths.get(folder, "device-id.tmp");
            Files.write(temporary, made.getBytes(StandardCharsets.UTF_8));
            Files.setPosixFilePermissions(temporary, PosixFilePermissions.fromString("rw-------"));
            Files.move(temporary, file, java.nio.file.StandardCopyOption.ATOMIC_MOVE);
            return made;
        } catch (IOException | UnsupportedOperationException failure) {
            System.err.println("corvane: cannot keep the device id: " + failure.getMessage());
            return UUID.randomUUID().toString();
        }
    }
}
