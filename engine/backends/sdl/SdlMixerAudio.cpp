/*
 * Plays effects and music through SDL_mixer, falling back to SDL's silent driver when no sound
 * device opens. playEffect takes a decoded sound from the _chunks cache, swaps in a resampled copy
 * when the pitch asks for one, picks an idle channel and files the caller's handle and gain under
 * that channel's index. Later calls find the channel again through channelOf. _paused outlives the
 * call that set it, so sounds started during a pause begin held.
 */
#include "engine/backends/sdl/SdlMixerAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/base/Log.h"

namespace engine {

namespace {

// A starting point only: freeChannel doubles it when all are busy, 16, 32, 64, 128, 256.
constexpr int kInitialChannels = 16;
// Far more than a scene ever plays at once; beyond it a new effect is refused.
constexpr int kMaxChannels = 256;

bool openDevice() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        // Undone on failure so that the second try in open starts the subsystem afresh and picks
        // up the new driver hint.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}

}  // namespace

std::unique_ptr<SdlMixerAudio> SdlMixerAudio::open() {
    bool silent = false;
    if (!openDevice()) {
        // Copied now, because the second try would overwrite SDL's error text.
        std::string reason = SDL_GetError();
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        if (!openDevice()) {
            log("Audio: no sound device (%s) and no silent driver (%s); running without sound",
                reason.c_str(), SDL_GetError());
            return nullptr;
        }
        log("Audio: no sound device (%s); running silent", reason.c_str());
        silent = true;
    }
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    return std::unique_ptr<SdlMixerAudio>(new SdlMixerAudio(silent));
}

SdlMixerAudio::SdlMixerAudio(bool silent) : _silent(silent) {
    int n = Mix_AllocateChannels(kInitialChannels);
    // Both tables hold one entry per mixer channel; handle 0 means that no effect is filed there.
    _channelHandle.assign(static_cast<size_t>(n), 0u);
    _channelGain.assign(static_cast<size_t>(n), 1.0f);
}

SdlMixerAudio::~SdlMixerAudio() {
    // Playback stops before the sounds are freed, and they are freed before the mixer closes.
    Mix_HaltChannel(-1);
    releaseMusic();
    for (auto& kv : _chunks) Mix_FreeChunk(kv.second);
    _chunks.clear();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// The cache owns the chunk; callers borrow it until unloadEffect or the destructor frees it. A
// file that fails is tried again on each call but logged only once.
Mix_Chunk* SdlMixerAudio::load(const std::string& fullPath) {
    auto it = _chunks.find(fullPath);
    if (it != _chunks.end()) return it->second;
    Mix_Chunk* chunk = Mix_LoadWAV(fullPath.c_str());
    if (!chunk) {
        if (_reported.insert(fullPath).second) {
            log("Audio: cannot decode %s (%s)", fullPath.c_str(), Mix_GetError());
        }
        return nullptr;
    }
    _chunks.emplace(fullPath, chunk);
    return chunk;
}

// A resampled copy of the decoded sound: played faster and higher, or slower and lower.
Mix_Chunk* SdlMixerAudio::pitched(const std::string& fullPath, Mix_Chunk* source, float pitch) {
    pitch = std::min(4.0f, std::max(0.25f, pitch));
    // Rounding to hundredths limits how many copies one sound can have. 1.5 is kept as
    // "<path>@150", while 1.004 rounds to 100 and plays the source itself.
    const int cents = static_cast<int>(std::lround(pitch * 100.0f));
    if (cents == 100) return source;
    const std::string key = fullPath + "@" + std::to_string(cents);
    auto it = _chunks.find(key);
    if (it != _chunks.end()) return it->second;

    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    // Only native signed 16-bit samples can be interpolated below; in another format the sound
    // plays at its normal pitch.
    if (!Mix_QuerySpec(&frequency, &format, &channels) || format != AUDIO_S16SYS) return source;
    const size_t frameBytes = sizeof(Sint16) * static_cast<size_t>(channels);
    const size_t inFrames = source->alen / frameBytes;
    if (inFrames < 2) return source;
    const double step = cents / 100.0;
    // Pitch 1.5 over 3000 frames gives 2000, so the sound is shorter as well as higher.
    const size_t outFrames = std::max<size_t>(1, static_cast<size_t>(inFrames / step));

    auto* chunk = static_cast<Mix_Chunk*>(SDL_malloc(sizeof(Mix_Chunk)));
    auto* out = static_cast<Sint16*>(SDL_malloc(outFrames * frameBytes));
    if (!chunk || !out) {
        SDL_free(chunk);
        SDL_free(out);
        return source;
    }
    const auto* in = reinterpret_cast<const Sint16*>(source->abuf);
    for (size_t f = 0; f < outFrames; ++f) {
        // Reads between two source frames: at step 1.5, output frame 1 sits at 1.5 and is the mean
        // of frames 1 and 2. The limits keep both indexes inside the buffer, so the last frame
        // blends with itself. As t stays below 1, the result lies between a and b and fits a
        // Sint16.
        double pos = f * step;
        size_t i0 = std::min(inFrames - 1, static_cast<size_t>(pos));
        size_t i1 = std::min(inFrames - 1, i0 + 1);
        double t = pos - static_cast<double>(i0);
        for (int c = 0; c < channels; ++c) {
            double a = in[i0 * channels + c];
            double b = in[i1 * channels + c];
            out[f * channels + c] = static_cast<Sint16>(std::lround(a + (b - a) * t));
        }
    }
    // Tells Mix_FreeChunk to free abuf along with the chunk, which is why both came from
    // SDL_malloc.
    chunk->allocated = 1;
    chunk->abuf = reinterpret_cast<Uint8*>(out);
    chunk->alen = static_cast<Uint32>(outFrames * frameBytes);
    chunk->volume = MIX_MAX_VOLUME;
    _chunks.emplace(key, chunk);
    return chunk;
}

// A handle stays in the table after its effect has run out, so a match counts only while the
// channel is playing. A paused channel still counts as playing. Handle 0 is refused first because
// unused entries hold it.
int SdlMixerAudio::channelOf(unsigned handle) const {
    if (handle == 0) return -1;
    for (size_t ch = 0; ch < _channelHandle.size(); ++ch) {
        if (_channelHandle[ch] == handle) {
            return Mix_Playing(static_cast<int>(ch)) ? static_cast<int>(ch) : -1;
        }
    }
    return -1;
}

// Returns the lowest idle channel, or grows the mixer: with 16 busy it asks for 32 and returns 16,
// the first new one. Existing channels keep their index, so their table entries stay right.
int SdlMixerAudio::freeChannel() {
    const int n = static_cast<int>(_channelHandle.size());
    for (int ch = 0; ch < n; ++ch) {
        if (!Mix_Playing(ch)) return ch;
    }
    if (n >= kMaxChannels) {
        if (!_reportedChannelsFull) {
            log("Audio: all %d channels are busy; effect dropped", n);
            _reportedChannelsFull = true;
        }
        return -1;
    }
    const int grown = Mix_AllocateChannels(std::min(kMaxChannels, n * 2));
    _channelHandle.resize(static_cast<size_t>(grown), 0u);
    _channelGain.resize(static_cast<size_t>(grown), 1.0f);
    return grown > n ? n : -1;
}

int SdlMixerAudio::mixerVolume(float gain) const {
    // With gain 0.5 and effects volume 0.5 the result is 0.25 * 128 = 32.
    float g = std::min(1.0f, std::max(0.0f, gain)) * _volume;
    return static_cast<int>(std::lround(g * MIX_MAX_VOLUME));
}

bool SdlMixerAudio::playEffect(unsigned handle, const std::string& fullPath, bool loop, float pitch,
                               float pan, float gain) {
    Mix_Chunk* chunk = load(fullPath);
    if (!chunk) return false;
    chunk = pitched(fullPath, chunk, pitch);
    const int ch = freeChannel();
    if (ch < 0) return false;

    pan = std::min(1.0f, std::max(-1.0f, pan));
    // Panning only lowers the far side: at 0.5 the left gets 128 and the right keeps 255, and at 0
    // both are 255.
    const Uint8 left = static_cast<Uint8>(std::lround(255.0f * std::min(1.0f, 1.0f - pan)));
    const Uint8 right = static_cast<Uint8>(std::lround(255.0f * std::min(1.0f, 1.0f + pan)));
    Mix_SetPanning(ch, left, right);  // 255/255 also clears a pan left by the previous effect
    Mix_Volume(ch, mixerVolume(gain));
    if (Mix_PlayChannel(ch, chunk, loop ? -1 : 0) < 0) {
        if (_reported.insert(fullPath).second) {
            log("Audio: cannot play %s (%s)", fullPath.c_str(), Mix_GetError());
        }
        return false;
    }
    if (_paused) {
        if (SDL_GetTicks() == 0) SDL_Delay(1);  // as in pauseAll
        Mix_Pause(ch);
    }
    // Filed only once the channel has started. The gain is kept without the effects volume, so
    // setEffectsVolume can work out the level again.
    _channelHandle[static_cast<size_t>(ch)] = handle;
    _channelGain[static_cast<size_t>(ch)] = gain;
    return true;
}

void SdlMixerAudio::stopEffect(unsigned handle) {
    const int ch = channelOf(handle);
    if (ch < 0) return;
    Mix_HaltChannel(ch);
    _channelHandle[static_cast<size_t>(ch)] = 0;
}

void SdlMixerAudio::stopAllEffects() {
    Mix_HaltChannel(-1);
    std::fill(_channelHandle.begin(), _channelHandle.end(), 0u);
}

int SdlMixerAudio::effectMixerVolume(unsigned handle) const {
    const int ch = channelOf(handle);
    // Passing -1 reads the volume without changing it.
    return ch < 0 ? -1 : Mix_Volume(ch, -1);
}

void SdlMixerAudio::preloadEffect(const std::string& fullPath) {
    load(fullPath);
}

void SdlMixerAudio::unloadEffect(const std::string& fullPath) {
    const std::string pitchedPrefix = fullPath + "@";
    for (auto it = _chunks.begin(); it != _chunks.end();) {
        // compare returns 0 on a match, so this skips entries that are neither the sound nor a
        // copy of it. For "hit.wav" it removes "hit.wav" and "hit.wav@150" but keeps "hit.wav2".
        if (it->first != fullPath && it->first.compare(0, pitchedPrefix.size(), pitchedPrefix)) {
            ++it;
            continue;
        }
        for (size_t ch = 0; ch < _channelHandle.size(); ++ch) {
            if (Mix_Playing(static_cast<int>(ch)) &&
                Mix_GetChunk(static_cast<int>(ch)) == it->second) {
                Mix_HaltChannel(static_cast<int>(ch));
                _channelHandle[ch] = 0;
            }
        }
        Mix_FreeChunk(it->second);
        it = _chunks.erase(it);
    }
}

void SdlMixerAudio::setEffectsVolume(float volume) {
    _volume = std::min(1.0f, std::max(0.0f, volume));
    // Each channel is recomputed from its own gain, so the balance between effects survives. Music
    // is not touched.
    for (size_t ch = 0; ch < _channelHandle.size(); ++ch) {
        Mix_Volume(static_cast<int>(ch), mixerVolume(_channelGain[ch]));
    }
}

void SdlMixerAudio::releaseMusic() {
    if (!_music) return;
    Mix_HaltMusic();
    Mix_FreeMusic(_music);
    _music = nullptr;
    _musicPath.clear();
}

bool SdlMixerAudio::playBackgroundMusic(const std::string& fullPath, bool loop) {
    // Asking for the piece already loaded starts it again without reading the file.
    if (_music && _musicPath != fullPath) releaseMusic();
    if (!_music) {
        _music = Mix_LoadMUS(fullPath.c_str());
        if (!_music) {
            if (_reported.insert(fullPath).second) {
                log("Audio: cannot decode music %s (%s)", fullPath.c_str(), Mix_GetError());
            }
            return false;
        }
        _musicPath = fullPath;
    }
    // Music counts plays, so 1 is once, whereas effects count repeats and use 0 for once.
    if (Mix_PlayMusic(_music, loop ? -1 : 1) != 0) return false;
    if (_paused) Mix_PauseMusic();
    return true;
}

void SdlMixerAudio::stopBackgroundMusic(bool releaseData) {
    Mix_HaltMusic();
    // Without releaseData the music stays loaded, so playing it again needs no decoding.
    if (releaseData) releaseMusic();
}

bool SdlMixerAudio::isBackgroundMusicPlaying() const {
    // Paused music still counts as playing; isMusicHeld tells the two apart.
    return _music && Mix_PlayingMusic();
}

bool SdlMixerAudio::decodedSamples(const std::string& fullPath, std::vector<int16_t>& out,
                                   int& channels) {
    int frequency = 0;
    Uint16 format = 0;
    Mix_Chunk* chunk = load(fullPath);
    if (!chunk || !Mix_QuerySpec(&frequency, &format, &channels) || format != AUDIO_S16SYS) {
        return false;
    }
    const auto* samples = reinterpret_cast<const int16_t*>(chunk->abuf);
    // alen is in bytes, so it is divided to give samples. They are interleaved: with two channels,
    // out holds left and right in turn.
    out.assign(samples, samples + chunk->alen / sizeof(int16_t));
    return true;
}

bool SdlMixerAudio::isEffectHeld(unsigned handle) const {
    const int ch = channelOf(handle);
    return ch >= 0 && Mix_Paused(ch) != 0;
}

bool SdlMixerAudio::isMusicHeld() const {
    return _music && Mix_PausedMusic() != 0;
}

void SdlMixerAudio::pauseAll() {
    _paused = true;
    // The mixer marks a held channel with the tick count, and a count of 0 (the first
    // millisecond after SDL started) reads as not held.
    if (SDL_GetTicks() == 0) SDL_Delay(1);
    Mix_Pause(-1);
    Mix_PauseMusic();
}

void SdlMixerAudio::resumeAll() {
    // Cleared so that effects and music started from now on are no longer held at their start.
    _paused = false;
    Mix_Resume(-1);
    Mix_ResumeMusic();
}

}  // namespace engine
