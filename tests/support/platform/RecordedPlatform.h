#pragma once

// What a test hears and sees of the platform: every Harness plays sound through a fresh
// RecordingAudio and records message boxes instead of showing them. The key-value store is
// dropped with each harness, so the next one reads its own writable folder.
//
//     ghtest::Harness h;
//     ... play ...
//     EXPECT_EQ(ghtest::recordedAudio().countEffects("sounds/punch_sound.mp3"), 1);
//     ASSERT_EQ(ghtest::messageBoxes().size(), 1u);

#include <string>
#include <vector>

#include "engine/audio/RecordingAudio.h"

namespace ghtest {

struct MessageBoxCall {
    std::string text;
    std::string title;
};

// The recording backend of the harness that is alive (valid until it ends).
engine::RecordingAudio& recordedAudio();
const std::vector<MessageBoxCall>& messageBoxes();
void clearMessageBoxes();

}  // namespace ghtest
