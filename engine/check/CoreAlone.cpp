// The engine's core on its own, with no backend handed to it: a game launches, runs a few frames
// in a view that draws nothing and shuts down. Built with every object of the core and nothing
// else, so it also proves the core needs nothing it does not bring.
#include <cstdint>
#include <cstdio>

#include "engine/audio/Audio.h"
#include "engine/platform/Application.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace {

class Bare : public engine::Application {
public:
    bool applicationDidFinishLaunching() override {
        engine::Director::getInstance()->runWithScene(engine::Scene::create());
        engine::Audio::playEffect("nothing.wav");
        return true;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

}  // namespace

int main() {
    Bare app;
    engine::Application::RunOptions options;
    options.frames = 3;
    options.fixedStep = true;
    uint64_t ran = 0;
    options.afterFrame = [&](uint64_t) {
        ran += engine::Director::getInstance()->getRunningScene() != nullptr;
        return true;
    };
    const int status = app.run(options);
    if (status != 0 || ran != 3) {
        std::fprintf(stderr, "engine_core_alone: status %d, %llu of 3 frames ran a scene\n", status,
                     static_cast<unsigned long long>(ran));
        return 1;
    }
    return 0;
}
