/*
 * Checks the static Audio facade against a backend that records its calls, and then the SDL_mixer
 * backend on a driver that makes no sound. Through the facade, a file name is resolved by
 * FileUtils, given a handle and passed on to the current backend; the mixer tests skip that step
 * and hand over full paths and handles of their own. The backend, effects volume, hold, search
 * paths and log sink are shared by the whole process, so the fixtures set them up and clear them
 * around each test. SDL_AUDIODRIVER is not restored, so each test that opens a device sets it
 * first.
 */
#include "engine/audio/Audio.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/NullAudio.h"
#include "engine/audio/RecordingAudio.h"
#include "engine/backends/sdl/SdlMixerAudio.h"
#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"

using engine::Audio;
using engine::RecordingAudio;
using engine::SdlMixerAudio;

namespace {

// Tests run from the source folder.
const std::string kFixtures = "tests/engine/fixtures/audio/";

// Gives each test a fresh recording backend and a captured log, so it can check both what reached
// the backend and what was reported.
class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Drops search paths left by other tests, so that tone.mp3 is found in the fixtures
        // folder.
        engine::FileUtils::getInstance()->reset();
        engine::FileUtils::getInstance()->addSearchPath(kFixtures);
        engine::setLogSink([this](const std::string& line) { logs_.push_back(line); });
        auto rec = std::make_unique<RecordingAudio>();
        // Taken before the move, since Audio owns the backend afterwards. The pointer is valid
        // only until Audio is given another backend or is ended.
        rec_ = rec.get();
        Audio::setBackend(std::move(rec));
        // The volume outlives a change of backend, so a value left by an earlier test would
        // otherwise carry over into this one.
        Audio::setEffectsVolume(1.0f);
        // Forgets whatever the setup itself caused, so tests can expect exactly one call or none.
        rec_->clear();
    }
    void TearDown() override {
        Audio::end();
        // The sink captures this fixture and must not outlive it.
        engine::setLogSink(nullptr);
        engine::FileUtils::getInstance()->reset();
    }
    size_t linesMentioning(const std::string& text) const {
        size_t n = 0;
        // Adds 0 or 1 per line, so a line that holds the text twice still counts once.
        for (const auto& l : logs_) n += l.find(text) != std::string::npos;
        return n;
    }

    RecordingAudio* rec_ = nullptr;
    std::vector<std::string> logs_;
};

TEST_F(AudioTest, EffectsResolveThroughSearchPathsAndReachTheBackend) {
    // Pitch, pan and gain all differ, so passing two of them in the wrong order would show in the
    // recorded call.
    unsigned h = Audio::playEffect("tone.mp3", true, 1.5f, -0.5f, 0.25f);
    ASSERT_NE(h, 0u);
    ASSERT_EQ(rec_->calls().size(), 1u);
    const auto& c = rec_->calls()[0];
    EXPECT_EQ(c.op, RecordingAudio::Op::PlayEffect);
    EXPECT_EQ(c.path, engine::FileUtils::getInstance()->fullPathForFilename("tone.mp3"));
    EXPECT_EQ(c.handle, h);
    EXPECT_TRUE(c.loop);
    EXPECT_FLOAT_EQ(c.pitch, 1.5f);
    EXPECT_FLOAT_EQ(c.pan, -0.5f);
    EXPECT_FLOAT_EQ(c.gain, 0.25f);
    EXPECT_EQ(rec_->countEffects("audio/tone.mp3"), 1);
    EXPECT_TRUE(Audio::isEffectPlaying(h));
    Audio::stopEffect(h);
    EXPECT_FALSE(Audio::isEffectPlaying(h));
}

// Handles must be numbered outside the backend: 60 are drawn over three backends, half stopped
// singly and half together, and no two may match. Otherwise an old handle kept by a caller could
// stop somebody else's sound.
TEST_F(AudioTest, HandlesAreUniqueAndNeverReusedAcrossStopsAndBackends) {
    std::set<unsigned> seen;
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < 20; ++i) {
            unsigned h = Audio::playEffect("tone.mp3");
            ASSERT_NE(h, 0u);
            EXPECT_TRUE(seen.insert(h).second) << "handle reused: " << h;
            if (i % 2) Audio::stopEffect(h);
        }
        Audio::stopAllEffects();
        Audio::setBackend(std::make_unique<RecordingAudio>());
    }
}

