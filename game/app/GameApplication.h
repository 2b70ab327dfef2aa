#pragma once

#include "engine/platform/Application.h"

// The game's entry: one per process, driven by the engine. Launch starts the services kit and
// the ad networks before any scene exists, checks the files the game cannot be played
// without, then runs the first scene (or the screen that names the damaged file).
class GameApplication : public engine::Application {
public:
    // The view's pixel format: RGBA 8-8-8-8, depth 24, stencil 8.
    void initGLContextAttrs() override;
    // Always true: what cannot start (a service, a network) is reported where it fails.
    bool applicationDidFinishLaunching() override;
    // Only the frame loop stops and starts again; the running scene, the music and the
    // effects are left as they are.
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    static constexpr const char* kViewName = "Gravel Havoc";
};
