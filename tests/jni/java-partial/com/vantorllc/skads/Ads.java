package com.vantorllc.skads;

/**
 * An app whose Java side is older than the native library: only two of the bridge's methods
 * exist, one of them with another signature. Used to show that the missing ones are skipped
 * quietly and leave nothing pending.
 */
public final class Ads {
    private static String last = "";

    private Ads() {}

    public static void sharedLogFlurry(String text) {
        last = "sharedLogFlurry(" + text + ")";
    }

    // Not the bridge's (I)V.
    public static void sharedShowBanner(String network) {
        last = "sharedShowBanner(" + network + ")";
    }

    public static String last() {
        return last;
    }
}
