#pragma once

#include "engine/math/AffineTransform.h"
#include "engine/math/Rect.h"
#include "engine/math/Size.h"
#include "engine/math/Vec2.h"

namespace engine {

// Where a node sits in its parent's space: position, anchor, content size, scale and rotation,
// and the transform they make. A part of Node that knows nothing of the tree; what needs the
// parents (world transforms, conversions) is Node's.
class NodeGeometry {
public:
    virtual ~NodeGeometry() = default;

    virtual void setPosition(const Vec2& position) { _position = position; }
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return _position; }
    void getPosition(float* x, float* y) const;
    float getPositionX() const { return _position.x; }
    float getPositionY() const { return _position.y; }
    void setPositionX(float x) { setPosition(Vec2(x, _position.y)); }
    void setPositionY(float y) { setPosition(Vec2(_position.x, y)); }
    // Normalised (0..1 of the content size); the point of the node that sits at its position.
    virtual void setAnchorPoint(const Vec2& anchor) { _anchorPoint = anchor; }
    const Vec2& getAnchorPoint() const { return _anchorPoint; }
    Vec2 getAnchorPointInPoints() const;
    virtual void setContentSize(const Size& size) { _contentSize = size; }
    const Size& getContentSize() const { return _contentSize; }
    // Negative scales mirror.
    void setScale(float scale) { setScale(scale, scale); }
    virtual void setScale(float scaleX, float scaleY);
    void setScaleX(float scaleX) { setScale(scaleX, _scaleY); }
    void setScaleY(float scaleY) { setScale(_scaleX, scaleY); }
    float getRotation() const { return _rotation; }
    // scaleX; meaningful when both are equal.
    float getScale() const { return _scaleX; }
    float getScaleX() const { return _scaleX; }
    float getScaleY() const { return _scaleY; }
    // Degrees, clockwise positive.
    virtual void setRotation(float degrees) { _rotation = degrees; }

    // Parent space from node space: position, rotation, scale, anchor.
    AffineTransform getNodeToParentTransform() const;
    // The axis-aligned box, in the parent's space, around the transformed content rectangle.
    Rect getBoundingBox() const;

private:
    Vec2 _position;
    Vec2 _anchorPoint;
    Size _contentSize;
    float _scaleX = 1, _scaleY = 1;
    float _rotation = 0;
};

}  // namespace engine
