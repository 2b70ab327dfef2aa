package com.vantorllc.skhelper;

/**
 * The Java end of the native helper bridge. The native library calls the static methods below
 * by name and signature through JNI and hears back through the native dialog callback, so
 * names, parameter types and their order must stay exactly as they are.
 *
 * The work is done by the {@link HelperBackend} that the app installs with
 * {@link #setBackend} before the game starts. Until it does, a dialog, an address or an e-mail
 * is refused with one line on standard error (a dialog is then never answered), and both
 * questions answer false.
 */
public final class Helper {
    static {
        // On Android the game's activity has normally loaded the library already, which makes
        // this a no-op; a desktop JVM finds it through -Djava.library.path.
        try {
            System.loadLibrary("gravelhavoc");
        } catch (UnsatisfiedLinkError | SecurityException e) {
            System.err.println("Helper: native library gravelhavoc not loaded: " + e.getMessage());
        }
    }

    private static final HelperBackend NONE = new NoHelper();
    private static volatile HelperBackend backend = NONE;

    private Helper() {}

    /** Installs the app's facilities; null takes them away again. */
    public static void setBackend(HelperBackend newBackend) {
        backend = newBackend != null ? newBackend : NONE;
    }

    /** The installed backend; null when none is. */
    public static HelperBackend getBackend() {
        HelperBackend b = backend;
        return b != NONE ? b : null;
    }

    /** What runs while no backend is installed. */
    private static final class NoHelper implements HelperBackend {
        private static void refuse(String what) {
            System.err.println("Helper: no helper backend installed; " + what);
        }

        @Override
        public void showDialogBox(String title, String message, String button1, String button2,
                String button3) {
            refuse("dialog \"" + title + "\" not shown");
        }

        @Override
        public void openUrl(String url) {
            refuse("address not opened");
        }

        @Override
        public void presentEmailComposer(
                String text1, String[] recipients, String text2, String text3) {
            refuse("no e-mail composer");
        }
    }

    public static void sharedShowDialogBox(String title, String message, String button1,
            String button2, String button3) {
        backend.showDialogBox(title, message, button1, button2, button3);
    }

    public static void sharedOpenUrl(String url) {
        backend.openUrl(url);
    }

    public static boolean sharedCanSendEmail() {
        return backend.canSendEmail();
    }

    public static void sharedPresentEmailComposer(
            String text1, String[] recipients, String text2, String text3) {
        backend.presentEmailComposer(text1, recipients, text2, text3);
    }

    public static boolean sharedIsDeviceTablet() {
        return backend.isDeviceTablet();
    }

    // Implemented in the native library; safe to call from any thread: the native side runs the
    // dialog's callback on the game's main thread.
    public static native void sharedOnDialogBoxCallback(int button);
}
