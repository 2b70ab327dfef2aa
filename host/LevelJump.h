#pragma once

namespace host {

// Development shortcut: once the title screen is up, makes catalogue level `level` (0-based)
// the reached level in the progress store and starts it, as "Continue" would.
class LevelJump {
public:
    // A negative level does nothing.
    explicit LevelJump(long long level) : level(level) {}
    // Call once after every frame.
    void afterFrame();

private:
    long long level;
    bool done = false;
};

}  // namespace host
