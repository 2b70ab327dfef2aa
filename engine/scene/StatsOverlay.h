#pragma once

#include "engine/base/RefPtr.h"
#include "engine/render/Texture.h"

namespace engine {

class DrawContext;

// The numbers Director::setDisplayStats shows in the bottom-left corner: frames per second and
// draw calls of the previous frame, refreshed twice a second. Drawn with a built-in pixel font, so
// it needs no font file.
class StatsOverlay {
public:
    StatsOverlay();
    // Feed every drawn frame's dt and the draw calls of the frame before.
    void tick(float dt, int drawCalls);
    void draw(DrawContext& ctx);
    // The text shown, e.g. "FPS 60.0 DC 12".
    const char* text() const { return _text; }

private:
    RefPtr<Texture> _glyphs;
    char _text[32];
    double _accumulated = 0;
    int _frames = 0;
    int _drawCalls = 0;
};

}  // namespace engine
