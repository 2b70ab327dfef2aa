/*
 * Checks how the sound manager turns sound numbers and music types into files and into calls on
 * the audio backend, and how loud the shipped sounds are when mixed. The first fixture puts small
 * placeholder files in its own search-path folders, drives the one shared manager and the
 * settings, then reads the calls that a recording backend noted. As the manager and the settings
 * outlive a test, its setup first brings them to a known state and clears the recording last. The
 * second fixture opens the real mixer to decode the shipped files and does the mixing arithmetic
 * itself, so nothing has to be audible.
 */
#include "sound/TZSoundManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/TZAppSettings.h"
#include "app/TZLoadingScreen.h"
#include "engine/audio/RecordingAudio.h"
#include "engine/backends/sdl/SdlMixerAudio.h"
#include "engine/io/FileUtils.h"
#include "tests/support/TestHarness.h"
#include "tests/support/platform/RecordedPlatform.h"

namespace {

using Op = engine::RecordingAudio::Op;

// Every file of the game's sound table (without ".mp3"), by number; empty where a number has
// no sound.
const std::vector<std::string> kTable = {
    "sounds/btn_onPress",
    "sounds/injecting",
    "sounds/injected",
    "sounds/screen_tween",
    "sounds/screen_start",
    "",
    "sounds/bonus_coin",
    "sounds/bonus_health",
    "sounds/footstep_1",
    "sounds/hero_hit",
    "sounds/hero_punch",
    "sounds/hero_kick",
    "sounds/hero_jump",
    "sounds/kick_sound",
    "sounds/punch_sound",
    "sounds/cat_attack",
    "sounds/cat_death",
    "sounds/cat_hit",
    "sounds/dog_hit",
    "sounds/dog_attack",
    "sounds/dog_death",
    "sounds/zombie_death",
    "sounds/zombie_appear",
    "sounds/zombie_on_hit",
    "sounds/zombie_attack",
    "sounds/green_death",
    "",
    "sounds/green_hit",
    "",
    "sounds/zombie_death",
    "sounds/zombie_hit",
    "sounds/zombie_attack",
    "sounds/footstep_2",
};

// Sound files are empty stand-ins in two search-path folders of the test's own; the
// harness's recording backend hears what is played.
class TZSoundManagerTest : public ghtest::EngineTest {
protected:
    // The order matters: the folders must exist before files are written into them, and the files
    // are in place before the search paths are set, so that lookups start from the finished set.
    // The recording is cleared at the very end because the switches and stopMusic may themselves
    // reach the backend.
    void SetUp() override {
        ghtest::EngineTest::SetUp();
        _dir = harness().writablePath();
        for (const char* folder : {"first/sounds", "second/sounds"}) {
            std::filesystem::create_directories(_dir + folder);
        }
        // Two names occur twice in the table; touching such a file again just rewrites the same
        // bytes.
        for (const std::string& file : kTable) {
            if (!file.empty()) touch("second/" + file + ".mp3");
        }
        touch("second/sounds/music_title.mp3");
        touch("second/sounds/music_level.mp3");
        engine::FileUtils::getInstance()->setSearchPaths({_dir + "first", _dir + "second"});
        audio = &ghtest::recordedAudio();
        settings = TZAppSettings::instance();
        settings->setSoundEnabled(true);
        settings->setMusicEnabled(true);
        sound = TZSoundManager::instance();
        // Passing true also forgets the chosen music, so a type left by an earlier test cannot
        // start when a later one turns the music on.
        sound->stopMusic(true);
        audio->clear();
    }
    // The path is appended to _dir without a separator, so _dir has to end in one. A stream that
    // cannot open its file fails silently here; a missing folder would only show later, as a sound
    // that resolves to nothing.
    void touch(const std::string& relative) { std::ofstream(_dir + relative) << "mp3"; }
    std::string full(const std::string& folder, const std::string& file) const {
        return _dir + folder + "/" + file + ".mp3";
    }
    // Reduces the recorded calls to their kinds, in order, for tests that care about the sequence
    // and not the arguments.
    std::vector<Op> ops() const {
        std::vector<Op> out;
        for (const auto& call : audio->calls()) out.push_back(call.op);
        return out;
    }

