#include "engine/render/Renderer.h"

#include <chrono>

#include "engine/render/Texture.h"

namespace engine {

Renderer::~Renderer() {
    for (Texture* t : _tracked) {
        if (t->getBackendOwner() == this) t->clearBackendHandle();
    }
    _tracked.clear();
}

void Renderer::waitToPresent() {
    _lastPresentWait = 0;
    if (!_presentWait) return;
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    _presentWait();
    _lastPresentWait = std::chrono::duration<double>(Clock::now() - start).count();
}

}  // namespace engine
