/*
 * Passes sound calls to one backend kept in process-wide state and opened when a call first needs
 * it. Files are resolved to full paths before the backend sees them, and a path that resolves to
 * nothing stops here. The volume and the pause flag are kept beside the backend, not in it, so
 * getBackend and setBackend can hand both to a fresh one. The state is used without a lock.
 */
#include "engine/audio/Audio.h"

#include <sys/stat.h>

#include <set>

#include "engine/audio/NullAudio.h"
#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"

namespace engine {

namespace {

struct AudioState {
    std::unique_ptr<AudioBackend> backend;
    unsigned lastHandle = 0;
    float volume = 1.0f;
    bool paused = false;
    std::set<std::string> reportedMissing;
};

// Built on the first call, so it is ready even for a caller that runs during static
// initialisation.
AudioState& state() {
    static AudioState s;
    return s;
}

bool isRegularFile(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

Audio::BackendFactory g_factory = nullptr;

}  // namespace

void Audio::setBackendFactory(BackendFactory factory) {
    // Counts from the next opening on; a backend that is already open stays.
    g_factory = factory;
}

std::unique_ptr<AudioBackend> Audio::createDefaultBackend() {
    std::unique_ptr<AudioBackend> device = g_factory ? g_factory() : nullptr;
    if (device) return device;
    return std::make_unique<NullAudio>();
}

AudioBackend* Audio::getBackend() {
    AudioState& s = state();
    if (!s.backend) {
        s.backend = createDefaultBackend();
        s.backend->setEffectsVolume(s.volume);
        if (s.paused) s.backend->pauseAll();
    }
    return s.backend.get();
}

void Audio::setBackend(std::unique_ptr<AudioBackend> backend) {
    AudioState& s = state();
    // The old backend is destroyed before the new one is stored and set up. A null argument leaves
    // none, and the next getBackend opens the default.
    s.backend.reset();
    s.backend = std::move(backend);
    if (s.backend) {
        s.backend->setEffectsVolume(s.volume);
        if (s.paused) s.backend->pauseAll();
    }
}

void Audio::end() {
    // Volume, lastHandle and the reported paths outlive the backend, so handles go on counting up
    // after a reopening.
    state().backend.reset();
    state().paused = false;
}

std::string Audio::resolve(const std::string& path) {
    if (path.empty()) return std::string();
    std::string full = FileUtils::getInstance()->fullPathForFilename(path);
    // insert gives true only for a path not yet in the set, which keeps the log to one line per
    // path.
    if (full.empty() && state().reportedMissing.insert(path).second) {
        log("Audio: sound file %s not found", path.c_str());
    }
    return full;
}

unsigned Audio::playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) {
    // A full path (the game resolves its sounds once) goes on as it stands: resolving it again
    // would copy it on every blow of a fight.
    std::string resolved;
    const bool asItStands = FileUtils::getInstance()->isAbsolutePath(path) && isRegularFile(path);
    if (!asItStands) resolved = resolve(path);
    const std::string& full = asItStands ? path : resolved;
    // Leaves before getBackend, so a missing file does not open a device.
    if (full.empty()) return 0;
    AudioBackend* backend = getBackend();
    unsigned handle = ++state().lastHandle;
    // Past the largest unsigned the counter wraps to 0, which callers read as "nothing started",
    // so it moves on to 1.
    if (handle == 0) handle = ++state().lastHandle;
    return backend->playEffect(handle, full, loop, pitch, pan, gain) ? handle : 0;
}

void Audio::stopEffect(unsigned handle) {
    if (handle != 0) getBackend()->stopEffect(handle);
}

void Audio::stopAllEffects() {
    getBackend()->stopAllEffects();
}

bool Audio::isEffectPlaying(unsigned handle) {
    return handle != 0 && getBackend()->isEffectPlaying(handle);
}

void Audio::preloadEffect(const std::string& path) {
    std::string full = resolve(path);
    if (!full.empty()) getBackend()->preloadEffect(full);
}

void Audio::unloadEffect(const std::string& path) {
    if (path.empty()) return;
    // Goes around resolve, so unloading a missing file logs nothing here.
    std::string full = FileUtils::getInstance()->fullPathForFilename(path);
    if (!full.empty()) getBackend()->unloadEffect(full);
}

void Audio::setEffectsVolume(float volume) {
    if (!(volume >= 0.0f)) volume = 0.0f;  // also NaN
    if (volume > 1.0f) volume = 1.0f;
    state().volume = volume;
    getBackend()->setEffectsVolume(volume);
}

float Audio::getEffectsVolume() {
    return state().volume;
}

void Audio::playBackgroundMusic(const std::string& path, bool loop) {
    std::string full = resolve(path);
    if (!full.empty()) getBackend()->playBackgroundMusic(full, loop);
}

void Audio::stopBackgroundMusic(bool releaseData) {
    getBackend()->stopBackgroundMusic(releaseData);
}

bool Audio::isBackgroundMusicPlaying() {
    return getBackend()->isBackgroundMusicPlaying();
}

void Audio::pauseAll() {
    AudioState& s = state();
    s.paused = true;
    // With no backend open the flag is enough: getBackend applies it on opening.
    if (s.backend) s.backend->pauseAll();
}

void Audio::resumeAll() {
    AudioState& s = state();
    s.paused = false;
    if (s.backend) s.backend->resumeAll();
}

bool Audio::isPaused() {
    return state().paused;
}

}  // namespace engine
