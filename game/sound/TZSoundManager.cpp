/*
 * Turns sound and music numbers into file paths and passes them to the engine's audio. Both kinds
 * of lookup go through findFile() and keep the result per number until the engine's search paths
 * change. The settings switches are checked before a path is looked up for playing, so a
 * switched-off sound costs no file search. A file still on its way is not cached as missing, and
 * filesArrived() gives the remembered music another try.
 */
#include "sound/TZSoundManager.h"

#include <iterator>

#include "app/TZAppSettings.h"
#include "app/TZLoadingScreen.h"
#include "engine/audio/Audio.h"
#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/scene/Director.h"

namespace {

// File of each sound number, without the extension; null where a number has no sound. Some
// kinds share a file on purpose (29 and 21, 31 and 24).
constexpr const char* kSoundFiles[TZSoundManager::kSoundTypeCount] = {
    "sounds/btn_onPress",    // 0
    "sounds/injecting",      // 1
    "sounds/injected",       // 2
    "sounds/screen_tween",   // 3
    "sounds/screen_start",   // 4
    nullptr,                 // 5
    "sounds/bonus_coin",     // 6
    "sounds/bonus_health",   // 7
    "sounds/footstep_1",     // 8
    "sounds/hero_hit",       // 9
    "sounds/hero_punch",     // 10
    "sounds/hero_kick",      // 11
    "sounds/hero_jump",      // 12
    "sounds/kick_sound",     // 13
    "sounds/punch_sound",    // 14
    "sounds/cat_attack",     // 15
    "sounds/cat_death",      // 16
    "sounds/cat_hit",        // 17
    "sounds/dog_hit",        // 18
    "sounds/dog_attack",     // 19
    "sounds/dog_death",      // 20
    "sounds/zombie_death",   // 21
    "sounds/zombie_appear",  // 22
    "sounds/zombie_on_hit",  // 23
    "sounds/zombie_attack",  // 24
    "sounds/green_death",    // 25
    nullptr,                 // 26
    "sounds/green_hit",      // 27
    nullptr,                 // 28
    "sounds/zombie_death",   // 29
    "sounds/zombie_hit",     // 30
    "sounds/zombie_attack",  // 31
    "sounds/footstep_2",     // 32
};

// Indexed by MusicType, so the order must match the enum; entry 0 is MusicNone and has no file.
constexpr const char* kMusicFiles[3] = {nullptr, "sounds/music_title", "sounds/music_level"};

// The browser's copy carries Ogg Vorbis, the desktop's MP3: the first one found is played.
constexpr const char* kExtensions[] = {".ogg", ".mp3"};

// The lookups return references, so "no file" needs a string that outlives the call.
const std::string kNoPath;

// Empty when not found; coming is set (and nothing logged) when the file is still on its way.
std::string findFile(const char* name, bool& coming) {
    coming = false;
    engine::FileUtils* files = engine::FileUtils::getInstance();
    for (const char* extension : kExtensions) {
        const std::string file = std::string(name) + extension;
        // Asked before the disk, and per extension in order: while the .ogg is on its way the
        // search ends here, even if an .mp3 is already present.
        if (TZLoadingScreen::onItsWay({file})) {
            coming = true;
            return kNoPath;
        }
        if (files->isFileExist(file)) return files->fullPathForFilename(file);
    }
    // Reached only after both extensions failed, though the line names just the last one, as in
    // "sounds/hero_hit.mp3".
    engine::log("sound: %s%s not found", name, kExtensions[std::size(kExtensions) - 1]);
    return kNoPath;
}

}  // namespace

TZSoundManager* TZSoundManager::instance() {
    static TZSoundManager* manager = new TZSoundManager();
    return manager;
}

void TZSoundManager::dropStaleCache() {
    const auto& paths = engine::FileUtils::getInstance()->getSearchPaths();
    if (paths == _cachedSearchPaths) return;
    _cachedSearchPaths = paths;
    // Clearing the flags is enough: an old path stays in its slot but is overwritten before it is
    // returned again.
    _soundResolved.fill(false);
    _musicResolved.fill(false);
}

