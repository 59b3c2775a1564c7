package org.lexora.app;

/**
 * A host that falls short: it has no testAdditionJNDI, and its openURL fails
 * with an exception. The bridge must turn both into a logged no-op and keep
 * working for the calls that follow.
 */
public final class PartialActivity {
    private PartialActivity() {}

    public static void openURL(String url) {
        throw new IllegalStateException("no browser for " + url);
    }

    public static void openMail(String address) {
        LexoraActivity.record("PartialActivity.openMail(" + LexoraActivity.quoted(address) + ")");
    }

    public static void exitApplication() {
        LexoraActivity.record("PartialActivity.exitApplication()");
    }

    public static void testVoidJNDI() {
        LexoraActivity.record("PartialActivity.testVoidJNDI()");
    }
}
