#pragma once

namespace host {

// Where the level asked for comes from, which decides what it may do to the player's progress.
enum class LevelSource {
    // The developer's command line: the level asked for becomes the reached one and starts.
    CommandLine,
    // A page's address, which anyone can write into a shared link: only the level the player
    // has reached may start, and the stored progress is never changed.
    Address,
};

// The browser host takes its options from the page's address.
#if defined(__EMSCRIPTEN__)
constexpr LevelSource kHostLevelSource = LevelSource::Address;
#else
constexpr LevelSource kHostLevelSource = LevelSource::CommandLine;
#endif

// Once the title screen is up, starts catalogue level `level` (0-based) as "Continue" would.
class LevelJump {
public:
    // A negative level does nothing.
    explicit LevelJump(long long level, LevelSource source = kHostLevelSource)
        : level(level), source(source) {}
    // Call once after every frame.
    void afterFrame();

private:
    long long level;
    LevelSource source;
    bool done = false;
};

}  // namespace host