    std::string _dir;
    // The three pointers below are borrowed from shared objects and set anew in SetUp; the fixture
    // does not delete them.
    engine::RecordingAudio* audio = nullptr;
    TZAppSettings* settings = nullptr;
    TZSoundManager* sound = nullptr;
};

TEST_F(TZSoundManagerTest, EveryNumberMapsToItsFileOrToNothing) {
    // The table has 33 entries, numbered 0 to 32, and is indexed without a check, so a sound type
    // added to the manager needs an entry there too.
    for (int type = 0; type < TZSoundManager::kSoundTypeCount; ++type) {
        const std::string expected = kTable[type].empty() ? "" : full("second", kTable[type]);
        EXPECT_EQ(sound->getSoundPath(static_cast<TZSoundManager::SoundType>(type)), expected)
            << type;
    }
    // -1 and 33 lie just outside the table on either side; 1000 is far beyond it.
    for (int outside : {-1, 33, 1000}) {
        EXPECT_EQ(sound->getSoundPath(static_cast<TZSoundManager::SoundType>(outside)), "");
    }
    EXPECT_EQ(sound->getSoundPath(TZSoundManager::SoundZombie4Death),
              sound->getSoundPath(TZSoundManager::SoundZombieDeath));
    EXPECT_EQ(sound->getSoundPath(TZSoundManager::SoundZombie4Attack),
              sound->getSoundPath(TZSoundManager::SoundZombieAttack));
}

TEST_F(TZSoundManagerTest, FilesResolveInSearchPathOrderAndMissingOnesPlayNothing) {
    // The same name now exists in both folders, and the one listed first in the search paths has
    // to win.
    touch("first/sounds/hero_punch.mp3");
    EXPECT_EQ(sound->getSoundPath(TZSoundManager::SoundHeroPunch),
              full("first", "sounds/hero_punch"));
    std::filesystem::remove(_dir + "second/sounds/hero_kick.mp3");
    // A new search-path list is looked at afresh.
    engine::FileUtils::getInstance()->setSearchPaths({_dir + "second"});
    EXPECT_EQ(sound->getSoundPath(TZSoundManager::SoundHeroPunch),
              full("second", "sounds/hero_punch"));
    EXPECT_EQ(sound->getSoundPath(TZSoundManager::SoundHeroKick), "");
    // A sound without a file gives handle 0 and never reaches the backend, so 0 can stand for
    // "nothing was started".
    EXPECT_EQ(sound->playSound(TZSoundManager::SoundHeroKick, false), 0u);
    EXPECT_TRUE(audio->calls().empty());
}

TEST_F(TZSoundManagerTest, PlaySoundStartsTheEffectWithNeutralSettings) {
    const unsigned handle = sound->playSound(TZSoundManager::SoundFootstep2, true);
    ASSERT_NE(handle, 0u);
    ASSERT_EQ(audio->calls().size(), 1u);
    const auto& call = audio->calls()[0];
    EXPECT_EQ(call.op, Op::PlayEffect);
    EXPECT_EQ(call.path, full("second", "sounds/footstep_2"));
    EXPECT_TRUE(call.loop);
    EXPECT_EQ(call.pitch, 1.0f);
    EXPECT_EQ(call.pan, 0.0f);
    EXPECT_EQ(call.gain, 0.5f) << "a walk loop plays for every walker, softer";
    EXPECT_NE(sound->playSound(TZSoundManager::SoundButtonPress, false), handle);
    EXPECT_EQ(audio->calls().back().gain, 1.0f);
    // Handles come back unsigned but stopSound takes an int, hence the cast. Two effects were
    // started, so one left playing shows that the stop hit a single handle and not everything.
    sound->stopSound(static_cast<int>(handle));
    EXPECT_EQ(audio->playingEffects().size(), 1u);

    // 5, 26 and 28 are the table's empty entries; -1 and 33 are the nearest numbers outside it.
    for (int gap : {5, 26, 28, -1, 33}) {
        audio->clear();
        EXPECT_EQ(sound->playSound(static_cast<TZSoundManager::SoundType>(gap), false), 0u);
        EXPECT_TRUE(audio->calls().empty()) << gap;
    }
}

TEST_F(TZSoundManagerTest, AOneShotAskedForTwiceInAFrameStartsOnce) {
    // Three zombies killed by one jump attack: one death sound, not three in phase.
    const unsigned first = sound->playSound(TZSoundManager::SoundZombieDeath, false);
    ASSERT_NE(first, 0u);
    // The repeated request returns the handle of the effect already started, not 0, so the caller
    // still holds something it can stop.
    EXPECT_EQ(sound->playSound(TZSoundManager::SoundZombieDeath, false), first);
    EXPECT_EQ(audio->countEffects("sounds/zombie_death.mp3"), 1);
    EXPECT_NE(sound->playSound(TZSoundManager::SoundDogDeath, false), first);
    // Loops are each a walker's own, and the next frame starts the sound afresh.
    const unsigned steps = sound->playSound(TZSoundManager::SoundFootstep2, true);
    EXPECT_NE(sound->playSound(TZSoundManager::SoundFootstep2, true), steps);
    // Moving on one frame ends the period in which requests are merged. The recording is not
    // cleared, so the count below covers both starts.
    step(1);
    EXPECT_NE(sound->playSound(TZSoundManager::SoundZombieDeath, false), first);
    EXPECT_EQ(audio->countEffects("sounds/zombie_death.mp3"), 2);
}

TEST_F(TZSoundManagerTest, SoundSwitchGatesEffectsAndStopsThoseThatPlay) {
    sound->playSound(TZSoundManager::SoundFootstep2, true);
    sound->playSound(TZSoundManager::SoundPunch, false);
    ASSERT_EQ(audio->playingEffects().size(), 2u);

    settings->setSoundEnabled(false);
    // Both the loop and the one-shot must end when the switch goes off, not just be kept from
    // starting again.
    EXPECT_TRUE(audio->playingEffects().empty());
    audio->clear();
    const unsigned footsteps = sound->playSound(TZSoundManager::SoundFootstep2, true);
    EXPECT_EQ(footsteps, 0u);
    EXPECT_EQ(sound->playSound(TZSoundManager::SoundBonusCoin, false), 0u);
    // A walker that got 0 while sound was off will still hand it back when it stops, and that has
    // to be harmless.
    sound->stopSound(static_cast<int>(footsteps));
    EXPECT_EQ(audio->countEffects(".mp3"), 0);

    settings->setSoundEnabled(true);
    EXPECT_NE(sound->playSound(TZSoundManager::SoundBonusCoin, false), 0u);
}

TEST_F(TZSoundManagerTest, MusicIsRememberedWhileSwitchedOffAndRestartsFromTheStart) {
    const std::string title = full("second", "sounds/music_title");
    const std::string level = full("second", "sounds/music_level");

    sound->playMusic(TZSoundManager::MusicTitle);
    EXPECT_EQ(audio->musicPath(), title);
    EXPECT_TRUE(audio->musicLoops());
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());

