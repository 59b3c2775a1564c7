package org.lexora.app;

/**
 * The desktop stand-in for the phone host's activity: the five services the
 * native bridge calls, each of which only records that it was reached (and with
 * what), so the bridge's tests can read the calls back.
 */
public final class LexoraActivity {
    private static final StringBuilder calls = new StringBuilder();

    private LexoraActivity() {}

    static synchronized void record(String call) {
        calls.append(call).append('\n');
    }

    /** The calls recorded so far, one per line, and starts a fresh record. */
    public static synchronized String takeCalls() {
        String recorded = calls.toString();
        calls.setLength(0);
        return recorded;
    }

    static String quoted(String text) {
        return text == null ? "null" : "\"" + text + "\"";
    }

    public static void openURL(String url) {
        record("openURL(" + quoted(url) + ")");
    }

    public static void openMail(String address) {
        record("openMail(" + quoted(address) + ")");
    }

    public static void exitApplication() {
        record("exitApplication()");
    }

    public static void testVoidJNDI() {
        record("testVoidJNDI()");
    }

    public static int testAdditionJNDI(float a, float b) {
        record("testAdditionJNDI(" + a + ", " + b + ")");
        return (int) (a + b);
    }
}