const std::string& TZSoundManager::resolved(int type) {
    if (type < 0 || type >= kSoundTypeCount || !kSoundFiles[type]) return kNoPath;
    dropStaleCache();
    if (!_soundResolved[type]) {
        bool coming = false;
        _soundPaths[type] = findFile(kSoundFiles[type], coming);
        // A file that was not found counts as resolved too, with an empty path, so its log line is
        // not repeated on every play. Only a file on its way leaves the flag false and is looked
        // up again next time.
        _soundResolved[type] = !coming;
    }
    return _soundPaths[type];
}

const std::string& TZSoundManager::resolvedMusic(MusicType type) {
    if (type < 0 || type >= 3 || !kMusicFiles[type]) return kNoPath;
    dropStaleCache();
    if (!_musicResolved[type]) {
        bool coming = false;
        _musicPaths[type] = findFile(kMusicFiles[type], coming);
        _musicResolved[type] = !coming;
    }
    return _musicPaths[type];
}

std::string TZSoundManager::getSoundPath(SoundType type) {
    return resolved(type);
}

float TZSoundManager::gainOf(SoundType type) {
    return type == SoundFootstep1 || type == SoundFootstep2 ? 0.5f : 1.0f;
}

unsigned int TZSoundManager::playSound(SoundType type, bool loop) {
    if (!TZAppSettings::instance()->isSoundEnabled()) return 0;
    const std::string& path = resolved(type);
    if (path.empty()) return 0;
    const size_t slot = static_cast<size_t>(type);
    // The + 1 keeps frame 0 apart from the zeros _lastFrame starts with: a sound first played in
    // frame 0 stores 1, which an untouched slot cannot match.
    const uint64_t frame = engine::Director::getInstance()->getFrameSerial() + 1;
    // Loops neither reuse a handle nor record one, so each walker gets a loop of its own to stop.
    // A one-shot that has already ended is started again even within the same frame.
    if (!loop && _lastFrame[slot] == frame && engine::Audio::isEffectPlaying(_lastHandle[slot])) {
        return _lastHandle[slot];
    }
    const unsigned handle = engine::Audio::playEffect(path, loop, 1.0f, 0.0f, gainOf(type));
    if (!loop) {
        _lastHandle[slot] = handle;
        _lastFrame[slot] = frame;
    }
    return handle;
}

void TZSoundManager::stopSound(int handle) {
    engine::Audio::stopEffect(static_cast<unsigned>(handle));
}

void TZSoundManager::stopAllSounds() {
    engine::Audio::stopAllEffects();
}

void TZSoundManager::playMusic(MusicType type) {
    currentMusic = type;
    if (!TZAppSettings::instance()->isMusicEnabled()) return;
    // Stopped before the lookup, so a track without a usable file, or MusicNone, leaves silence
    // rather than the previous track.
    engine::Audio::stopBackgroundMusic(true);
    const std::string& path = resolvedMusic(type);
    if (!path.empty()) engine::Audio::playBackgroundMusic(path, true);
}

void TZSoundManager::filesArrived() {
    if (currentMusic == MusicNone || !TZAppSettings::instance()->isMusicEnabled()) return;
    // Without this check, each arrival of files would restart a track that is already playing.
    if (engine::Audio::isBackgroundMusicPlaying()) return;
    playMusic(currentMusic);
}

void TZSoundManager::stopMusic(bool forget) {
    if (forget) currentMusic = MusicNone;
    engine::Audio::stopBackgroundMusic(true);
}

void TZSoundManager::preloadSoundsStart() {
    // A repeated call returns before muting, so effects stay audible even if no
    // preloadSoundsStop() follows it.
    if (preloaded) return;
    preloaded = true;
    engine::Audio::setEffectsVolume(0.0f);
    for (int type = 0; type < kSoundTypeCount; ++type) {
        engine::Audio::preloadEffect(resolved(type));
    }
}

void TZSoundManager::preloadSoundsStop() {
    engine::Audio::setEffectsVolume(1.0f);
}
