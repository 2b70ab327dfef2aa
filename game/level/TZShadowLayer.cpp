/*
 * Keeps a list of shadows and, when the layer is drawn, has each paint itself in the order it was
 * added. TZShadow::drawOnLayer() calls add() and drop(); adding a shadow twice changes nothing.
 * The destructor makes the shadows still listed forget the layer, so none calls into a dead one.
 */
#include "level/TZShadowLayer.h"

#include <algorithm>

#include "level/TZShadow.h"

TZShadowLayer* TZShadowLayer::create() {
    auto* layer = new TZShadowLayer();
    if (layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

TZShadowLayer::~TZShadowLayer() {
    for (TZShadow* shadow : _shadows) shadow->leaveLayer();
}

void TZShadowLayer::add(TZShadow* shadow) {
    if (shadow && std::find(_shadows.begin(), _shadows.end(), shadow) == _shadows.end()) {
        _shadows.push_back(shadow);
    }
}

void TZShadowLayer::drop(TZShadow* shadow) {
    _shadows.erase(std::remove(_shadows.begin(), _shadows.end(), shadow), _shadows.end());
}

void TZShadowLayer::draw(engine::DrawContext& ctx, const engine::AffineTransform&, uint8_t,
                         const engine::Color3B&) {
    for (TZShadow* shadow : _shadows) shadow->drawOnTheGround(ctx);
}
