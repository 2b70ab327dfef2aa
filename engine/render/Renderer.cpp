/*
 * Drops textures' backend handles when a renderer is destroyed, and times the wait before
 * presenting.
 */
#include "engine/render/Renderer.h"

#include <chrono>

#include "engine/render/Texture.h"

namespace engine {

Renderer::~Renderer() {
    for (Texture* t : _tracked) {
        // Textures owned by another renderer keep their handles.
        if (t->getBackendOwner() == this) t->clearBackendHandle();
    }
    _tracked.clear();
}

void Renderer::waitToPresent() {
    using Clock = std::chrono::steady_clock;
    _lastPresentWait = 0;
    _presentAt = Clock::now();
    // Without a callback the recorded wait stays zero.
    if (!_presentWait) return;
    _presentWait();
    const Clock::time_point end = Clock::now();
    _lastPresentWait = std::chrono::duration<double>(end - _presentAt).count();
    _presentAt = end;
}

}  // namespace engine
