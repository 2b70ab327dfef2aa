/*
 * Logs backend calls and keeps a small model of what would be sounding. Each overridden method
 * here appends a Call and then updates the matching state, so the log gives the order and the sets
 * and flags give the present. Clearing the log leaves that state alone. Queries about started
 * effects read the log, so they still count effects that have since stopped.
 */
#include "engine/audio/RecordingAudio.h"

namespace engine {

std::vector<std::string> RecordingAudio::effectsPlayed() const {
    std::vector<std::string> out;
    for (const auto& c : _calls) {
        if (c.op == Op::PlayEffect) out.push_back(c.path);
    }
    return out;
}

int RecordingAudio::countEffects(const std::string& pathSuffix) const {
    int n = 0;
    for (const auto& c : _calls) {
        // The size test keeps the subtraction from wrapping below zero for paths shorter than the
        // suffix. An empty suffix matches every started effect.
        if (c.op == Op::PlayEffect && c.path.size() >= pathSuffix.size() &&
            c.path.compare(c.path.size() - pathSuffix.size(), pathSuffix.size(), pathSuffix) == 0) {
            ++n;
        }
    }
    return n;
}

std::vector<unsigned> RecordingAudio::playingEffects() const {
    // The set is sorted, so handles come out in ascending order.
    return std::vector<unsigned>(_playing.begin(), _playing.end());
}

bool RecordingAudio::playEffect(unsigned handle, const std::string& fullPath, bool loop,
                                float pitch, float pan, float gain) {
    Call c{Op::PlayEffect, fullPath};
    c.handle = handle;
    c.loop = loop;
    c.pitch = pitch;
    c.pan = pan;
    c.gain = gain;
    // Keeps the volume at the moment of the start; later volume changes do not alter this entry.
    c.volume = _volume;
    _calls.push_back(c);
    _playing.insert(handle);
    return true;
}

void RecordingAudio::stopEffect(unsigned handle) {
    // Logged for unknown or finished handles too; the erase then changes nothing.
    Call c{Op::StopEffect, std::string()};
    c.handle = handle;
    _calls.push_back(c);
    _playing.erase(handle);
}

void RecordingAudio::stopAllEffects() {
    _calls.push_back(Call{Op::StopAllEffects, std::string()});
    _playing.clear();
}

void RecordingAudio::preloadEffect(const std::string& fullPath) {
    _calls.push_back(Call{Op::PreloadEffect, fullPath});
    _preloaded.insert(fullPath);
}

void RecordingAudio::unloadEffect(const std::string& fullPath) {
    _calls.push_back(Call{Op::UnloadEffect, fullPath});
    _preloaded.erase(fullPath);
}

void RecordingAudio::setEffectsVolume(float volume) {
    Call c{Op::SetEffectsVolume, std::string()};
    c.volume = volume;
    _calls.push_back(c);
    _volume = volume;
}

bool RecordingAudio::playBackgroundMusic(const std::string& fullPath, bool loop) {
    Call c{Op::PlayMusic, fullPath};
    c.loop = loop;
    _calls.push_back(c);
    _musicPath = fullPath;
    _musicPlaying = true;
    _musicLoop = loop;
    return true;
}

void RecordingAudio::stopBackgroundMusic(bool releaseData) {
    Call c{Op::StopMusic, std::string()};
    c.releaseData = releaseData;
    _calls.push_back(c);
    _musicPlaying = false;
    // The path outlives a plain stop, so musicPath() still names the last track unless the data
    // was released.
    if (releaseData) _musicPath.clear();
}

void RecordingAudio::pauseAll() {
    _calls.push_back(Call{Op::PauseAll, std::string()});
    // The playing effects and music flag stay as they are: held sounds still count as playing.
    _paused = true;
}

void RecordingAudio::resumeAll() {
    _calls.push_back(Call{Op::ResumeAll, std::string()});
    _paused = false;
}

}  // namespace engine
