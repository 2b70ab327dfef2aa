#pragma once

// The pictures a posed skeleton shows, with their pixels, so tests can ask where a figure is
// really drawn (its opaque pixels) rather than where its picture rectangles reach.

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/Texture.h"
#include "skeletal/Skeleton.h"

namespace leveltest {

// One shown picture of a posed skeleton, in level points: its corners (bottom-left,
// bottom-right, top-right, top-left), their texture coordinates and the page it samples.
struct Picture {
    float x[4], y[4], u[4], v[4];
    const engine::Texture* page = nullptr;

    // Whether the picture is opaque at world point (px, py).
    bool opaqueAt(float px, float py) const {
        const float ex = x[1] - x[0], ey = y[1] - y[0], fx = x[3] - x[0], fy = y[3] - y[0];
        const float det = ex * fy - ey * fx;
        if (std::fabs(det) < 1e-6f) return false;
        const float dx = px - x[0], dy = py - y[0];
        const float s = (dx * fy - dy * fx) / det, t = (ex * dy - ey * dx) / det;
        if (s < 0 || s > 1 || t < 0 || t > 1) return false;
        return alpha(s, t) > 127;
    }
    // Alpha at (s, t) across the picture, s along its bottom edge, t up its left edge.
    int alpha(float s, float t) const {
        const float uu = u[0] + s * (u[1] - u[0]) + t * (u[3] - u[0]);
        const float vv = v[0] + s * (v[1] - v[0]) + t * (v[3] - v[0]);
        const int w = page->getPixelsWide(), h = page->getPixelsHigh();
        const int ix = std::min(w - 1, std::max(0, static_cast<int>(uu * w)));
        const int iy = std::min(h - 1, std::max(0, static_cast<int>(vv * h)));
        return page->getPixels()[(static_cast<size_t>(iy) * w + ix) * 4 + 3];
    }
    void at(float s, float t, float& px, float& py) const {
        px = x[0] + s * (x[1] - x[0]) + t * (x[3] - x[0]);
        py = y[0] + s * (y[1] - y[0]) + t * (y[3] - y[0]);
    }
};

// The pictures of `slots` in a posed skeleton, mirrored when `mirror` and moved right by `dx`.
inline std::vector<Picture> pictures(const skeletal::Skeleton& s, const std::vector<int>& slots,
                                     bool mirror, float dx) {
    std::vector<Picture> out;
    for (int slot : slots) {
        float c[8];
        if (!s.computeQuad(slot, c)) continue;
        const float* uvs = s.getSlots()[static_cast<size_t>(slot)].attachment->uvs;
        Picture p;
        p.page = s.getData().texture.get();
        for (int k = 0; k < 4; ++k) {
            p.x[k] = (mirror ? -c[2 * k] : c[2 * k]) + dx;
            p.y[k] = c[2 * k + 1];
            p.u[k] = uvs[2 * k];
            p.v[k] = uvs[2 * k + 1];
        }
        out.push_back(p);
    }
    return out;
}

// Calls visit(x, y) at the opaque points of a steps x steps grid over the picture until it
// returns true; returns whether it did.
template <typename Visit>
bool anyOpaquePoint(const Picture& p, int steps, const Visit& visit) {
    for (int i = 0; i <= steps; ++i) {
        for (int j = 0; j <= steps; ++j) {
            const float s = static_cast<float>(i) / steps, t = static_cast<float>(j) / steps;
            if (p.alpha(s, t) <= 127) continue;
            float x, y;
            p.at(s, t, x, y);
            if (visit(x, y)) return true;
        }
    }
    return false;
}

// Whether an opaque pixel of `limb` lies on an opaque pixel of any of `body`.
inline bool touches(const Picture& limb, const std::vector<Picture>& body) {
    return anyOpaquePoint(limb, 16, [&](float x, float y) {
        for (const Picture& part : body) {
            if (part.opaqueAt(x, y)) return true;
        }
        return false;
    });
}

// The lowest opaque point of the pictures; +infinity for none.
inline float lowestOpaque(const std::vector<Picture>& shown) {
    float lowest = INFINITY;
    for (const Picture& p : shown) {
        anyOpaquePoint(p, 32, [&](float, float y) {
            lowest = std::min(lowest, y);
            return false;
        });
    }
    return lowest;
}

}  // namespace leveltest
