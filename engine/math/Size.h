/*
 * Holds a width and height with componentwise arithmetic, and converts to and from Vec2.
 */
#pragma once

#include "engine/math/Vec2.h"

namespace engine {

struct Size {
    float width = 0, height = 0;
    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}
    // Explicit, unlike the conversion to Vec2 below, so a point never silently becomes a size.
    explicit constexpr Size(const Vec2& v) : width(v.x), height(v.y) {}

    Size operator*(float s) const { return {width * s, height * s}; }
    Size operator/(float s) const { return {width / s, height / s}; }
    Size operator+(const Size& o) const { return {width + o.width, height + o.height}; }
    Size operator-(const Size& o) const { return {width - o.width, height - o.height}; }
    bool operator==(const Size& o) const { return width == o.width && height == o.height; }
    bool operator!=(const Size& o) const { return !(*this == o); }
    bool equals(const Size& o) const { return *this == o; }
    // Implicit, so a Size can be passed where a Vec2 is expected; 2.0f * size therefore gives a
    // Vec2, while size * 2.0f stays a Size.
    operator Vec2() const { return {width, height}; }

    static const Size ZERO;
};

inline constexpr Size Size::ZERO{0, 0};

}  // namespace engine