    settings->setMusicEnabled(false);
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    audio->clear();
    sound->playMusic(TZSoundManager::MusicLevel);
    EXPECT_TRUE(audio->calls().empty()) << "music off only records the type";
    EXPECT_EQ(sound->currentMusic, TZSoundManager::MusicLevel);

    settings->setMusicEnabled(true);
    EXPECT_EQ(audio->musicPath(), level);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    // Switching on stops whatever the backend holds before it plays, so the remembered track
    // begins at its start and is not resumed.
    EXPECT_EQ(ops(), (std::vector<Op>{Op::StopMusic, Op::PlayMusic}));
    EXPECT_TRUE(audio->calls()[0].releaseData);

    // With false the music stops but its type is kept, which is what lets the switch bring it
    // back.
    sound->stopMusic(false);
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    // Music was already enabled here, so the restart depends on the setter acting even when the
    // value stays the same.
    settings->setMusicEnabled(true);
    EXPECT_EQ(audio->musicPath(), level);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());

    // Forgotten music, or none chosen yet: switching on plays nothing.
    sound->stopMusic(true);
    EXPECT_EQ(sound->currentMusic, TZSoundManager::MusicNone);
    settings->setMusicEnabled(false);
    settings->setMusicEnabled(true);
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    sound->playMusic(TZSoundManager::MusicNone);
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
}

