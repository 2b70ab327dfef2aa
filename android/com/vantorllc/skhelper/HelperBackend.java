package com.vantorllc.skhelper;

/**
 * What actually shows dialogs, opens addresses and composes e-mail. {@link Helper} forwards
 * every call from the native library here with the arguments unchanged. An Android app
 * installs one built on its activity ({@link Helper#setBackend}); the desktop host installs
 * its own stand-in.
 */
public interface HelperBackend {
    /**
     * Shows a dialog with up to three buttons; an empty label means no such button. The
     * pressed button goes back through {@link Helper#sharedOnDialogBoxCallback}: 0 for the
     * first button, 1 and 2 for the others.
     */
    void showDialogBox(String title, String message, String button1, String button2,
            String button3);

    void openUrl(String url);

    /** Unless a backend says otherwise there is no e-mail composer. */
    default boolean canSendEmail() {
        return false;
    }

    void presentEmailComposer(String text1, String[] recipients, String text2, String text3);

    default boolean isDeviceTablet() {
        return false;
    }
}
