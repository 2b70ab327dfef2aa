package com.vantorllc.testing;

import com.vantorllc.skads.Ads;
import com.vantorllc.skads.AdsBackend;
import com.vantorllc.skhelper.Helper;
import com.vantorllc.skhelper.HelperBackend;
import java.util.ArrayList;
import java.util.List;

/**
 * Stands behind the real Ads and Helper classes in the JNI tests and writes down every call
 * as it arrived on the Java side, e.g. sharedOnEvent("level",1). Texts are quoted, with
 * anything outside printable ASCII as \\uXXXX, so that an empty string, a null and a
 * mangled character all look different.
 */
public final class CallRecorder implements AdsBackend, HelperBackend {
    private static final CallRecorder INSTANCE = new CallRecorder();
    private static final List<String> calls = new ArrayList<>();
    private static volatile String throwNext;

    private CallRecorder() {}

    public static void install() {
        Ads.setBackend(INSTANCE);
        Helper.setBackend(INSTANCE);
        take();
    }

    /** Everything recorded since the last take, one call a line. */
    public static String take() {
        synchronized (calls) {
            String all = String.join("\n", calls);
            calls.clear();
            return all;
        }
    }

    /** The next call throws an IllegalStateException whose message is the given text. */
    public static void throwOnNextCall(String message) {
        throwNext = message;
    }

    public static void rewardFromOwnThread(int network, int amount) throws InterruptedException {
        Thread t = new Thread(() -> Ads.sharedOnVideoRewardReceived(network, amount), "reward");
        t.start();
        t.join();
    }

    public static void interstitialFromOwnThread() throws InterruptedException {
        Thread t = new Thread(() -> {
            Ads.sharedOnWillPresentInterstitial();
            Ads.sharedOnDidDismissInterstitial();
        }, "interstitial");
        t.start();
        t.join();
    }

    public static void dialogAnswerFromOwnThread(int button) throws InterruptedException {
        Thread t = new Thread(() -> Helper.sharedOnDialogBoxCallback(button), "dialog");
        t.start();
        t.join();
    }

    /** An ad network whose videos end at once, so that tests need not wait. */
    public static void installSimulatedAds(int reward) {
        Ads.setBackend(new SimulatedAdNetwork(0, reward));
    }

    public static void awaitSimulatedVideo() throws InterruptedException {
        ((SimulatedAdNetwork) Ads.getBackend()).awaitVideo();
    }

    /** The installed backends by class name, "none" for one not installed: "ads=none helper=X". */
    public static String backendNames() {
        Object ads = Ads.getBackend();
        Object helper = Helper.getBackend();
        return "ads=" + (ads == null ? "none" : ads.getClass().getSimpleName()) + " helper="
                + (helper == null ? "none" : helper.getClass().getSimpleName());
    }

    /**
     * How many threads are playing a video: a stand-in that pays without a backend would
     * run one (the old desktop fallback named it "rewarded-video").
     */
    public static String liveVideoThreads() {
        int n = 0;
        for (Thread t : Thread.getAllStackTraces().keySet()) {
            if (t.isAlive() && t.getName().equals("rewarded-video")) {
                n++;
            }
        }
        return Integer.toString(n);
    }

    private static java.io.ByteArrayOutputStream errors;
    private static java.io.PrintStream realErr;

    /** From now on standard error is kept for takeErrors instead of printed. */
    public static void captureErrors() {
        if (errors == null) {
            realErr = System.err;
            errors = new java.io.ByteArrayOutputStream();
            System.setErr(new java.io.PrintStream(errors, true));
        }
    }

    /** What was written to standard error since the last call; stops the capture. */
    public static String takeErrors() {
        if (errors == null) {
            return "";
        }
        System.err.flush();
        String text = errors.toString();
        System.setErr(realErr);
        errors = null;
        return text;
    }

