#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// Every sound effect and music track of the game, by number. Effects and music obey the
// switches of TZAppSettings; the files are "<name>.ogg" or "<name>.mp3" found through the
// engine's search paths.
class TZSoundManager {
public:
    // Numbers 5, 26 and 28 have no sound: playing them starts nothing.
    enum SoundType : int {
        SoundButtonPress = 0,
        SoundInjecting = 1,
        SoundInjected = 2,
        SoundScreenTween = 3,
        SoundScreenStart = 4,
        SoundBonusCoin = 6,
        SoundBonusHealth = 7,
        SoundFootstep1 = 8,
        SoundHeroHit = 9,
        SoundHeroPunch = 10,
        SoundHeroKick = 11,
        SoundHeroJump = 12,
        SoundKick = 13,
        SoundPunch = 14,
        SoundCatAttack = 15,
        SoundCatDeath = 16,
        SoundCatHit = 17,
        SoundDogHit = 18,
        SoundDogAttack = 19,
        SoundDogDeath = 20,
        SoundZombieDeath = 21,
        SoundZombieAppear = 22,
        SoundZombieOnHit = 23,
        SoundZombieAttack = 24,
        SoundGreenDeath = 25,
        SoundGreenHit = 27,
        SoundZombie4Death = 29,
        SoundZombie4Hit = 30,
        SoundZombie4Attack = 31,
        SoundFootstep2 = 32,
    };
    static constexpr int kSoundTypeCount = 33;

    enum MusicType : int { MusicNone = 0, MusicTitle = 1, MusicLevel = 2 };

    static TZSoundManager* instance();

    // The full path of the type's file; empty for a number without a sound or whose file is
    // not found.
    std::string getSoundPath(SoundType type);

    // The engine's handle of the started effect, or 0 when nothing started (sound switched
    // off, no such sound). Stopping handle 0 is harmless. A one-shot sound asked for again in
    // the frame that started it (a jump attack kills three zombies at once) is not started a
    // second time: the copies would sound as one, only louder, and clip the mix. Its handle
    // is returned again.
    unsigned int playSound(SoundType type, bool loop = false);
    // The gain each sound plays at. The files are mastered with headroom for a busy fight;
    // the walk loops, one for every walker on the road, play softer still.
    static float gainOf(SoundType type);
    void stopSound(int handle);
    void stopAllSounds();

    // Remembers type even while music is switched off, so switching it on plays it.
    void playMusic(MusicType type);
    // Files that were on their way have arrived: the remembered music starts if it could not.
    void filesArrived();
    // forget also clears the remembered type.
    void stopMusic(bool forget);

    // Hands every effect to the engine's preload once, with effects muted until
    // preloadSoundsStop().
    void preloadSoundsStart();
    void preloadSoundsStop();

    MusicType currentMusic = MusicNone;
    bool preloaded = false;

private:
    TZSoundManager() = default;
    TZSoundManager(const TZSoundManager&) = delete;
    TZSoundManager& operator=(const TZSoundManager&) = delete;

    // Resolved paths stay valid while the search paths are the ones they were resolved with.
    const std::string& resolved(int type);
    const std::string& resolvedMusic(MusicType type);
    void dropStaleCache();

    std::vector<std::string> _cachedSearchPaths;
    std::array<std::string, kSoundTypeCount> _soundPaths;
    std::array<bool, kSoundTypeCount> _soundResolved{};
    std::array<unsigned, kSoundTypeCount> _lastHandle{};
    std::array<uint64_t, kSoundTypeCount> _lastFrame{};  // the engine's frame count + 1
    std::array<std::string, 3> _musicPaths;
    std::array<bool, 3> _musicResolved{};
};
