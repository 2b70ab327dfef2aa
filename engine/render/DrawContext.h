#pragma once

#include "engine/base/Types.h"
#include "engine/math/AffineTransform.h"
#include "engine/math/Rect.h"
#include "engine/render/DrawList.h"

namespace engine {

class Texture;

// What a node's draw() writes into: the frame's DrawList. Custom-geometry nodes (skeletons,
// trails) override Node::draw and push triangles here, already transformed to world points:
//
//     void MyNode::draw(DrawContext& ctx, const AffineTransform& toWorld, uint8_t opacity) {
//         Vertex v[3];  // fill v[i].x/y = toWorld.apply(local), colour (alpha * opacity / 255), uv
//         ctx.addTriangles(texture, v, 3);
//     }
//
// Keep the same texture across consecutive calls where you can: each change of texture starts a
// new batch (one draw call).
class DrawContext {
public:
    explicit DrawContext(DrawList& list) : _list(list) {}


    void addQuad(Texture* texture, const Vertex corners[4]) { _list.addQuad(texture, corners); }
    void addTriangles(Texture* texture, const Vertex* vertices, size_t vertexCount,
                      const uint16_t* indices, size_t indexCount) {
        _list.addTriangles(texture, vertices, vertexCount, indices, indexCount);
    }
    void addTriangles(Texture* texture, const Vertex* vertices, size_t vertexCount) {
        _list.addTriangles(texture, vertices, vertexCount);
    }

    // A rectangle of local points (e.g. a node's content rectangle) showing the part `texRect`
    // (pixels, origin top-left of the picture) of texture, transformed by toWorld.
    // flipX / flipY mirror the picture inside the rectangle.
    void addTexturedRect(Texture* texture, const Rect& texRect, const Rect& local,
                         const AffineTransform& toWorld, const Color4B& color, bool flipX = false,
                         bool flipY = false);
    // An untextured rectangle.
    void addColorRect(const Rect& local, const AffineTransform& toWorld, const Color4B& color);

private:
    DrawList& _list;
};

}  // namespace engine
