#pragma once

#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"

namespace engine {

// The game's sound: effects by handle and one background music track.
//
// Paths are resolved through FileUtils' search paths. A missing file writes one log line (once
// per path) and plays nothing; an empty path is quietly nothing. Handles are unique for the
// life of the process and never reused; 0 means nothing was started, and stopping 0 or a
// finished handle is harmless.
//
// Until setBackend() is called the first use opens the backend the host's factory makes (the
// SDL mixer where the host hands SDL to the engine, which without a sound device runs on SDL's
// silent driver, with one log line); without a factory, or when it gives nothing, the null
// backend. Main thread only.
class Audio {
public:
    static unsigned playEffect(const std::string& path, bool loop = false, float pitch = 1.0f,
                               float pan = 0.0f, float gain = 1.0f);
    static void stopEffect(unsigned handle);
    static void stopAllEffects();
    static bool isEffectPlaying(unsigned handle);
    static void preloadEffect(const std::string& path);
    static void unloadEffect(const std::string& path);
    // Clamped to 0..1; changes effects that are playing as well.
    static void setEffectsVolume(float volume);
    static float getEffectsVolume();

    static void playBackgroundMusic(const std::string& path, bool loop = true);
    static void stopBackgroundMusic(bool releaseData = false);
    static bool isBackgroundMusicPlaying();

    // Every sound held while the app is in the background, and let go on return. Holding is
    // remembered: a backend opened or set while held starts held. Opens no backend by itself.
    static void pauseAll();
    static void resumeAll();
    static bool isPaused();

    // Replaces the backend (the old one is closed). The effects volume carries over.
    static void setBackend(std::unique_ptr<AudioBackend> backend);
    // The backend in use, opening the default one if none is set yet.
    static AudioBackend* getBackend();
    // Closes the backend (and forgets a hold); the next call opens the default one again.
    static void end();
    // What opens the sound device; null (the default) plays nothing.
    using BackendFactory = std::unique_ptr<AudioBackend> (*)();
    static void setBackendFactory(BackendFactory factory);
    // Opens the host's backend, falling back as described above. Never null.
    static std::unique_ptr<AudioBackend> createDefaultBackend();

private:
    static std::string resolve(const std::string& path);
};

}  // namespace engine
