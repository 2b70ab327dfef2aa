/* Linked into every program of a sanitizer build (GH_SANITIZE), so a test behaves the same
 * whether ctest, the Makefile or a person starts it. Settings in the environment still win. */

/* Leaks are errors; the Java VM installs its own signal handlers. */
const char* __asan_default_options(void) { return "detect_leaks=1:allow_user_segv_handler=1"; }

const char* __ubsan_default_options(void) { return "print_stacktrace=1:halt_on_error=1"; }

/* Third-party libraries only; never list our own code here. The JVM does not free its own
 * bookkeeping when it is destroyed; D-Bus (SDL uses it for the screen saver) keeps a connection
 * buffer for the life of the process. */
const char* __lsan_default_suppressions(void) {
    return "leak:libjvm.so\n"
           "leak:libjava.so\n"
           "leak:libdbus-1.so\n";
}

/* Graphics drivers (Mesa, EGL) are unloaded at exit while memory their globals point to is
 * still allocated. Once a library is gone, LeakSanitizer reports that memory as leaked from an
 * unknown module, which no suppression can name. Keeping libraries loaded leaves those blocks
 * reachable, while leaks in our own code are still reported. */
int dlclose(void* handle) {
    (void)handle;
    return 0;
}
