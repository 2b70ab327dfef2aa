#pragma once

#include <string>
#include <vector>

// Runs the app's Java side (the classes under android/) in a Java VM inside this process, so
// that the game's Java bridges work on the desktop as they do on a phone: rewarded videos pay
// out through the same JNI callbacks. Main thread only; one VM per process, ever (a JVM cannot
// be created again after it was destroyed).
class JavaHost {
public:
    struct Options {
        // Folders or jars, joined with ':' for -Djava.class.path.
        std::vector<std::string> classPath;
        // Folder holding libgravelhavoc.so for System.loadLibrary.
        std::string libraryPath;
        // Further VM options ("-Xmx64m", "-Dkey=value").
        std::vector<std::string> extraOptions;
    };

    // The compiled Java side of this build ($GRAVEL_HAVOC_JAVA_CLASSES overrides) and the
    // folder of the loaded game library.
    static Options defaultOptions();

    // Starts the VM and hands it to the engine's JNI support. False, with one log line, when
    // this build has no JNI, the classes are missing or the VM does not start; the game then
    // runs with its Java bridges silent.
    static bool start(const Options& options);
    static bool start() { return start(defaultOptions()); }
    // Leaves the VM unstarted until the game first calls something that needs it (an ad, a
    // dialog, a web page): most runs never do, and an idle VM holds some 17 MB. It then starts
    // with the default options.
    static void startWhenNeeded();
    static bool isRunning();
    // Waits for the VM's non-daemon threads and shuts it down.
    static void stop();
};
