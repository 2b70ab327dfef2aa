/*
 * Tallies batches and quads instead of drawing: beginFrame zeroes the running counts, submit adds
 * to them, and endFrame copies them out, so the getters keep reporting the last finished frame
 * while the next is counted.
 */
#include "engine/backends/headless/NullRenderer.h"

#include "engine/base/Log.h"
#include "engine/render/DrawList.h"
#include "engine/render/Texture.h"

namespace engine {

NullRenderer::~NullRenderer() = default;

void NullRenderer::beginFrame(const Color4B&) {
    _drawCalls = 0;
    _quads = 0;
}

void NullRenderer::submit(const DrawList& list) {
    for (const DrawBatch& b : list.batches()) {
        // A batch without indices would cost no draw call.
        if (b.indexCount > 0) ++_drawCalls;
    }
    _quads += list.quadCount();
}

void NullRenderer::endFrame() {
    waitToPresent();
    _drawCallsLast = _drawCalls;
    _quadsLast = _quads;
    ++_frames;
}

bool NullRenderer::saveScreenshot(const std::string& path) {
    log("NullRenderer: the headless renderer has no pixels; no screenshot written to %s",
        path.c_str());
    return false;
}

void NullRenderer::releaseTexture(Texture* texture) {
    untrackTexture(texture);
    texture->clearBackendHandle();
}

}  // namespace engine
