/*
 * Stores one RGBA colour as the node's separate colour and opacity, which draw then receives
 * already combined with what the parents pass down.
 */
#include "engine/scene/LayerColor.h"

#include "engine/render/DrawContext.h"
#include "engine/scene/Director.h"

namespace engine {

LayerColor* LayerColor::create(const Color4B& color, const Size& size) {
    auto* l = new LayerColor();
    if (!l->initWithColor(color, size)) {
        delete l;
        return nullptr;
    }
    l->autorelease();
    return l;
}

bool LayerColor::initWithColor(const Color4B& color, const Size& size) {
    if (!Layer::init()) return false;
    // Layer::init has just set the visible size, so an explicit size has to be applied after it.
    if (size != Size::ZERO) setContentSize(size);
    setColor(Color3B(color.r, color.g, color.b));
    setOpacity(color.a);
    return true;
}

void LayerColor::draw(DrawContext& ctx, const AffineTransform& toWorld, uint8_t opacity,
                      const Color3B& color) {
    if (opacity == 0) return;
    const Size& s = getContentSize();
    ctx.addColorRect(Rect(0, 0, s.width, s.height), toWorld, Color4B(color, opacity));
}

}  // namespace engine
