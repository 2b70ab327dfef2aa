/*
 * Lays out a fixed number of star pictures in a row around the node's origin, the first `stars` of
 * them earned.
 */
#include "menus/TZStarRow.h"

#include "data/TZStars.h"
#include "engine/scene/Sprite.h"

TZStarRow* TZStarRow::create(int stars, float height) {
    auto* row = new TZStarRow();
    if (row->init(stars, height)) {
        row->autorelease();
        return row;
    }
    delete row;
    return nullptr;
}

bool TZStarRow::init(int stars, float height) {
    if (!engine::Node::init()) return false;
    // Held between 0 and kMost: -1 counts as 0, and 5 as 3.
    _stars = stars < 0 ? 0 : stars > TZStars::kMost ? TZStars::kMost : stars;
    // Stars 30 high stand 33 apart, the row is 2 * 33 + 30 = 96 wide, and their centres fall at
    // -33, 0 and 33.
    const float step = height * 1.1f;
    _width = step * (TZStars::kMost - 1) + height;
    for (int i = 0; i < TZStars::kMost; ++i) {
        engine::Sprite* star = engine::Sprite::create(i < _stars ? "textures/gui/star.png"
                                                                 : "textures/gui/star_empty.png");
        const float h = star->getContentSize().height;
        if (h > 0) star->setScale(height / h);
        star->setPosition(-_width * 0.5f + height * 0.5f + step * static_cast<float>(i), 0);
        addChild(star);
    }
    setContentSize(engine::Size(_width, height));
    return true;
}
