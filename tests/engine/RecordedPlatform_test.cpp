/*
 * Checks that harnesses created one after another share no state. The first plays a sound, mutes
 * effects, shows a box and saves a number; the second must see none of that, although both are
 * reached through the same global accessors.
 */
#include "tests/support/platform/RecordedPlatform.h"

#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/io/UserDefault.h"
#include "engine/platform/Platform.h"
#include "tests/support/TestHarness.h"

namespace {

TEST(RecordedPlatform, EachHarnessRecordsItsOwnSoundsBoxesAndStore) {
    std::string firstStore;
    {
        ghtest::Harness h;
        EXPECT_NE(engine::Audio::playEffect("sounds/btn_onPress.mp3"), 0u);
        engine::Audio::setEffectsVolume(0.0f);
        engine::messageBox("Posted!", "Twitter");
        engine::UserDefault::getInstance()->setIntegerForKey("coins", 5);
        firstStore = engine::UserDefault::getInstance()->getFilePath();
        EXPECT_EQ(ghtest::recordedAudio().countEffects("sounds/btn_onPress.mp3"), 1);
        ASSERT_EQ(ghtest::messageBoxes().size(), 1u);
        EXPECT_EQ(ghtest::messageBoxes()[0].title, "Twitter");
        EXPECT_FALSE(h.logContains("Posted!"));
    }
    // Built after the first harness is destroyed at the brace above. Leftovers would show as
    // volume 0 instead of 1, or as 5 coins instead of the default 0.
    ghtest::Harness h;
    EXPECT_TRUE(ghtest::recordedAudio().calls().empty());
    EXPECT_EQ(ghtest::recordedAudio().countEffects("btn_onPress.mp3"), 0);
    EXPECT_FLOAT_EQ(engine::Audio::getEffectsVolume(), 1.0f);
    EXPECT_TRUE(ghtest::messageBoxes().empty());
    EXPECT_NE(engine::UserDefault::getInstance()->getFilePath(), firstStore);
    EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey("coins", 0), 0);
}

}  // namespace