// The browser's copy has Ogg files beside none or the same names in MP3, and its music comes
// after the title: music still on its way plays once it has arrived, and is not taken for
// missing meanwhile.
TEST_F(TZSoundManagerTest, OggIsTakenFirstAndMusicOnItsWayStartsWhenItArrives) {
    // The MP3 from SetUp is still there, so both formats lie side by side in one folder and the
    // Ogg has to be preferred.
    touch("second/sounds/hero_punch.ogg");
    EXPECT_EQ(sound->getSoundPath(TZSoundManager::SoundHeroPunch),
              _dir + "second/sounds/hero_punch.ogg");

    bool coming = true;
    // The callback reports how much of the asked files has arrived: 0.3 for music while coming is
    // true, otherwise 1.0 for complete. It holds a reference to the local variable, so it must be
    // taken out again before the test returns.
    TZLoadingScreen::setDataProgress([&](const std::vector<std::string>& files, bool fetch) {
        EXPECT_FALSE(fetch) << "a sound is never worth a screen's wait";
        return coming && files[0].rfind("sounds/music_", 0) == 0 ? 0.3f : 1.0f;
    });
    std::filesystem::remove(_dir + "second/sounds/music_title.mp3");
    sound->playMusic(TZSoundManager::MusicTitle);
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    EXPECT_FALSE(harness().logContains("not found"));
    sound->filesArrived();  // another package
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());

    touch("second/sounds/music_title.ogg");
    // The file is already on disk and the progress now reads complete; both have to hold before
    // filesArrived can start the music.
    coming = false;
    sound->filesArrived();
    EXPECT_EQ(audio->musicPath(), _dir + "second/sounds/music_title.ogg");
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    audio->clear();
    sound->filesArrived();
    EXPECT_TRUE(audio->calls().empty()) << "music that plays is left alone";

    // Switched off, it stays off when the files come.
    sound->stopMusic(false);
    settings->setMusicEnabled(false);
    audio->clear();
    sound->filesArrived();
    EXPECT_TRUE(audio->calls().empty());
    TZLoadingScreen::setDataProgress(nullptr);
}

// The only test in this program that preloads: the manager preloads once per process.
TEST_F(TZSoundManagerTest, PreloadHandsEveryEffectOverOnceWhileMuted) {
    ASSERT_FALSE(sound->preloaded);
    sound->preloadSoundsStart();
    EXPECT_TRUE(sound->preloaded);
    ASSERT_FALSE(audio->calls().empty());
    // Muting has to be the first call, before any effect is handed over.
    EXPECT_EQ(audio->calls()[0].op, Op::SetEffectsVolume);
    EXPECT_EQ(audio->calls()[0].volume, 0.0f);
    std::vector<std::string> preloaded;
    for (const auto& call : audio->calls()) {
        if (call.op == Op::PreloadEffect) preloaded.push_back(call.path);
    }
    std::vector<std::string> expected;
    for (const std::string& file : kTable) {
        if (!file.empty()) expected.push_back(full("second", file));
    }
    // The comparison covers order and repeats: 33 numbers less 3 gaps give 30 calls, with the
    // zombie death and attack files each handed over twice because two numbers share them.
    EXPECT_EQ(preloaded, expected);

    audio->clear();
    sound->preloadSoundsStart();
    EXPECT_TRUE(audio->calls().empty()) << "a second preload changes nothing, not the volume";
    // Still 0 from the first preload; only preloadSoundsStop brings the volume back to 1.
    EXPECT_EQ(audio->effectsVolume(), 0.0f);

    sound->preloadSoundsStop();
    EXPECT_EQ(audio->effectsVolume(), 1.0f);
}

// ---- the mix of the shipped sounds ----