// Effects, preloading and music share one memory of missing files, so four attempts on the same
// name give a single line, while a second name gets its own. The backend hears of none of them.
TEST_F(AudioTest, MissingFileStartsNothingAndIsLoggedOncePerFile) {
    EXPECT_EQ(Audio::playEffect("sounds/nope.mp3"), 0u);
    EXPECT_EQ(Audio::playEffect("sounds/nope.mp3", true), 0u);
    Audio::preloadEffect("sounds/nope.mp3");
    Audio::playBackgroundMusic("sounds/nope.mp3", true);
    EXPECT_EQ(Audio::playEffect("sounds/other.mp3"), 0u);
    EXPECT_EQ(linesMentioning("sounds/nope.mp3"), 1u);
    EXPECT_EQ(linesMentioning("sounds/other.mp3"), 1u);
    EXPECT_TRUE(rec_->calls().empty());
    EXPECT_FALSE(Audio::isBackgroundMusicPlaying());
}

// An empty name means no sound and is not reported as a missing file; 0 is the handle that
// playEffect returns when nothing started.
TEST_F(AudioTest, EmptyPathAndZeroHandleAreQuietNoOps) {
    EXPECT_EQ(Audio::playEffect(""), 0u);
    Audio::preloadEffect("");
    Audio::unloadEffect("");
    Audio::stopEffect(0);
    EXPECT_FALSE(Audio::isEffectPlaying(0));
    EXPECT_TRUE(logs_.empty());
    EXPECT_TRUE(rec_->calls().empty());
}

TEST_F(AudioTest, EffectsVolumeIsClampedAndCarriedToANewBackend) {
    struct Case {
        float in, stored;
    };
    // NaN needs its own row because it fails every comparison, so a plain min and max clamp could
    // let it through; it has to become 0. Each row checks both the stored value and what the
    // backend was told.
    for (Case c : {Case{0.5f, 0.5f}, Case{-1.0f, 0.0f}, Case{3.0f, 1.0f}, Case{NAN, 0.0f},
                   Case{0.0f, 0.0f}, Case{1.0f, 1.0f}}) {
        Audio::setEffectsVolume(c.in);
        EXPECT_FLOAT_EQ(Audio::getEffectsVolume(), c.stored) << c.in;
        EXPECT_FLOAT_EQ(rec_->effectsVolume(), c.stored) << c.in;
    }
    // Silence differs from the volume of 1 set in SetUp, so the new backend can only show it if
    // Audio passed it on.
    Audio::setEffectsVolume(0.0f);
    auto fresh = std::make_unique<RecordingAudio>();
    RecordingAudio* next = fresh.get();
    Audio::setBackend(std::move(fresh));
    EXPECT_FLOAT_EQ(next->effectsVolume(), 0.0f);
}

TEST_F(AudioTest, MusicStateFollowsPlayAndStop) {
    Audio::playBackgroundMusic("tone.mp3", true);
    EXPECT_TRUE(Audio::isBackgroundMusicPlaying());
    EXPECT_TRUE(rec_->musicLoops());
    // The flag decides whether the track is let go: with false the music stops but its path stays,
    // with true the path is cleared too.
    Audio::stopBackgroundMusic(false);
    EXPECT_FALSE(Audio::isBackgroundMusicPlaying());
    EXPECT_FALSE(rec_->musicPath().empty());
    Audio::stopBackgroundMusic(true);
    EXPECT_TRUE(rec_->musicPath().empty());
}

