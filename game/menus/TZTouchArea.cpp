#include "menus/TZTouchArea.h"

#include <algorithm>
#include <initializer_list>

#include "engine/scene/MenuItemLabel.h"
#include "engine/scene/MenuItemSprite.h"

namespace {

// `looks` are what the item draws, each at its origin; the first is the one measured.
void grow(engine::MenuItem* item, std::initializer_list<engine::Node*> looks, float above,
          float below) {
    engine::Node* normal = *looks.begin();
    if (!normal) return;
    const engine::Size drawn = normal->getContentSize();
    const float sx = item->getScaleX(), sy = item->getScaleY();
    if (drawn.width <= 0 || drawn.height <= 0 || sx <= 0 || sy <= 0) return;
    // In the parent's space, from the middle of the drawing.
    const float half = drawn.height * sy * 0.5f;
    const float want = std::max(kFingerPoints, 2 * half);
    const auto within = [half](float length, float limit) {
        return std::clamp(length, half, std::max(half, limit));
    };
    float down = within(want * 0.5f, below);
    const float up = within(want - down, above);
    down = within(want - up, below);
    const float sideways = std::max(kFingerPoints, drawn.width * sx) * 0.5f;

    // The same in the item's own space; the drawing moves inside the larger area by as much as
    // the area grew below and left of it, and the anchor follows it, so that it stays in place.
    const engine::Vec2 offset(sideways / sx - drawn.width * 0.5f, (down - half) / sy);
    const engine::Size area(2 * sideways / sx, (up + down) / sy);
    for (engine::Node* look : looks) {
        if (look) look->setPosition(offset);
    }
    item->setContentSize(area);
    item->setAnchorPoint(engine::Vec2(0.5f, (down / sy) / area.height));
}

}  // namespace

void growTouchArea(engine::MenuItemSprite* item, float above, float below) {
    if (!item) return;
    grow(item, {item->getNormalImage(), item->getSelectedImage(), item->getDisabledImage()}, above,
         below);
}

void growTouchArea(engine::MenuItemLabel* item, float above, float below) {
    // The label is the item's one child.
    if (!item || item->getChildren().empty()) return;
    grow(item, {item->getChildren().front()}, above, below);
}
