package com.vantorllc.skads;

/**
 * Stands in for the ad networks on a plain JVM (the desktop game and the tests). There are no
 * ads to show: a rewarded video counts as watched, and after a delay the reward is reported
 * from a thread of its own, the way the networks report it on a phone. Banners have no height;
 * everything else is accepted and ignored.
 */
public class DesktopAdsBackend implements AdsBackend {
    public static final long DEFAULT_DELAY_MS = 3000;
    public static final int DEFAULT_REWARD = 25;

    private final long delayMs;
    private final int reward;
    private Thread playing;

    public DesktopAdsBackend() {
        this(DEFAULT_DELAY_MS, DEFAULT_REWARD);
    }

    public DesktopAdsBackend(long delayMs, int reward) {
        this.delayMs = Math.max(0, delayMs);
        this.reward = reward;
    }

    /**
     * Starts the simulated video. A request while one is still running is ignored, as a phone
     * shows one video at a time.
     */
    @Override
    public synchronized void showRewardedVideo(final int network) {
        if (playing != null && playing.isAlive()) {
            return;
        }
        playing = new Thread(() -> {
            try {
                Thread.sleep(delayMs);
            } catch (InterruptedException e) {
                return;
            }
            try {
                Ads.sharedOnVideoRewardReceived(network, reward);
            } catch (UnsatisfiedLinkError e) {
                System.err.println("Ads: reward not delivered, native library missing");
            }
        }, "rewarded-video");
        playing.setDaemon(true);
        playing.start();
    }

    /** Waits until the video started last has reported its reward. */
    public void awaitVideo() throws InterruptedException {
        Thread t;
        synchronized (this) {
            t = playing;
        }
        if (t != null) {
            t.join();
        }
    }

    @Override
    public float getBannerHeight(int network) {
        return 0f;
    }

    @Override
    public void initAdMob(String unitId1, String unitId2, boolean flag1, boolean flag2) {}

    @Override
    public void initChartboost(String appId, String appSignature) {}

    @Override
    public void initAppLovin(String sdkKey) {}

    @Override
    public void initAdColony(String appId, String zoneId) {}

    @Override
    public void initTapJoy(String key1, String key2) {}

    @Override
    public void initFlurry(String apiKey) {}

    @Override
    public void initGoogleAnalytics(String trackingId) {}

    @Override
    public void initUnityAds(String gameId) {}

    @Override
    public void showBanner(int network) {}

    @Override
    public void hideBanner(int network) {}

    @Override
    public void setMinDelayBetweenEvents(int delay) {}

    @Override
    public void addNetworkToEvent(int network, String event) {}

    @Override
    public void onEvent(String event, int flag) {}

    @Override
    public void logFlurry(String text) {}
}