TEST_F(AudioTest, AHoldReachesTheBackendAndOutlivesABackendChange) {
    Audio::playEffect("tone.mp3", true);
    Audio::playBackgroundMusic("tone.mp3", true);
    Audio::pauseAll();
    EXPECT_TRUE(Audio::isPaused());
    EXPECT_TRUE(rec_->isPaused());
    // The sounds are held, not stopped: they go on from where they were.
    EXPECT_EQ(rec_->playingEffects().size(), 1u);
    EXPECT_TRUE(Audio::isBackgroundMusicPlaying());

    auto fresh = std::make_unique<RecordingAudio>();
    RecordingAudio* next = fresh.get();
    // Replaces the backend while the hold is on. From here rec_ must not be used, and the rest of
    // the test looks at next.
    Audio::setBackend(std::move(fresh));
    EXPECT_TRUE(next->isPaused()) << "a backend set while held starts held";
    Audio::resumeAll();
    EXPECT_FALSE(Audio::isPaused());
    EXPECT_FALSE(next->isPaused());
    // Held once more so that end() has a hold to forget; without this the last check would pass
    // whatever end() did.
    Audio::pauseAll();
    Audio::end();
    EXPECT_FALSE(Audio::isPaused()) << "a closed audio forgets the hold";
}

// The real mixer, on SDL's silent driver: the test machines have no sound card.
class SdlMixerTest : public AudioTest {
protected:
    // The base setup comes first because full() relies on its search path. Audio keeps its
    // recording backend, and the mixer opened here stands apart from it.
    void SetUp() override {
        AudioTest::SetUp();
        // SDL reads the variable when audio is opened, so it has to be set before open().
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        mixer_ = SdlMixerAudio::open();
        ASSERT_NE(mixer_, nullptr);
        // Some tests expect an empty log, so anything written while opening the device is dropped.
        logs_.clear();
    }
    void TearDown() override {
        // Closes the device before the base teardown removes the log sink. After the facade test
        // the pointer is already empty, and Audio::end() disposes of the mixer.
        mixer_.reset();
        AudioTest::TearDown();
    }
    // The mixer does not search for files itself, so its tests resolve names first.
    std::string full(const std::string& name) {
        return engine::FileUtils::getInstance()->fullPathForFilename(name);
    }
    std::unique_ptr<SdlMixerAudio> mixer_;
};

TEST(SdlMixerFallback, NoUsableDeviceFallsBackToTheSilentDriverWithOneLine) {
    std::vector<std::string> logs;
    engine::setLogSink([&](const std::string& line) { logs.push_back(line); });
    // No driver has this name, so the first attempt to open a device is bound to fail and open()
    // has to fall back.
    setenv("SDL_AUDIODRIVER", "no-such-sound-system", 1);
    auto mixer = SdlMixerAudio::open();
    // Removed before the first ASSERT, which may leave the test early, because the sink refers to
    // a local vector.
    engine::setLogSink(nullptr);
    ASSERT_NE(mixer, nullptr);
    EXPECT_TRUE(mixer->isSilent());
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_NE(logs[0].find("no sound device"), std::string::npos) << logs[0];
}

TEST(SdlMixerFallback, DefaultBackendIsNeverNull) {
    engine::setLogSink([](const std::string&) {});
    setenv("SDL_AUDIODRIVER", "no-such-sound-system", 1);
    auto backend = Audio::createDefaultBackend();
    engine::setLogSink(nullptr);
    ASSERT_NE(backend, nullptr);
    // Uses the path from the source folder, as no fixture has set a search path here. A file that
    // cannot be decoded must give false.
    EXPECT_EQ(backend->playEffect(1, "tests/engine/fixtures/audio/broken.mp3", false, 1, 0, 1),
              false);
}

TEST_F(SdlMixerTest, DecodesMp3AndStopsByHandle) {
    // Looped, so the sound cannot run out by itself before the checks that expect it to be
    // playing.
    ASSERT_TRUE(mixer_->playEffect(7, full("tone.mp3"), true, 1, 0, 1));
    EXPECT_TRUE(mixer_->isEffectPlaying(7));
    EXPECT_FALSE(mixer_->isEffectPlaying(8));
    mixer_->stopEffect(8);
    EXPECT_TRUE(mixer_->isEffectPlaying(7));
    mixer_->stopEffect(7);
    EXPECT_FALSE(mixer_->isEffectPlaying(7));
    EXPECT_TRUE(logs_.empty());
}

