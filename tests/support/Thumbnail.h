#pragma once

// A picture as a phone shows it small: the mean colour (over a white backdrop, so what is
// transparent reads as background) of each block of a cells x cells grid. Two pictures a
// player can tell apart at that size differ clearly in their thumbnails.

#include <cmath>
#include <vector>

#include "engine/render/Texture.h"

namespace ghtest {

// The rectangle (x0, y0, w, h) of t, in pixels from the top left.
inline std::vector<float> thumbnail(const engine::Texture& t, int x0, int y0, int w, int h,
                                    int cells) {
    std::vector<float> out(static_cast<size_t>(cells * cells * 3), 0.0f);
    std::vector<int> count(static_cast<size_t>(cells * cells), 0);
    const std::vector<uint8_t>& px = t.getPixels();
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const size_t at = (static_cast<size_t>(y0 + y) * t.getPixelsWide() + x0 + x) * 4;
            const size_t cell = static_cast<size_t>((y * cells / h) * cells + x * cells / w);
            const float a = px[at + 3] / 255.0f;
            for (int c = 0; c < 3; ++c) out[cell * 3 + c] += px[at + c] * a + 255.0f * (1 - a);
            ++count[cell];
        }
    }
    for (size_t i = 0; i < count.size(); ++i) {
        for (int c = 0; c < 3; ++c) out[i * 3 + c] /= count[i] > 0 ? count[i] : 1;
    }
    return out;
}

// Mean absolute difference of two thumbnails, 0 to 255.
inline float thumbnailDifference(const std::vector<float>& a, const std::vector<float>& b) {
    float sum = 0;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) sum += std::fabs(a[i] - b[i]);
    return a.empty() ? 0 : sum / static_cast<float>(a.size());
}

// The largest difference of one block (mean over its colours, 0 to 255): a region of the
// picture that reads differently even where the rest is alike.
inline float thumbnailLargestDifference(const std::vector<float>& a, const std::vector<float>& b) {
    float largest = 0;
    for (size_t i = 0; i + 2 < a.size() && i + 2 < b.size(); i += 3) {
        float d = 0;
        for (size_t c = 0; c < 3; ++c) d += std::fabs(a[i + c] - b[i + c]);
        largest = std::fmax(largest, d / 3);
    }
    return largest;
}

}  // namespace ghtest
