#pragma once

#include "engine/scene/Node.h"
#include "level/TZFightState.h"

namespace engine {
class Sprite;
}

// A pickup a dead enemy leaves on the road, a coin or a health pack: its picture and sound over
// what the rules know of it (TZPickup).
class TZEnemyBonus : public engine::Node, public TZPickup {
public:
    static TZEnemyBonus* create(Type type);
    virtual bool init(Type type);
    // Keeps the rules' x (TZPickup::x) equal to the node's.
    using engine::Node::setPosition;
    void setPosition(const engine::Vec2& position) override;
    // The level has applied the value; plays the pickup sound and leaves the level at once.
    void onPickup();

    engine::Sprite* picture = nullptr;
};
