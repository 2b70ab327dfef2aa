/* Preloaded into sanitizer test runs only. Graphics drivers (Mesa, EGL) and the JVM are
 * unloaded at exit with memory their globals still point to; once a library is gone,
 * LeakSanitizer reports that memory as leaked from an unknown module, which no suppression
 * can name. Keeping libraries loaded leaves those blocks reachable, while leaks in our own
 * code are still reported. */
int dlclose(void* handle) {
    (void)handle;
    return 0;
}
