#pragma once

#include <memory>
#include <string>
#include <vector>

#include "host/Options.h"
#include "engine/platform/Application.h"

namespace engine {
class Label;
class Scene;
}  // namespace engine

namespace skeletal {
class SkeletonNode;
}

namespace desktop {
using host::Options;
using host::SizeOption;

// Looks at the characters without playing the game:
//   --skeleton NAME [--skin S] [--anim A] [--attach slot=name,slot=name]
//       one character from animations/NAME.json playing A in a loop. In a window, Left/Right
//       step through the animations, Up/Down through the skins, 1-4 dress the hero in an
//       equipment tier; every event is logged as it fires.
//   --contact-sheet FILE
//       writes a PNG of every character in every skin, and the hero in his four tiers.
class SkeletonViewer : public engine::Application {
public:
    // True when the options ask for the viewer rather than the game.
    static bool wanted(const Options& options);
    // Runs the viewer in the desktop host; returns the exit code.
    static int run(const Options& options);

    explicit SkeletonViewer(const Options& options);

    void initGLContextAttrs() override;
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

private:
    engine::Scene* buildCharacterScene();
    engine::Scene* buildContactSheet();
    void installKeys();
    void play();
    void updateCaption();

    Options _options;
    skeletal::SkeletonNode* _body = nullptr;  // owned by the scene
    engine::Label* _caption = nullptr;        // owned by the scene
    std::vector<std::string> _animations;
    std::vector<std::string> _skins;
    size_t _animation = 0;
    size_t _skin = 0;
    int _tier = 0;  // 0: as the file dresses him
    std::string _lastEvent;
};

}  // namespace desktop
