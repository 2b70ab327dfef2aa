package com.vantorllc.skhelper;

import java.io.File;
import java.io.IOException;

/**
 * Stands in for the phone's native facilities in the desktop game, which installs it when it
 * starts its Java VM (the Android app installs its own backend instead). There is no dialog
 * toolkit here: a dialog is written to standard error and answered with its first button from
 * a thread of its own, as a tap would be. Addresses go to the desktop's opener (xdg-open) when
 * one is installed; there is no e-mail composer and the machine is not a tablet.
 */
public class DesktopHelperBackend implements HelperBackend {
    @Override
    public void showDialogBox(String title, String message, String button1, String button2,
            String button3) {
        System.err.println("Helper dialog: " + title + ": " + message + " [" + button1 + "]");
        Thread answer = new Thread(() -> {
            try {
                Helper.sharedOnDialogBoxCallback(0);
            } catch (UnsatisfiedLinkError e) {
                System.err.println("Helper: dialog answer lost, native library missing");
            }
        }, "dialog-answer");
        answer.setDaemon(true);
        answer.start();
    }

    @Override
    public void openUrl(String url) {
        File opener = findOnPath("xdg-open");
        if (opener == null || url == null || url.isEmpty()) {
            System.err.println("Helper: no program to open web addresses");
            return;
        }
        try {
            // The address is one argument of its own; no shell sees it.
            new ProcessBuilder(opener.getPath(), url).inheritIO().start();
        } catch (IOException e) {
            System.err.println("Helper: could not start " + opener + ": " + e.getMessage());
        }
    }

    @Override
    public void presentEmailComposer(
            String text1, String[] recipients, String text2, String text3) {
        System.err.println("Helper: no e-mail composer on this machine");
    }

    static File findOnPath(String program) {
        String path = System.getenv("PATH");
        if (path == null) {
            return null;
        }
        for (String dir : path.split(File.pathSeparator)) {
            if (dir.isEmpty()) {
                continue;
            }
            File candidate = new File(dir, program);
            if (candidate.isFile() && candidate.canExecute()) {
                return candidate;
            }
        }
        return null;
    }
}
