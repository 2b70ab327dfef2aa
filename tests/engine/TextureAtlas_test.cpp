// Small pictures from the texture cache share atlas pages, so pictures that used to cost a
// draw call each join one batch; the uv of what is drawn land in the picture's place.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "tests/support/TestHarness.h"

using namespace engine;
using ghtest::EngineTest;

namespace {

std::string fixture(const std::string& name) {
    return ghtest::Harness::sourceDir() + "/tests/engine/fixtures/textures/" + name;
}

}  // namespace

TEST_F(EngineTest, SmallPicturesFromTheCacheDrawInOneBatch) {
    TextureCache* cache = Director::getInstance()->getTextureCache();
    Texture* blue = cache->addImage(fixture("blue_8x8.png"));
    Texture* rows = cache->addImage(fixture("rows_4x2.png"));
    ASSERT_NE(blue, nullptr);
    ASSERT_NE(rows, nullptr);
    ASSERT_NE(blue->getAtlasPage(), nullptr);
    EXPECT_EQ(blue->getAtlasPage(), rows->getAtlasPage());

    Scene* scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    for (int i = 0; i < 6; ++i) {
        Sprite* s = Sprite::create(fixture(i % 2 ? "blue_8x8.png" : "rows_4x2.png"));
        s->setPosition(20.0f * i, 20);
        scene->addChild(s);
    }
    step(1);
    EXPECT_EQ(Director::getInstance()->getDrawCallsLastFrame(), 1) << "interleaved, yet one page";

    // The first sprite shows rows_4x2: its corners' uv map into its place in the page.
    const DrawList& list = Director::getInstance()->getLastDrawList();
    Texture* page = rows->getAtlasPage();
    ASSERT_EQ(list.batches()[0].texture, page);
    const Vertex& bottomLeft = list.vertices()[0];
    const Vertex& topRight = list.vertices()[2];
    const float pw = static_cast<float>(page->getPixelsWide());
    const float ph = static_cast<float>(page->getPixelsHigh());
    EXPECT_FLOAT_EQ(bottomLeft.u * pw, static_cast<float>(rows->getAtlasX()));
    EXPECT_FLOAT_EQ(bottomLeft.v * ph, static_cast<float>(rows->getAtlasY() + 2));
    EXPECT_FLOAT_EQ(topRight.u * pw, static_cast<float>(rows->getAtlasX() + 4));
    EXPECT_FLOAT_EQ(topRight.v * ph, static_cast<float>(rows->getAtlasY()));
}

TEST_F(EngineTest, AtlasPlacesArePaddedWithEdgePixelsAndReusedAfterReload) {
    TextureCache* cache = Director::getInstance()->getTextureCache();
    Texture* rows = cache->addImage(fixture("rows_4x2.png"));
    ASSERT_NE(rows, nullptr);
    Texture* page = rows->getAtlasPage();
    ASSERT_NE(page, nullptr);
    RefPtr<Texture> keepPage(page);
    const int x = rows->getAtlasX(), y = rows->getAtlasY();
    auto pixel = [&](int px, int py) {
        const auto& p = page->getPixels();
        const size_t at = (static_cast<size_t>(py) * page->getPixelsWide() + px) * 4;
        return std::vector<uint8_t>(p.begin() + at, p.begin() + at + 4);
    };
    auto source = [&](int px, int py) {
        const auto& p = rows->getPixels();
        const size_t at = (static_cast<size_t>(py) * 4 + px) * 4;
        return std::vector<uint8_t>(p.begin() + at, p.begin() + at + 4);
    };
    EXPECT_EQ(pixel(x, y), source(0, 0));
    EXPECT_EQ(pixel(x - 1, y - 1), source(0, 0)) << "corner padding repeats the corner";
    EXPECT_EQ(pixel(x + 4, y + 1), source(3, 1)) << "right padding repeats the right column";

    // Dropped and loaded again, the picture returns to its place; no second page appears.
    cache->removeUnusedTextures();
    Texture* again = cache->addImage(fixture("rows_4x2.png"));
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->getAtlasPage(), page);
    EXPECT_EQ(again->getAtlasX(), x);
    EXPECT_EQ(again->getAtlasY(), y);
    EXPECT_EQ(cache->atlas().pageCount(), 1u);
}

TEST_F(EngineTest, LargePicturesAndGeneratedOnesAreDrawnOnTheirOwn) {
    std::vector<uint8_t> px(600 * 10 * 4, 255);
    Texture* generated = Texture::createWithPixels(600, 10, px.data());
    EXPECT_EQ(generated->getAtlasPage(), nullptr);
    TextureAtlas atlas;
    generated->setPath("wide.png");
    EXPECT_FALSE(atlas.place(generated)) << "wider than a page place allows";
    EXPECT_EQ(generated->getAtlasPage(), nullptr);
}
