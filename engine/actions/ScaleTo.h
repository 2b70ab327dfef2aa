#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// Changes the target's scale to (sx, sy) over d seconds.
class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float d, float scale);
    static ScaleTo* create(float d, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    float _endX = 1, _endY = 1;
    float _startX = 1, _startY = 1;
};

}  // namespace engine
