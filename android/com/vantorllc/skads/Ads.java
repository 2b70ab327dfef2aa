package com.vantorllc.skads;

/**
 * The Java end of the native ads bridge. The native library calls the static methods below
 * by name and signature through JNI and hears back through the three native callbacks, so
 * names, parameter types and their order must stay exactly as they are.
 *
 * The work is done by the {@link AdsBackend} that the app installs with {@link #setBackend}
 * before the game starts. Until it does there are no ads: a rewarded video is refused with one
 * line on standard error (logcat on a phone) and pays nothing, banners have no height, and
 * every other call does nothing.
 */
public final class Ads {
    static {
        // On Android the game's activity has normally loaded the library already, which makes
        // this a no-op; a desktop JVM finds it through -Djava.library.path.
        try {
            System.loadLibrary("gravelhavoc");
        } catch (UnsatisfiedLinkError | SecurityException e) {
            System.err.println("Ads: native library gravelhavoc not loaded: " + e.getMessage());
        }
    }

    private static final AdsBackend NO_ADS = new NoAds();
    private static volatile AdsBackend backend = NO_ADS;

    private Ads() {}

    /** Installs the ad networks; null takes them away again. */
    public static void setBackend(AdsBackend newBackend) {
        backend = newBackend != null ? newBackend : NO_ADS;
    }

    /** The installed backend; null when none is. */
    public static AdsBackend getBackend() {
        AdsBackend b = backend;
        return b != NO_ADS ? b : null;
    }

    /** What runs while no backend is installed. */
    private static final class NoAds implements AdsBackend {
        @Override
        public void showRewardedVideo(int network) {
            // Paying here would report a video nobody watched as watched.
            System.err.println("Ads: no ads backend installed; rewarded video on network "
                    + network + " not shown, no coins paid");
        }
    }

    public static void sharedInitAdMob(
            String unitId1, String unitId2, boolean flag1, boolean flag2) {
        backend.initAdMob(unitId1, unitId2, flag1, flag2);
    }

    public static void sharedInitChartboost(String appId, String appSignature) {
        backend.initChartboost(appId, appSignature);
    }

    public static void sharedInitAppLovin(String sdkKey) {
        backend.initAppLovin(sdkKey);
    }

    public static void sharedInitAdColony(String appId, String zoneId) {
        backend.initAdColony(appId, zoneId);
    }

    public static void sharedInitTapJoy(String key1, String key2) {
        backend.initTapJoy(key1, key2);
    }

    public static void sharedInitFlurry(String apiKey) {
        backend.initFlurry(apiKey);
    }

    public static void sharedInitGoogleAnalytics(String trackingId) {
        backend.initGoogleAnalytics(trackingId);
    }

    public static void sharedInitUnityAds(String gameId) {
        backend.initUnityAds(gameId);
    }

    /** Whether an app installed ad networks; without them no rewarded video can come. */
    public static boolean sharedHasBackend() {
        return backend != NO_ADS;
    }

    public static void sharedShowRewardedVideo(int network) {
        backend.showRewardedVideo(network);
    }

    public static void sharedShowBanner(int network) {
        backend.showBanner(network);
    }

    public static void sharedHideBanner(int network) {
        backend.hideBanner(network);
    }

    public static float sharedGetBannerHeight(int network) {
        return backend.getBannerHeight(network);
    }

    public static void sharedSetMinDelayBetweenEvents(int delay) {
        backend.setMinDelayBetweenEvents(delay);
    }

    public static void sharedAddNetworkToEvent(int network, String event) {
        backend.addNetworkToEvent(network, event);
    }

    /** The native side sends the flag as an int: 1 for true, 0 for false. */
    public static void sharedOnEvent(String event, int flag) {
        backend.onEvent(event, flag);
    }

    public static void sharedLogFlurry(String text) {
        backend.logFlurry(text);
    }

    // Implemented in the native library. Safe to call from any thread: the native side hands
    // the notification to the game's main thread.
    public static native void sharedOnWillPresentInterstitial();

    public static native void sharedOnDidDismissInterstitial();

    public static native void sharedOnVideoRewardReceived(int network, int amount);
}