// What the player hears in the busiest moments of a fight, with the shipped files, mixed the
// way the mixer does (each channel at its gain, summed, music at full volume). The effects all
// start in the same instant and the music is taken at its loudest sample, which is worse than
// any real frame.
class BusyMixTest : public ghtest::EngineTest {
protected:
    void SetUp() override {
        ghtest::EngineTest::SetUp();
        // Must be set before the mixer opens, since SDL picks its audio driver then. The dummy
        // driver lets the test run on a machine without a sound device.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        mixer = engine::SdlMixerAudio::open();
        ASSERT_NE(mixer, nullptr);
    }
    void TearDown() override {
        // The mixer is closed before the base fixture takes down what it set up.
        mixer.reset();
        ghtest::EngineTest::TearDown();
    }
    // Values keep the 16-bit scale, up to 32767, and are not normalised to 1; the clipping limit
    // further down relies on this. EXPECT is used because ASSERT cannot return from a function
    // that yields a value.
    std::vector<float> samples(const std::string& path) {
        std::vector<int16_t> raw;
        int channels = 0;
        EXPECT_TRUE(mixer->decodedSamples(path, raw, channels)) << path;
        EXPECT_EQ(channels, 2);
        return std::vector<float>(raw.begin(), raw.end());
    }
    static float peak(const std::vector<float>& x) {
        float most = 0;
        for (float v : x) most = std::max(most, std::fabs(v));
        return most;
    }
    // The loudest tenth of a second (both channels together).
    static double loudestRms(const std::vector<float>& x) {
        // 4410 frames of two channels are 8820 values, a tenth of a second at 44100 Hz.
        const size_t window = 4410 * 2;
        double best = 0;
        // Windows overlap by half, so a loud spot on one window's edge lies inside the next. Only
        // full windows count: 10000 values give one window and leave the last 1180 unmeasured, and
        // a clip shorter than 8820 values yields 0.
        for (size_t start = 0; start + window <= x.size(); start += window / 2) {
            double sum = 0;
            for (size_t i = start; i < start + window; ++i) sum += double(x[i]) * x[i];
            best = std::max(best, std::sqrt(sum / window));
        }
        return best;
    }
    std::unique_ptr<engine::SdlMixerAudio> mixer;
};

TEST_F(BusyMixTest, ABusyFightOverTheMusicNeverClipsAndTheBlowsStayAboveTheMusic) {
    using S = TZSoundManager;
    TZSoundManager* manager = TZSoundManager::instance();
    struct Moment {
        const char* name;
        std::vector<S::SoundType> oneShots;
        int walkers;  // footstep loops, in step with each other
    };
    const Moment moments[] = {
        {"melee with a pickup",
         {S::SoundHeroPunch, S::SoundPunch, S::SoundZombieOnHit, S::SoundZombieAttack,
          S::SoundDogAttack, S::SoundCatAttack, S::SoundHeroHit, S::SoundBonusCoin},
         4},
        {"a jump attack kills every kind",
         {S::SoundHeroJump, S::SoundZombieDeath, S::SoundGreenDeath, S::SoundDogDeath,
          S::SoundCatDeath, S::SoundZombie4Hit, S::SoundBonusHealth},
         2},
    };
    const std::vector<float> music =
        samples(engine::FileUtils::getInstance()->fullPathForFilename("sounds/music_level.mp3"));
    // Without music both checks below would lose their meaning, as its loudness and its peak would
    // be 0.
    ASSERT_FALSE(music.empty());
    const double musicRms = loudestRms(music);
    for (const Moment& m : moments) {
        SCOPED_TRACE(m.name);
        std::vector<float> mix;
        // Adds one sound to the mix at its gain but returns the samples without the gain, so a
        // caller that measures loudness has to apply it.
        auto add = [&](S::SoundType type) {
            const std::vector<float> x = samples(manager->getSoundPath(type));
            const float gain = TZSoundManager::gainOf(type);
            // The mix grows to the longest sound so far; shorter ones simply end early.
            if (mix.size() < x.size()) mix.resize(x.size(), 0.0f);
            for (size_t i = 0; i < x.size(); ++i) mix[i] += x[i] * gain;
            return x;
        };
        for (S::SoundType type : m.oneShots) {
            const std::vector<float> x = add(type);
            EXPECT_GT(loudestRms(x) * TZSoundManager::gainOf(type), musicRms)
                << manager->getSoundPath(type) << " rises above the loudest of the music";
        }
        // Identical loops add up fully: at a gain of 0.5, four walkers put in twice the amplitude
        // of the footstep file.
        for (int w = 0; w < m.walkers; ++w) add(S::SoundFootstep2);
        // Adding the two peaks bounds the sum however the music lines up with the blows. Peaks of
        // 20000 and 12000 pass with 32000, while 20000 and 13000 fail. Raising a gain to satisfy
        // the loudness check above uses up this headroom.
        EXPECT_LT(peak(mix) + peak(music), 32767.0f);
    }
}

}  // namespace
