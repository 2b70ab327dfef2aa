#pragma once

#include "engine/base/Ref.h"
#include "engine/math/Vec2.h"

namespace engine {

// One finger. Locations are in points, origin bottom-left (world space).
class Touch : public Ref {
public:
    Touch(int id, const Vec2& location) : _id(id), _point(location) {}

    int getID() const { return _id; }
    const Vec2& getLocation() const { return _point; }

    // A finger going down again, for a touch object kept from an earlier one.
    void restart(int id, const Vec2& location) {
        _id = id;
        _point = location;
    }

    void moveTo(const Vec2& location) { _point = location; }

private:
    int _id;
    Vec2 _point;
};

}  // namespace engine
