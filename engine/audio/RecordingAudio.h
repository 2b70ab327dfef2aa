#pragma once

#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

// A backend for tests: plays nothing, keeps every call in order and the state a listener
// would hear (which effects are on, which music plays, the effects volume). An effect stays
// "playing" until it is stopped or finishEffect() ends it, whether it loops or not.
class RecordingAudio : public AudioBackend {
public:
    enum class Op {
        PlayEffect,
        StopEffect,
        StopAllEffects,
        PreloadEffect,
        UnloadEffect,
        SetEffectsVolume,
        PlayMusic,
        StopMusic,
        PauseAll,
        ResumeAll,
    };
    struct Call {
        Op op;
        std::string path;  // full path (effects, music), empty otherwise
        unsigned handle = 0;
        bool loop = false;
        float pitch = 1.0f;
        float pan = 0.0f;
        float gain = 1.0f;
        float volume = 1.0f;       // SetEffectsVolume
        bool releaseData = false;  // StopMusic
    };

    const char* name() const override { return "recording"; }

    const std::vector<Call>& calls() const { return _calls; }
    void clear() { _calls.clear(); }
    // Paths of the effects started, in order.
    std::vector<std::string> effectsPlayed() const;
    // Effects started whose full path ends with the given text ("sounds/punch_sound.mp3").
    int countEffects(const std::string& pathSuffix) const;
    std::vector<unsigned> playingEffects() const;
    // Ends a one-shot effect as if it had played to its end.
    void finishEffect(unsigned handle) { _playing.erase(handle); }
    const std::set<std::string>& preloaded() const { return _preloaded; }
    float effectsVolume() const { return _volume; }
    const std::string& musicPath() const { return _musicPath; }
    bool musicLoops() const { return _musicLoop; }
    // Held by pauseAll: what is "playing" is not heard until resumeAll.
    bool isPaused() const { return _paused; }

    bool playEffect(unsigned handle, const std::string& fullPath, bool loop, float pitch, float pan,
                    float gain) override;
    void stopEffect(unsigned handle) override;
    void stopAllEffects() override;
    bool isEffectPlaying(unsigned handle) const override { return _playing.count(handle) > 0; }
    void preloadEffect(const std::string& fullPath) override;
    void unloadEffect(const std::string& fullPath) override;
    void setEffectsVolume(float volume) override;
    bool playBackgroundMusic(const std::string& fullPath, bool loop) override;
    void stopBackgroundMusic(bool releaseData) override;
    bool isBackgroundMusicPlaying() const override { return _musicPlaying; }
    void pauseAll() override;
    void resumeAll() override;

private:
    std::vector<Call> _calls;
    std::set<unsigned> _playing;
    std::set<std::string> _preloaded;
    float _volume = 1.0f;
    std::string _musicPath;
    bool _musicPlaying = false;
    bool _musicLoop = false;
    bool _paused = false;
};

}  // namespace engine
