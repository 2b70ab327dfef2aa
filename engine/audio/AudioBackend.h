#pragma once

#include <string>

namespace engine {

// What Audio needs from a sound system. Audio resolves paths, hands out handles and keeps the
// effects volume; a backend plays. Paths given to a backend are full paths of existing files.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    virtual const char* name() const = 0;

    // Starts an effect under the given handle (never reused). False when nothing started.
    virtual bool playEffect(unsigned handle, const std::string& fullPath, bool loop, float pitch,
                            float pan, float gain) = 0;
    // Unknown or finished handles are ignored.
    virtual void stopEffect(unsigned handle) = 0;
    virtual void stopAllEffects() = 0;
    virtual bool isEffectPlaying(unsigned handle) const = 0;
    virtual void preloadEffect(const std::string& fullPath) = 0;
    virtual void unloadEffect(const std::string& fullPath) = 0;
    // 0..1, applies to effects already playing too.
    virtual void setEffectsVolume(float volume) = 0;

    virtual bool playBackgroundMusic(const std::string& fullPath, bool loop) = 0;
    virtual void stopBackgroundMusic(bool releaseData) = 0;
    virtual bool isBackgroundMusicPlaying() const = 0;

    // Holds every effect and the music where they are (the app went to the background), and
    // lets them go on from there. Anything started while held starts held. Effects and music
    // stopped in between stay stopped.
    virtual void pauseAll() = 0;
    virtual void resumeAll() = 0;
};

}  // namespace engine
