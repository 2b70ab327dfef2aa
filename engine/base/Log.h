#pragma once

#include <functional>
#include <string>

namespace engine {

// Writes one line (printf-style; a trailing newline is not needed) to the current sink.
void log(const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 1, 2)))
#endif
    ;

// A line of per-frame detail (animation changes, every blow). Dropped, without formatting,
// unless debug lines are on; they are off until setDebugLogging(true).
void logDebug(const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 1, 2)))
#endif
    ;
void setDebugLogging(bool on);
bool debugLogging();

using LogSink = std::function<void(const std::string& line)>;

// Replaces where lines go (tests capture them). An empty sink restores the default, stderr.
// Set it from the main thread while no other thread logs.
void setLogSink(LogSink sink);

}  // namespace engine
