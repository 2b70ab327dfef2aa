package com.vantorllc.skads;

/**
 * What actually shows ads. {@link Ads} forwards every call from the native library here, one
 * method per static entry point, with the arguments unchanged. An Android app installs one
 * that wraps the ad network libraries ({@link Ads#setBackend}); without one there are no ads.
 *
 * Methods may be called on any thread the native side calls from (normally the game's main
 * thread) and must not block it. Every method but the rewarded video does nothing unless a
 * backend overrides it (a banner then has no height).
 */
public interface AdsBackend {
    default void initAdMob(String unitId1, String unitId2, boolean flag1, boolean flag2) {}

    default void initChartboost(String appId, String appSignature) {}

    default void initAppLovin(String sdkKey) {}

    default void initAdColony(String appId, String zoneId) {}

    default void initTapJoy(String key1, String key2) {}

    default void initFlurry(String apiKey) {}

    default void initGoogleAnalytics(String trackingId) {}

    default void initUnityAds(String gameId) {}

    /** Reports the reward later through {@link Ads#sharedOnVideoRewardReceived}. */
    void showRewardedVideo(int network);

    default void showBanner(int network) {}

    default void hideBanner(int network) {}

    /** Height in points of the banner of that network; 0 when none is shown. */
    default float getBannerHeight(int network) {
        return 0f;
    }

    default void setMinDelayBetweenEvents(int delay) {}

    default void addNetworkToEvent(int network, String event) {}

    /** flag as the native side sends it: 1 for true, 0 for false. */
    default void onEvent(String event, int flag) {}

    default void logFlurry(String text) {}
}