TEST_F(SdlMixerTest, ManySimultaneousEffectsEachGetAChannel) {
    const int initial = mixer_->channelCount();
    // Three times the channels there are at the start, so the mixer has to add more instead of
    // refusing a sound or cutting one off.
    const unsigned count = static_cast<unsigned>(initial) * 3;
    for (unsigned h = 1; h <= count; ++h) {
        ASSERT_TRUE(mixer_->playEffect(h, full("tone.mp3"), true, 1, 0, 1)) << h;
    }
    EXPECT_GE(mixer_->channelCount(), static_cast<int>(count));
    for (unsigned h = 1; h <= count; ++h) EXPECT_TRUE(mixer_->isEffectPlaying(h)) << h;
    // All the channels play from one decoded copy of the file.
    EXPECT_EQ(mixer_->cachedEffectCount(), 1u);
    mixer_->stopAllEffects();
    for (unsigned h = 1; h <= count; ++h) EXPECT_FALSE(mixer_->isEffectPlaying(h)) << h;
}

TEST_F(SdlMixerTest, EffectsVolumeChangesEffectsAlreadyPlaying) {
    ASSERT_TRUE(mixer_->playEffect(1, full("tone.mp3"), true, 1, 0, 0.5f));
    ASSERT_TRUE(mixer_->playEffect(2, full("tone.mp3"), true, 1, 0.8f, 1.0f));
    // The mixer's full volume is 128, and an effect gets its gain times the effects volume of
    // that: 0.5 gives 64, and halving the effects volume gives 32. The second effect is panned to
    // 0.8 and still reads 128, so pan stays out of this value.
    EXPECT_EQ(mixer_->effectMixerVolume(1), 64);
    EXPECT_EQ(mixer_->effectMixerVolume(2), 128);
    mixer_->setEffectsVolume(0.5f);
    EXPECT_EQ(mixer_->effectMixerVolume(1), 32);
    EXPECT_EQ(mixer_->effectMixerVolume(2), 64);
    mixer_->setEffectsVolume(0.0f);
    EXPECT_EQ(mixer_->effectMixerVolume(1), 0);
    // An effect started while the volume is 0 must take it over, not only those already playing.
    ASSERT_TRUE(mixer_->playEffect(3, full("tone.mp3"), true, 1, 0, 1.0f));
    EXPECT_EQ(mixer_->effectMixerVolume(3), 0);
}

// Effect, preload and music all fail on the same file, yet only one line is logged, and nothing
// undecodable is kept in the cache.
TEST_F(SdlMixerTest, UndecodableFileIsLoggedOnceAndPlaysNothing) {
    EXPECT_FALSE(mixer_->playEffect(1, full("broken.mp3"), false, 1, 0, 1));
    EXPECT_FALSE(mixer_->playEffect(2, full("broken.mp3"), false, 1, 0, 1));
    mixer_->preloadEffect(full("broken.mp3"));
    EXPECT_FALSE(mixer_->playBackgroundMusic(full("broken.mp3"), true));
    EXPECT_FALSE(mixer_->isBackgroundMusicPlaying());
    EXPECT_EQ(linesMentioning("broken.mp3"), 1u);
    EXPECT_EQ(mixer_->cachedEffectCount(), 0u);
}

TEST_F(SdlMixerTest, UnloadFreesTheDecodedSoundAndStopsItsEffects) {
    mixer_->preloadEffect(full("tone.mp3"));
    EXPECT_EQ(mixer_->cachedEffectCount(), 1u);
    ASSERT_TRUE(mixer_->playEffect(1, full("tone.mp3"), true, 1, 0, 1));
    // Another pitch needs samples of its own, cached as a second entry. Unloading by path has to
    // find that entry too and stop the effects playing from either.
    ASSERT_TRUE(mixer_->playEffect(2, full("tone.mp3"), true, 2.0f, 0, 1));
    EXPECT_EQ(mixer_->cachedEffectCount(), 2u);  // the sound and its higher copy
    mixer_->unloadEffect(full("tone.mp3"));
    EXPECT_EQ(mixer_->cachedEffectCount(), 0u);
    EXPECT_FALSE(mixer_->isEffectPlaying(1));
    EXPECT_FALSE(mixer_->isEffectPlaying(2));
    // Unloading is not final: the file is simply decoded again when it is next played.
    ASSERT_TRUE(mixer_->playEffect(3, full("tone.mp3"), false, 1, 0, 1));
}

