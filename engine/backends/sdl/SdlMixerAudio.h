#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;
struct _Mix_Music;

namespace engine {

// Sound through SDL2_mixer. Effects are decoded once (MP3, WAV, OGG) and kept by full path
// until unloaded; every effect gets its own mixer channel, and channels are added as needed.
// A file that does not decode writes one log line and plays nothing.
class SdlMixerAudio : public AudioBackend {
public:
    // Opens the sound device. Without one, retries on SDL's silent "dummy" driver (the game
    // keeps real timing and handles, nothing is heard); null when that fails too. Either
    // fallback writes one log line.
    static std::unique_ptr<SdlMixerAudio> open();
    ~SdlMixerAudio() override;

    const char* name() const override { return _silent ? "sdl-mixer (silent)" : "sdl-mixer"; }
    // True when running on the silent driver.
    bool isSilent() const { return _silent; }
    // Mixer volume (0..128) of a playing effect, -1 when it is not playing.
    int effectMixerVolume(unsigned handle) const;
    int channelCount() const { return static_cast<int>(_channelHandle.size()); }
    size_t cachedEffectCount() const { return _chunks.size(); }
    // The samples the mixer plays for a file (decoded and converted to the device's format,
    // interleaved); false when it does not decode. For checks of the mix.
    bool decodedSamples(const std::string& fullPath, std::vector<int16_t>& out, int& channels);
    // Whether the mixer holds a playing effect / the music (pauseAll).
    bool isEffectHeld(unsigned handle) const;
    bool isMusicHeld() const;

    bool playEffect(unsigned handle, const std::string& fullPath, bool loop, float pitch, float pan,
                    float gain) override;
    void stopEffect(unsigned handle) override;
    void stopAllEffects() override;
    bool isEffectPlaying(unsigned handle) const override { return channelOf(handle) >= 0; }
    void preloadEffect(const std::string& fullPath) override;
    void unloadEffect(const std::string& fullPath) override;
    void setEffectsVolume(float volume) override;
    bool playBackgroundMusic(const std::string& fullPath, bool loop) override;
    void stopBackgroundMusic(bool releaseData) override;
    bool isBackgroundMusicPlaying() const override;
    void pauseAll() override;
    void resumeAll() override;

private:
    explicit SdlMixerAudio(bool silent);
    Mix_Chunk* load(const std::string& fullPath);
    Mix_Chunk* pitched(const std::string& fullPath, Mix_Chunk* source, float pitch);
    int channelOf(unsigned handle) const;
    int freeChannel();
    int mixerVolume(float gain) const;
    void releaseMusic();

    bool _silent;
    bool _paused = false;
    float _volume = 1.0f;
    std::unordered_map<std::string, Mix_Chunk*> _chunks;  // full path, or path@pitch
    std::set<std::string> _reported;                      // files already logged as bad
    std::vector<unsigned> _channelHandle;                 // per channel: its effect's handle
    std::vector<float> _channelGain;
    bool _reportedChannelsFull = false;
    _Mix_Music* _music = nullptr;
    std::string _musicPath;
};

}  // namespace engine
