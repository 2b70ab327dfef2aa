package com.vantorllc.skads;

/**
 * What actually shows ads. {@link Ads} forwards every call from the native library here, one
 * method per static entry point, with the arguments unchanged. An Android app installs a
 * backend that wraps the ad network libraries; a plain JVM runs {@link DesktopAdsBackend}.
 *
 * Methods may be called on any thread the native side calls from (normally the game's main
 * thread) and must not block it.
 */
public interface AdsBackend {
    void initAdMob(String unitId1, String unitId2, boolean flag1, boolean flag2);

    void initChartboost(String appId, String appSignature);

    void initAppLovin(String sdkKey);

    void initAdColony(String appId, String zoneId);

    void initTapJoy(String key1, String key2);

    void initFlurry(String apiKey);

    void initGoogleAnalytics(String trackingId);

    void initUnityAds(String gameId);

    /** Reports the reward later through {@link Ads#sharedOnVideoRewardReceived}. */
    void showRewardedVideo(int network);

    void showBanner(int network);

    void hideBanner(int network);

    /** Height in points of the banner of that network; 0 when none is shown. */
    float getBannerHeight(int network);

    void setMinDelayBetweenEvents(int delay);

    void addNetworkToEvent(int network, String event);

    /** flag as the native side sends it: 1 for true, 0 for false. */
    void onEvent(String event, int flag);

    void logFlurry(String text);
}