    private static String q(String s) {
        if (s == null) {
            return "null";
        }
        StringBuilder b = new StringBuilder("\"");
        for (int i = 0; i < s.length(); i++) {
            char c = s.charAt(i);
            if (c >= 0x20 && c < 0x7f && c != '"' && c != '\\') {
                b.append(c);
            } else {
                b.append(String.format("\\u%04x", (int) c));
            }
        }
        return b.append('"').toString();
    }

    private static void record(String call) {
        String message = throwNext;
        if (message != null) {
            throwNext = null;
            throw new IllegalStateException(message);
        }
        synchronized (calls) {
            calls.add(call);
        }
    }

    @Override
    public void initAdMob(String unitId1, String unitId2, boolean flag1, boolean flag2) {
        record("sharedInitAdMob(" + q(unitId1) + "," + q(unitId2) + "," + flag1 + "," + flag2 + ")");
    }

    @Override
    public void initChartboost(String appId, String appSignature) {
        record("sharedInitChartboost(" + q(appId) + "," + q(appSignature) + ")");
    }

    @Override
    public void initAppLovin(String sdkKey) {
        record("sharedInitAppLovin(" + q(sdkKey) + ")");
    }

    @Override
    public void initAdColony(String appId, String zoneId) {
        record("sharedInitAdColony(" + q(appId) + "," + q(zoneId) + ")");
    }

    @Override
    public void initTapJoy(String key1, String key2) {
        record("sharedInitTapJoy(" + q(key1) + "," + q(key2) + ")");
    }

    @Override
    public void initFlurry(String apiKey) {
        record("sharedInitFlurry(" + q(apiKey) + ")");
    }

    @Override
    public void initGoogleAnalytics(String trackingId) {
        record("sharedInitGoogleAnalytics(" + q(trackingId) + ")");
    }

    @Override
    public void initUnityAds(String gameId) {
        record("sharedInitUnityAds(" + q(gameId) + ")");
    }

    @Override
    public void showRewardedVideo(int network) {
        record("sharedShowRewardedVideo(" + network + ")");
    }

    @Override
    public void showBanner(int network) {
        record("sharedShowBanner(" + network + ")");
    }

    @Override
    public void hideBanner(int network) {
        record("sharedHideBanner(" + network + ")");
    }

    @Override
    public float getBannerHeight(int network) {
        record("sharedGetBannerHeight(" + network + ")");
        return 42.5f;
    }

    @Override
    public void setMinDelayBetweenEvents(int delay) {
        record("sharedSetMinDelayBetweenEvents(" + delay + ")");
    }

    @Override
    public void addNetworkToEvent(int network, String event) {
        record("sharedAddNetworkToEvent(" + network + "," + q(event) + ")");
    }

    @Override
    public void onEvent(String event, int flag) {
        record("sharedOnEvent(" + q(event) + "," + flag + ")");
    }

    @Override
    public void logFlurry(String text) {
        record("sharedLogFlurry(" + q(text) + ")");
    }

    @Override
    public void showDialogBox(String title, String message, String button1, String button2,
            String button3) {
        record("sharedShowDialogBox(" + q(title) + "," + q(message) + "," + q(button1) + ","
                + q(button2) + "," + q(button3) + ")");
    }

    @Override
    public void openUrl(String url) {
        record("sharedOpenUrl(" + q(url) + ")");
    }

    @Override
    public boolean canSendEmail() {
        record("sharedCanSendEmail()");
        return true;
    }

    @Override
    public void presentEmailComposer(
            String text1, String[] recipients, String text2, String text3) {
        StringBuilder list = new StringBuilder("[");
        if (recipients == null) {
            list = new StringBuilder("null");
        } else {
            for (int i = 0; i < recipients.length; i++) {
                list.append(i > 0 ? "," : "").append(q(recipients[i]));
            }
            list.append("]");
        }
        record("sharedPresentEmailComposer(" + q(text1) + "," + list + "," + q(text2) + ","
                + q(text3) + ")");
    }

    @Override
    public boolean isDeviceTablet() {
        record("sharedIsDeviceTablet()");
        return true;
    }
}
