#include "tests/support/platform/RecordedPlatform.h"

#include <memory>

#include "engine/audio/Audio.h"
#include "engine/backends/sdl/SdlBackend.h"
#include "engine/io/UserDefault.h"
#include "engine/platform/Platform.h"
#include "tests/support/TestHarness.h"

namespace ghtest {

namespace {

engine::RecordingAudio* g_audio = nullptr;
std::vector<MessageBoxCall> g_boxes;

void setUp(Harness&) {
    engine::UserDefault::destroyInstance();
    auto audio = std::make_unique<engine::RecordingAudio>();
    g_audio = audio.get();
    engine::Audio::setBackend(std::move(audio));
    engine::Audio::setEffectsVolume(1.0f);
    // Starts the test with an empty record, whatever the volume call above may have left in it.
    g_audio->clear();
    g_boxes.clear();
    engine::setMessageBoxSink([](const std::string& text, const std::string& title) {
        g_boxes.push_back(MessageBoxCall{text, title});
    });
}

void tearDown(Harness&) {
    engine::UserDefault::destroyInstance();
    engine::Audio::end();
    // Makes a later recordedAudio() call create a new backend instead of using the old pointer.
    // g_boxes keeps its entries until the next set-up or clearMessageBoxes().
    g_audio = nullptr;
    engine::setMessageBoxSink(nullptr);
}

[[maybe_unused]] const bool g_registered = [] {
    // Tests read pictures and text as the game does, through SDL; their sound and boxes are
    // recorded (a test that wants the real mixer opens the default backend itself).
    engine::useSdlBackend();
    Harness::addExtension(setUp, tearDown);
    return true;
}();

}  // namespace

engine::RecordingAudio& recordedAudio() {
    if (!g_audio) {
        // Outside a harness: still record, never open a device.
        auto audio = std::make_unique<engine::RecordingAudio>();
        g_audio = audio.get();
        engine::Audio::setBackend(std::move(audio));
    }
    return *g_audio;
}

const std::vector<MessageBoxCall>& messageBoxes() {
    return g_boxes;
}

void clearMessageBoxes() {
    g_boxes.clear();
}

}  // namespace ghtest
