/*
 * Turns rectangles in local points into world-space quads and appends them to the DrawList.
 * Texture coordinates are computed against the texture's own size; the list moves them into an
 * atlas page afterwards if there is one.
 */
#include "engine/render/DrawContext.h"

#include <utility>

#include "engine/render/Texture.h"

namespace engine {

void DrawContext::addTexturedRect(Texture* texture, const Rect& texRect, const Rect& local,
                                  const AffineTransform& toWorld, const Color4B& color, bool flipX,
                                  bool flipY) {
    // These defaults show the whole picture, and stay in use when there is no texture or its size
    // is not positive, which also avoids dividing by zero.
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    if (texture && texture->getPixelsWide() > 0 && texture->getPixelsHigh() > 0) {
        float w = static_cast<float>(texture->getPixelsWide());
        float h = static_cast<float>(texture->getPixelsHigh());
        // With a texture 256 pixels wide, texRect from x 64 to 128 gives u0 0.25 and u1 0.5; flipX
        // then swaps the two.
        u0 = texRect.getMinX() / w;
        u1 = texRect.getMaxX() / w;
        v0 = texRect.getMinY() / h;
        v1 = texRect.getMaxY() / h;
    }
    if (flipX) std::swap(u0, u1);
    if (flipY) std::swap(v0, v1);
    Vertex q[4];
    // v0 is the picture's top row, which goes to the rectangle's top edge.
    const Vec2 corners[4] = {{local.getMinX(), local.getMinY()},
                             {local.getMaxX(), local.getMinY()},
                             {local.getMaxX(), local.getMaxY()},
                             {local.getMinX(), local.getMaxY()}};
    const float us[4] = {u0, u1, u1, u0};
    const float vs[4] = {v1, v1, v0, v0};
    for (int i = 0; i < 4; ++i) {
        // Each corner is transformed separately, so a rotated or skewed rectangle keeps its shape.
        Vec2 p = toWorld.apply(corners[i]);
        q[i].x = p.x;
        q[i].y = p.y;
        q[i].color = color;
        q[i].u = us[i];
        q[i].v = vs[i];
    }
    _list.addQuad(texture, q);
}

void DrawContext::addColorRect(const Rect& local, const AffineTransform& toWorld,
                               const Color4B& color) {
    Vertex q[4];
    const Vec2 corners[4] = {{local.getMinX(), local.getMinY()},
                             {local.getMaxX(), local.getMinY()},
                             {local.getMaxX(), local.getMaxY()},
                             {local.getMinX(), local.getMaxY()}};
    for (int i = 0; i < 4; ++i) {
        Vec2 p = toWorld.apply(corners[i]);
        q[i].x = p.x;
        q[i].y = p.y;
        q[i].color = color;
    }
    _list.addQuad(nullptr, q);
}

}  // namespace engine