TEST_F(SdlMixerTest, MusicPlaysStopsAndSwitchesTracks) {
    ASSERT_TRUE(mixer_->playBackgroundMusic(full("tone.mp3"), true));
    EXPECT_TRUE(mixer_->isBackgroundMusicPlaying());
    mixer_->stopBackgroundMusic(false);
    EXPECT_FALSE(mixer_->isBackgroundMusicPlaying());
    ASSERT_TRUE(mixer_->playBackgroundMusic(full("tone.mp3"), true));
    EXPECT_TRUE(mixer_->isBackgroundMusicPlaying());
    // A failed switch still ends the track that was playing, so the old music does not run on
    // under a request for another.
    EXPECT_FALSE(mixer_->playBackgroundMusic(full("broken.mp3"), true));
    EXPECT_FALSE(mixer_->isBackgroundMusicPlaying());
    mixer_->stopBackgroundMusic(true);
    EXPECT_FALSE(mixer_->isBackgroundMusicPlaying());
}

TEST_F(SdlMixerTest, PauseHoldsEveryEffectAndTheMusicAndWhatStartsMeanwhile) {
    ASSERT_TRUE(mixer_->playEffect(1, full("tone.mp3"), true, 1, 0, 1));
    ASSERT_TRUE(mixer_->playBackgroundMusic(full("tone.mp3"), true));
    mixer_->pauseAll();
    EXPECT_TRUE(mixer_->isEffectHeld(1));
    EXPECT_TRUE(mixer_->isMusicHeld());
    EXPECT_TRUE(mixer_->isEffectPlaying(1)) << "held, not stopped";
    // Started during the hold: the call succeeds and the effect counts as playing, but it waits
    // for resumeAll() like those held before it.
    ASSERT_TRUE(mixer_->playEffect(2, full("tone.mp3"), true, 1, 0, 1));
    EXPECT_TRUE(mixer_->isEffectHeld(2)) << "a sound started in the background is not heard";
    ASSERT_TRUE(mixer_->playBackgroundMusic(full("tone.mp3"), true));
    EXPECT_TRUE(mixer_->isMusicHeld());
    mixer_->resumeAll();
    EXPECT_FALSE(mixer_->isEffectHeld(1));
    EXPECT_FALSE(mixer_->isEffectHeld(2));
    EXPECT_FALSE(mixer_->isMusicHeld());
    EXPECT_TRUE(mixer_->isEffectPlaying(1));
    EXPECT_TRUE(mixer_->isBackgroundMusicPlaying());
}

TEST_F(SdlMixerTest, ThroughTheFacadeHandlesComeFromAudio) {
    // Audio takes over the mixer and mixer_ is empty from here on, so the rest goes through Audio.
    Audio::setBackend(std::move(mixer_));
    unsigned a = Audio::playEffect("tone.mp3", true);
    unsigned b = Audio::playEffect("tone.mp3", true);
    EXPECT_NE(a, 0u);
    EXPECT_NE(b, 0u);
    EXPECT_NE(a, b);
    EXPECT_TRUE(Audio::isEffectPlaying(a));
    Audio::stopEffect(a);
    EXPECT_FALSE(Audio::isEffectPlaying(a));
    EXPECT_TRUE(Audio::isEffectPlaying(b));
    // The file exists and resolves, so the failure comes only from decoding; Audio has to turn the
    // backend's false into the handle 0.
    EXPECT_EQ(Audio::playEffect("broken.mp3"), 0u);
}

}  // namespace
