/*
 * Collects a frame's geometry in three arrays: vertices, indices into them, and batches covering
 * consecutive index ranges. Each add call copies its vertices, lets drawnTexture swap an atlas
 * picture for its page, asks batchFor for the batch, then appends indices. That order matters:
 * batching by page lets different pictures of one page share a batch, and a new batch records the
 * index count as its start.
 */
#include "engine/render/DrawList.h"

#include "engine/render/Texture.h"

namespace engine {

namespace {

// A picture placed in an atlas page is drawn from the page: its uv move into its place there.
Texture* drawnTexture(Texture* texture, Vertex* first, size_t count) {
    if (!texture) return nullptr;
    Texture* page = texture->getAtlasPage();
    if (!page) return texture;
    // A picture 64 pixels wide at x 128 in a 512-pixel page gives su 0.125 and ou 0.25, so its u
    // range 0..1 becomes 0.25..0.375.
    const float su = static_cast<float>(texture->getPixelsWide()) / page->getPixelsWide();
    const float sv = static_cast<float>(texture->getPixelsHigh()) / page->getPixelsHigh();
    const float ou = static_cast<float>(texture->getAtlasX()) / page->getPixelsWide();
    const float ov = static_cast<float>(texture->getAtlasY()) / page->getPixelsHigh();
    for (size_t i = 0; i < count; ++i) {
        first[i].u = ou + first[i].u * su;
        first[i].v = ov + first[i].v * sv;
    }
    return page;
}

}  // namespace

void DrawList::clear() {
    _vertices.clear();
    _indices.clear();
    _batches.clear();
    _quads = 0;
}

DrawBatch& DrawList::batchFor(Texture* texture) {
    // Only the last batch may be extended; joining an earlier one would change the drawing order.
    if (_batches.empty() || _batches.back().texture != texture) {
        DrawBatch b;
        b.texture = texture;
        b.firstIndex = static_cast<uint32_t>(_indices.size());
        _batches.push_back(b);
    }
    return _batches.back();
}

void DrawList::addQuad(Texture* texture, const Vertex corners[4]) {
    int base = static_cast<int>(_vertices.size());
    _vertices.insert(_vertices.end(), corners, corners + 4);
    // The remapping works on the copied vertices, so the caller's array stays unchanged.
    texture = drawnTexture(texture, &_vertices[static_cast<size_t>(base)], 4);
    DrawBatch& batch = batchFor(texture);
    // Two triangles sharing the diagonal from corner 0 to corner 2: base 8 gives 8, 9, 10 and 8,
    // 10, 11.
    const int idx[6] = {base, base + 1, base + 2, base, base + 2, base + 3};
    _indices.insert(_indices.end(), idx, idx + 6);
    batch.indexCount += 6;
    ++_quads;
}

void DrawList::addTriangles(Texture* texture, const Vertex* vertices, size_t vertexCount,
                            const uint16_t* indices, size_t indexCount) {
    if (!vertices || vertexCount == 0 || !indices || indexCount < 3) return;
    // Leftover indices that form no full triangle are dropped: 8 become 6.
    indexCount -= indexCount % 3;
    const size_t batchesBefore = _batches.size();
    int base = static_cast<int>(_vertices.size());
    _vertices.insert(_vertices.end(), vertices, vertices + vertexCount);
    texture = drawnTexture(texture, &_vertices[static_cast<size_t>(base)], vertexCount);
    DrawBatch& batch = batchFor(texture);
    size_t added = 0;
    for (size_t i = 0; i + 2 < indexCount; i += 3) {
        // A triangle pointing outside the given vertices would read past the array.
        if (indices[i] >= vertexCount || indices[i + 1] >= vertexCount ||
            indices[i + 2] >= vertexCount) {
            continue;
        }
        _indices.push_back(base + indices[i]);
        _indices.push_back(base + indices[i + 1]);
        _indices.push_back(base + indices[i + 2]);
        added += 3;
    }
    batch.indexCount += static_cast<uint32_t>(added);
    // Nothing drawable: do not leave an empty batch splitting the runs around it.
    if (added == 0) {
        _vertices.resize(static_cast<size_t>(base));
        // Pop only a batch this call created; one that was already there holds earlier triangles.
        if (_batches.size() > batchesBefore) _batches.pop_back();
    }
}

void DrawList::addTriangles(Texture* texture, const Vertex* vertices, size_t vertexCount) {
    if (!vertices || vertexCount < 3) return;
    vertexCount -= vertexCount % 3;
    int base = static_cast<int>(_vertices.size());
    _vertices.insert(_vertices.end(), vertices, vertices + vertexCount);
    texture = drawnTexture(texture, &_vertices[static_cast<size_t>(base)], vertexCount);
    DrawBatch& batch = batchFor(texture);
    // Every vertex is used once, in order, so the indices simply count up from base.
    for (size_t i = 0; i < vertexCount; ++i) _indices.push_back(base + static_cast<int>(i));
    batch.indexCount += static_cast<uint32_t>(vertexCount);
}

}  // namespace engine
