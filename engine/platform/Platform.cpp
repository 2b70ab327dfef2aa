/*
 * Routes message boxes, web addresses and the random seed to whatever the host has plugged in,
 * with a fallback for each. The hooks are plain process-wide state without a lock, so hosts set
 * them before other threads use them. On Linux and FreeBSD openURL starts xdg-open itself, located
 * by findExecutableOnPath; on other platforms it goes to the opener given to setUrlOpener.
 */
#include "engine/platform/Platform.h"

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <vector>

extern char** environ;

#include "engine/base/Log.h"

namespace engine {

namespace {

MessageBoxSink& messageBoxSink() {
    // Built on first use, so a sink can be set even while other files' globals are still being
    // initialised.
    static MessageBoxSink sink;
    return sink;
}

bool g_boxesShown = true;
long g_fixedSeed = -1;
MessageBoxShower g_shower = nullptr;
UrlOpener g_opener = nullptr;

bool isPlainUrl(const std::string& url) {
    size_t colon = url.find(':');
    // Needs a scheme before the colon and something after it: "mailto:x" passes, ":x" and "http:"
    // do not.
    if (colon == std::string::npos || colon == 0 || colon + 1 >= url.size()) return false;
    if (!std::isalpha(static_cast<unsigned char>(url[0]))) return false;
    for (size_t i = 1; i < colon; ++i) {
        unsigned char c = static_cast<unsigned char>(url[i]);
        if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return false;
    }
    for (unsigned char c : url) {
        // Bytes are compared unsigned, so UTF-8 bytes from 0x80 up pass; only the space, the
        // control characters below it and DEL are refused.
        if (c <= 0x20 || c == 0x7f) return false;
    }
    return true;
}

}  // namespace

void setMessageBoxSink(MessageBoxSink sink) {
    messageBoxSink() = std::move(sink);
}

void setMessageBoxesShown(bool shown) {
    g_boxesShown = shown;
}

void setMessageBoxShower(MessageBoxShower shower) {
    g_shower = shower;
}

void setUrlOpener(UrlOpener opener) {
    g_opener = opener;
}

void messageBox(const std::string& text, const std::string& title) {
    if (messageBoxSink()) {
        messageBoxSink()(text, title);
        return;
    }
    // A shower that returns false has shown nothing, so the text falls through to the log.
    if (g_boxesShown && g_shower && g_shower(text, title)) return;
    log("message box: %s: %s", title.c_str(), text.c_str());
}

std::string findExecutableOnPath(const std::string& name) {
    if (name.empty() || name.find('/') != std::string::npos) return std::string();
    const char* path = std::getenv("PATH");
    if (!path) return std::string();
    std::string all = path;
    size_t start = 0;
    // With "/usr/bin:/bin" (13 characters) the entries start at 0 and 9; after the last, start
    // becomes 14 and the loop ends.
    while (start <= all.size()) {
        size_t end = all.find(':', start);
        if (end == std::string::npos) end = all.size();
        std::string dir = all.substr(start, end - start);
        start = end + 1;
        if (dir.empty()) continue;  // an empty entry would mean the working folder: not trusted
        std::string candidate = dir + "/" + name;
        struct stat st;
        // A folder can pass the X_OK test too, so the candidate must also be a regular file.
        if (stat(candidate.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
            access(candidate.c_str(), X_OK) == 0) {
            return candidate;
        }
    }
    return std::string();
}

bool openURL(const std::string& url) {
    if (!isPlainUrl(url)) {
        log("openURL: not a URL, ignored: %s", url.c_str());
        return false;
    }
#if defined(__linux__) || defined(__FreeBSD__)
    // Started ourselves rather than through a backend's opener (SDL's reports success even when
    // the opener is missing): found on PATH first, run by its full path, the URL one argument of
    // its own.
    static std::vector<pid_t> openers;
    // Collects openers that have ended, so they do not pile up as zombies. WNOHANG gives 0 for one
    // still running, which stays listed for the next call; a finished or unknown one is erased.
    for (auto it = openers.begin(); it != openers.end();) {
        it = waitpid(*it, nullptr, WNOHANG) != 0 ? openers.erase(it) : it + 1;
    }
    const std::string opener = findExecutableOnPath("xdg-open");
    if (opener.empty()) {
        log("openURL: no xdg-open on PATH, cannot open %s", url.c_str());
        return false;
    }
    std::string arg0 = "xdg-open";
    std::string arg1 = url;
    char* argv[] = {&arg0[0], &arg1[0], nullptr};
    pid_t pid = 0;
    int err = posix_spawn(&pid, opener.c_str(), nullptr, nullptr, argv, environ);
    if (err != 0) {
        log("openURL: cannot start %s (%s)", opener.c_str(), std::strerror(err));
        return false;
    }
    openers.push_back(pid);
    // True means the opener was started; its exit status is not looked at.
    return true;
#else
    if (!g_opener) {
        log("openURL: nothing here opens web addresses, cannot open %s", url.c_str());
        return false;
    }
    return g_opener(url);
#endif
}

long startupRandomSeed() {
    return g_fixedSeed >= 0 ? g_fixedSeed : static_cast<long>(std::time(nullptr));
}

void setFixedRandomSeed(long seed) {
    // Any negative seed is stored as -1, meaning none; 0 is a valid fixed seed.
    g_fixedSeed = seed < 0 ? -1 : seed;
}

}  // namespace engine
