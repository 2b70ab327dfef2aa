#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/base/Types.h"

namespace engine {

class Texture;

// Same memory layout as SDL_Vertex (two floats, four bytes of colour, two floats), so a
// backend can hand the arrays over without copying. Positions are in points, origin
// bottom-left, y up; uv in 0..1 with v = 0 at the top row of the picture; colour multiplies
// the texel (straight alpha).
struct Vertex {
    float x = 0, y = 0;
    Color4B color;
    float u = 0, v = 0;
};

// A run of triangles that share one texture (null: plain coloured triangles). A renderer
// draws one batch with one call.
struct DrawBatch {
    Texture* texture = nullptr;
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
};

// The frame's geometry in drawing order. Consecutive additions with the same texture extend the
// current batch, so a run of quads of one texture costs one draw call. Textures are not
// retained: they must outlive the frame (nodes hold theirs).
class DrawList {
public:
    void clear();

    // Corners in order: bottom-left, bottom-right, top-right, top-left.
    void addQuad(Texture* texture, const Vertex corners[4]);
    // Triangles from a vertex array and indices into it (three per triangle).
    void addTriangles(Texture* texture, const Vertex* vertices, size_t vertexCount,
                      const uint16_t* indices, size_t indexCount);
    // Plain vertex triples, no indices.
    void addTriangles(Texture* texture, const Vertex* vertices, size_t vertexCount);

    const std::vector<Vertex>& vertices() const { return _vertices; }
    // int because SDL_RenderGeometry takes int indices.
    const std::vector<int>& indices() const { return _indices; }
    const std::vector<DrawBatch>& batches() const { return _batches; }
    size_t quadCount() const { return _quads; }

private:
    DrawBatch& batchFor(Texture* texture);

    std::vector<Vertex> _vertices;
    std::vector<int> _indices;
    std::vector<DrawBatch> _batches;
    size_t _quads = 0;
};

}  // namespace engine
