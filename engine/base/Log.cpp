/*
 * Formats printf-style messages into single lines and hands each to one process-wide sink, or to
 * stderr when none is set. log() and logDebug() share vlog(), which formats without the lock and
 * takes it only to deliver. The sink, its mutex and the debug flag are function-local statics, so
 * they are built on first use and logging works even during static initialisation.
 */
#include "engine/base/Log.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <vector>

namespace engine {

namespace {

std::mutex& sinkMutex() {
    static std::mutex m;
    return m;
}

LogSink& currentSink() {
    static LogSink sink;
    return sink;
}

std::atomic<bool>& debugOn() {
    static std::atomic<bool> on{false};
    return on;
}

void vlog(const char* format, va_list args) {
    char stackBuffer[512];
    va_list copy;
    // The first vsnprintf uses up args, so a second pass needs its own copy.
    va_copy(copy, args);
    int needed = std::vsnprintf(stackBuffer, sizeof stackBuffer, format, args);
    std::string line;
    if (needed < 0) {
        line = format;
    } else if (static_cast<size_t>(needed) < sizeof stackBuffer) {
        line.assign(stackBuffer, static_cast<size_t>(needed));
    } else {
        // 511 characters still fit the stack buffer with their terminator; 512 or more are
        // formatted again here.
        std::vector<char> big(static_cast<size_t>(needed) + 1);
        std::vsnprintf(big.data(), big.size(), format, copy);
        line.assign(big.data(), static_cast<size_t>(needed));
    }
    va_end(copy);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();

    std::lock_guard<std::mutex> lock(sinkMutex());
    // The sink runs with the mutex held, so it must not log or replace the sink itself.
    if (currentSink()) {
        currentSink()(line);
    } else {
        std::fprintf(stderr, "%s\n", line.c_str());
    }
}

}  // namespace

void log(const char* format, ...) {
    va_list args;
    va_start(args, format);
    vlog(format, args);
    va_end(args);
}

void logDebug(const char* format, ...) {
    if (!debugOn().load(std::memory_order_relaxed)) return;
    va_list args;
    va_start(args, format);
    vlog(format, args);
    va_end(args);
}

void setDebugLogging(bool on) {
    debugOn().store(on, std::memory_order_relaxed);
}

bool debugLogging() {
    return debugOn().load(std::memory_order_relaxed);
}

void setLogSink(LogSink sink) {
    std::lock_guard<std::mutex> lock(sinkMutex());
    currentSink() = std::move(sink);
}

}  // namespace engine
