#pragma once

#include "engine/base/Types.h"
#include "engine/scene/Layer.h"

namespace engine {

// A layer filled with one colour (e.g. a darkening overlay).
class LayerColor : public Layer {
public:
    // Size::ZERO: the visible size.
    static LayerColor* create(const Color4B& color, const Size& size = Size::ZERO);
    bool initWithColor(const Color4B& color, const Size& size);
    void draw(DrawContext& ctx, const AffineTransform& toWorld, uint8_t opacity,
              const Color3B& color) override;
};

}  // namespace engine
