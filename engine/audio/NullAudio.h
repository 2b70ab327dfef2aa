/*
 * A backend that does nothing, so Audio can call through a valid object even when there is no
 * sound system.
 */
#pragma once

#include "engine/audio/AudioBackend.h"

namespace engine {

// Silence: accepts every call, starts nothing. Used when no sound system can be opened.
class NullAudio : public AudioBackend {
public:
    const char* name() const override { return "null"; }
    bool playEffect(unsigned, const std::string&, bool, float, float, float) override {
        // False makes Audio::playEffect return 0, so callers do not hold a handle for a sound that
        // never started.
        return false;
    }
    void stopEffect(unsigned) override {}
    void stopAllEffects() override {}
    bool isEffectPlaying(unsigned) const override { return false; }
    void preloadEffect(const std::string&) override {}
    void unloadEffect(const std::string&) override {}
    void setEffectsVolume(float) override {}
    // Audio::playBackgroundMusic ignores this result; isBackgroundMusicPlaying() is how a caller
    // learns that no music runs.
    bool playBackgroundMusic(const std::string&, bool) override { return false; }
    void stopBackgroundMusic(bool) override {}
    bool isBackgroundMusicPlaying() const override { return false; }
    void pauseAll() override {}
    void resumeAll() override {}
};

}  // namespace engine
