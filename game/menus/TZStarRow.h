#pragma once

// A level's rating as three stars side by side, the earned ones gold, centred on the node's
// position.

#include "engine/scene/Node.h"

class TZStarRow : public engine::Node {
public:
    // `stars` of 3 earned, each star `height` points high.
    static TZStarRow* create(int stars, float height);
    bool init(int stars, float height);

    int stars() const { return _stars; }
    // Width of the whole row, in points.
    float rowWidth() const { return _width; }

private:
    TZStarRow() = default;
    int _stars = 0;
    float _width = 0;
};
