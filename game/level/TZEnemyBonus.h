#pragma once

#include "engine/scene/Node.h"

namespace engine {
class Sprite;
}

// A pickup a dead enemy leaves on the road: a coin or a health pack.
class TZEnemyBonus : public engine::Node {
public:
    enum Type { None = 0, Coin = 1, Health = 2 };

    static TZEnemyBonus* create(Type type);
    virtual bool init(Type type);
    // The level has applied the value; plays the pickup sound and leaves the level at once.
    void onPickup();

    Type type = None;
    int value = 0;
    engine::Sprite* picture = nullptr;
    float hitAreaWidth = 20.0f;
    bool isPickedUp = false;
};
