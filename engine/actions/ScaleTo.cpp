/*
 * Moves a node's scale linearly from the value it has at the start to fixed end values.
 */
#include "engine/actions/ScaleTo.h"

#include "engine/scene/Node.h"

namespace engine {

ScaleTo* ScaleTo::create(float d, float scale) {
    return create(d, scale, scale);
}

ScaleTo* ScaleTo::create(float d, float scaleX, float scaleY) {
    auto* a = new ScaleTo();
    a->initWithDuration(d);
    a->_endX = scaleX;
    a->_endY = scaleY;
    a->autorelease();
    return a;
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Read at each start, not in create, so a repeated run begins from the scale the node has
    // then.
    _startX = target->getScaleX();
    _startY = target->getScaleY();
}

void ScaleTo::update(float t) {
    if (!_target) return;
    // Sets the end values directly, because start + (end - start) can be slightly off in float.
    if (t == 1.0f) {
        _target->setScale(_endX, _endY);
        return;
    }
    _target->setScale(_startX + (_endX - _startX) * t, _startY + (_endY - _startY) * t);
}

}  // namespace engine
