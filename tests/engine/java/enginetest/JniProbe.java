package enginetest;

import java.util.Arrays;

// The Java end of the JNI helper's tests: one static method for each kind of call.
public final class JniProbe {
    private static String last = "";

    public static int add(int a, int b) { return a + b; }
    public static boolean isEven(int value) { return value % 2 == 0; }
    public static long twice(long value) { return value * 2; }
    public static float half(float value) { return value / 2; }
    public static double scale(double value, double factor) { return value * factor; }
    public static String echo(String text) { return text + "|" + text.length(); }
    public static String nothing() { return null; }
    public static byte[] reverse(byte[] bytes) {
        byte[] out = new byte[bytes.length];
        for (int i = 0; i < bytes.length; ++i) out[i] = bytes[bytes.length - 1 - i];
        return out;
    }
    public static void remember(String text, boolean flag, long number) {
        last = text + "," + flag + "," + number;
    }
    public static String last() { return last; }
    public static String join(String[] parts) { return parts == null ? "null" : String.join("+", parts); }
    public static int fail(int value) { throw new IllegalStateException("refused " + value); }
    public static void failQuietly() { throw new UnsupportedOperationException("no"); }
    public static int threadCount() { return Thread.getAllStackTraces().size(); }

    // A round trip: native code calls this, which calls native code again.
    public static native int nativeSquare(int value);
    public static int squarePlusOne(int value) { return nativeSquare(value) + 1; }
}
