#include "engine/render/Renderer.h"

#include "engine/render/Texture.h"

namespace engine {

Renderer::~Renderer() {
    for (Texture* t : _tracked) {
        if (t->getBackendOwner() == this) t->clearBackendHandle();
    }
    _tracked.clear();
}

}  // namespace engine
