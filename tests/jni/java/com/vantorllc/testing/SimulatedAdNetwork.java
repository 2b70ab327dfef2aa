package com.vantorllc.testing;

import com.vantorllc.skads.Ads;
import com.vantorllc.skads.AdsBackend;

/**
 * An ad network for the tests: a rewarded video "plays" for a delay and then reports its
 * reward from a thread of its own, the way the networks report it on a phone. Everything else
 * is the interface's: ignored, and banners have no height.
 */
public class SimulatedAdNetwork implements AdsBackend {
    public static final long DEFAULT_DELAY_MS = 3000;
    public static final int DEFAULT_REWARD = 25;

    private final long delayMs;
    private final int reward;
    private Thread playing;

    public SimulatedAdNetwork() {
        this(DEFAULT_DELAY_MS, DEFAULT_REWARD);
    }

    public SimulatedAdNetwork(long delayMs, int reward) {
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
        }, "simulated-video");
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
}
