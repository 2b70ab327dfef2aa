#pragma once

#include <memory>
#include <string>

#include "engine/platform/Application.h"
#include "host/Options.h"

namespace host {

class Autoplay;
class GameInput;

// What every host does around the game's frames, as the options say: the autoplay bot, the
// --level jump, the scripted input and the keyboard on the on-screen buttons after each frame,
// and the screenshots. A host adds its own view and main loop around it.
struct HostRun {
    engine::Application::RunOptions options;
    // Keys and pad buttons move a menu's focus or act through the level's on-screen buttons;
    // the host's view feeds them. Their bindings are read from the writable folder, so a host
    // sets that folder first.
    std::shared_ptr<GameInput> keys;
    // Set with --autoplay.
    std::shared_ptr<Autoplay> bot;

    // False, with the reason, when the script does not parse.
    bool prepare(const Options& options, std::string& error);
    // The process exit code for the application's own: a play-through that did not reach the
    // win is a failure for whoever started it.
    int exitStatus(int appStatus) const;
};

// Saves what the running view drew last as a PNG; one log line when nothing is drawn.
void saveScreenshot(const std::string& path);

// Path of the screenshot taken after `frame` when every K-th frame is saved.
std::string periodicScreenshotPath(const std::string& dir, unsigned long long frame);

}  // namespace host
