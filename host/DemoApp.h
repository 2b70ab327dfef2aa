#pragma once

#include "engine/platform/Application.h"

namespace host {

// Runs DemoScene: what the host shows when it is built without the game, or with --demo.
class DemoApp : public engine::Application {
public:
    void initGLContextAttrs() override;
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};

}  // namespace host
