// A texture's white silhouette: the shape of the picture in flat white, made once, kept and
// remade when the picture changes.
#include "engine/render/Texture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"

namespace {

// Builds tiny textures from literal RGBA bytes and compares the silhouette byte by byte: colour
// goes to 255, alpha stays as it was in the picture. One test covers a texture that holds its own
// pixels, the other one whose pixels are left to a page.
TEST(Texture, WhiteSilhouetteKeepsTheShapeAndFollowsNewPixels) {
    const std::vector<uint8_t> pixels = {10, 20, 30, 255, 200, 0, 0, 128, 0, 0, 0, 0};
    engine::RefPtr<engine::Texture> t(engine::Texture::createWithPixels(3, 1, pixels.data()));
    engine::Texture* white = t->getWhiteSilhouette();
    ASSERT_NE(white, nullptr);
    EXPECT_EQ(white->getPixels(),
              (std::vector<uint8_t>{255, 255, 255, 255, 255, 255, 255, 128, 255, 255, 255, 0}));
    EXPECT_EQ(t->getPixels(), pixels) << "the picture itself is untouched";
    EXPECT_EQ(t->getWhiteSilhouette(), white) << "made once";

    const std::vector<uint8_t> next = {1, 2, 3, 7};
    // The new picture is also smaller, 1x1 instead of 3x1, so the kept silhouette has to shrink
    // from twelve bytes to four.
    t->updatePixels(1, 1, next.data());
    EXPECT_EQ(t->getWhiteSilhouette(), white) << "the same object, so renderers re-upload it";
    EXPECT_EQ(white->getPixels(), (std::vector<uint8_t>{255, 255, 255, 7}));
    engine::AutoreleasePool::getInstance()->clear();
}

TEST(Texture, WhiteSilhouetteOfAPictureThatLeftItsPixelsToItsPage) {
    std::vector<uint8_t> page(4 * 2 * 4, 0);
    const uint8_t texel[] = {9, 8, 7, 200};
    // Texel 1 * 4 + 2 = 6, so byte 24: column 2, row 1 of the page, the place given to
    // setAtlasPlacement below. The rest of the page is zero, so reading any other texel would give
    // alpha 0 instead of 200.
    std::copy(std::begin(texel), std::end(texel), page.begin() + (1 * 4 + 2) * 4);
    engine::RefPtr<engine::Texture> sheet(engine::Texture::createWithPixels(4, 2, page.data()));
    const uint8_t own[] = {9, 8, 7, 200};
    engine::RefPtr<engine::Texture> t(engine::Texture::createWithPixels(1, 1, own));
    t->setAtlasPlacement(sheet.get(), 2, 1);
    t->leavePixelsToPage();
    EXPECT_EQ(t->getWhiteSilhouette()->getPixels(), (std::vector<uint8_t>{255, 255, 255, 200}));
    engine::AutoreleasePool::getInstance()->clear();
}

}  // namespace
