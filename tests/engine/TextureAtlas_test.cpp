// Small pictures from the texture cache share atlas pages, so pictures that used to cost a
// draw call each join one batch; the uv of what is drawn land in the picture's place.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/render/ImageDecoder.h"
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

namespace {

// A picture of the given size and colour, written as a PNG under dir.
std::string writePicture(const std::string& dir, const std::string& name, int w, int h,
                         uint8_t shade) {
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
    for (size_t i = 0; i < px.size(); i += 4) {
        px[i] = shade;
        px[i + 1] = static_cast<uint8_t>(i / 4 % 251);
        px[i + 2] = 7;
        px[i + 3] = 255;
    }
    mkdir(dir.c_str(), 0755);
    const std::string path = dir + "/" + name;
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(px.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
    EXPECT_NE(surface, nullptr);
    EXPECT_EQ(IMG_SavePNG(surface, path.c_str()), 0) << path;
    SDL_FreeSurface(surface);
    return path;
}

}  // namespace

TEST_F(EngineTest, EachFolderHasPagesOfItsOwnThatGrowOnlyAsFarAsItsPicturesNeed) {
    TextureCache* cache = Director::getInstance()->getTextureCache();
    const std::string root = FileUtils::getInstance()->getWritablePath();
    Texture* a = cache->addImage(writePicture(root + "zone_a", "one.png", 300, 100, 10));
    Texture* b = cache->addImage(writePicture(root + "zone_b", "one.png", 300, 100, 20));
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    ASSERT_NE(a->getAtlasPage(), nullptr);
    EXPECT_NE(a->getAtlasPage(), b->getAtlasPage()) << "two folders share a page";

    Texture* page = a->getAtlasPage();
    EXPECT_EQ(page->getPixelsHigh(), TextureAtlas::kRowStep) << "a page holds its first shelf";
    // Shelves that pass the page's bottom make it taller, not a second page.
    std::vector<Texture*> more;
    for (int i = 0; i < 8; ++i) {
        more.push_back(cache->addImage(
            writePicture(root + "zone_a", "more" + std::to_string(i) + ".png", 400, 200, 30)));
        ASSERT_NE(more.back(), nullptr);
        EXPECT_EQ(more.back()->getAtlasPage(), page);
    }
    EXPECT_GT(page->getPixelsHigh(), TextureAtlas::kRowStep);
    EXPECT_LE(page->getPixelsHigh(), TextureAtlas::kPageSize);
    EXPECT_EQ(cache->atlas().pageCount(), 2u);

    // The pictures' own pixels were left to the page, and read back from it unchanged.
    std::vector<uint8_t> decoded;
    int w = 0, h = 0;
    std::string error;
    ASSERT_TRUE(ImageDecoder::decodeFile(root + "zone_a/one.png", w, h, decoded, error));
    EXPECT_TRUE(a->getPixels() == decoded);
}

TEST_F(EngineTest, APageNoPictureUsesGoesWithTheUnusedTextures) {
    TextureCache* cache = Director::getInstance()->getTextureCache();
    const std::string root = FileUtils::getInstance()->getWritablePath();
    RefPtr<Texture> kept(cache->addImage(writePicture(root + "kept", "k.png", 64, 64, 40)));
    cache->addImage(writePicture(root + "gone", "g.png", 64, 64, 50));
    ASSERT_EQ(cache->atlas().pageCount(), 2u);
    step(1);  // the new pictures leave the autorelease pool
    cache->removeUnusedTextures();
    EXPECT_EQ(cache->atlas().pageCount(), 1u) << "the unused folder's page stays";
    EXPECT_EQ(cache->getTextureForKey(root + "gone/g.png"), nullptr);
    // Loaded again, the picture gets a place of its own once more and shows the same pixels.
    Texture* again = cache->addImage(root + "gone/g.png");
    ASSERT_NE(again, nullptr);
    ASSERT_NE(again->getAtlasPage(), nullptr);
    EXPECT_EQ(again->getPixels()[0], 50);
}

// Large pictures that a frame draws among each other (the figures of a fight of several kinds)
// share a sheet's page whatever their folder, each with its white copy beside it: interleaved,
// flashing or not, they cost one draw call, where each picture of its own cost one per change.
TEST_F(EngineTest, PicturesOfOneSheetAndTheirWhiteCopiesDrawInOneBatch) {
    TextureCache* cache = Director::getInstance()->getTextureCache();
    const std::string root = FileUtils::getInstance()->getWritablePath();
    const std::string pathA = writePicture(root + "kind_a", "a.png", 700, 300, 10);
    Texture* a = cache->addImage(pathA, "fight", true);
    Texture* b = cache->addImage(writePicture(root + "kind_b", "b.png", 1000, 500, 20), "fight", true);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    Texture* page = a->getAtlasPage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(b->getAtlasPage(), page);
    EXPECT_EQ(page->getPixelsWide(), TextureCache::kSheetWidth);
    Texture* whiteA = a->getWhiteSilhouette();
    Texture* whiteB = b->getWhiteSilhouette();
    EXPECT_EQ(whiteA->getAtlasPage(), page);
    EXPECT_EQ(whiteB->getAtlasPage(), page);
    EXPECT_EQ(std::vector<uint8_t>(whiteA->getPixels().begin(), whiteA->getPixels().begin() + 4),
              (std::vector<uint8_t>{255, 255, 255, 255}));
    std::vector<uint8_t> decoded;
    int w = 0, h = 0;
    std::string error;
    ASSERT_TRUE(ImageDecoder::decodeFile(pathA, w, h, decoded, error));
    EXPECT_TRUE(a->getPixels() == decoded) << "the picture itself, unchanged, from the page";

    Scene* scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    for (Texture* t : {a, whiteA, b, whiteB, a, b}) scene->addChild(Sprite::createWithTexture(t));
    step(1);
    EXPECT_EQ(Director::getInstance()->getDrawCallsLastFrame(), 1);

    // Dropped and loaded again, picture and copy return to their places.
    const int x = a->getAtlasX(), y = a->getAtlasY();
    RefPtr<Texture> keepPage(page);
    RefPtr<Texture> keepB(b);  // only a goes; b is changed further down
    scene->removeAllChildrenWithCleanup(true);
    step(1);
    cache->removeUnusedTextures();
    ASSERT_EQ(cache->getTextureForKey(pathA), nullptr);
    a = cache->addImage(pathA, "fight", true);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->getAtlasPage(), page);
    EXPECT_EQ(a->getAtlasX(), x);
    EXPECT_EQ(a->getAtlasY(), y);
    EXPECT_EQ(a->getWhiteSilhouette()->getAtlasPage(), page);

    // A picture loaded before on its own stays there; one too wide to stand beside its copy is
    // drawn on its own, and so are a picture whose pixels changed and its copy (the page still
    // shows the old ones).
    const std::string pathC = writePicture(root + "kind_c", "c.png", 700, 300, 30);
    Texture* c = cache->addImage(pathC);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(cache->addImage(pathC, "fight", true), c);
    EXPECT_EQ(c->getAtlasPage(), nullptr);
    Texture* wide = cache->addImage(writePicture(root + "kind_d", "d.png", 1100, 10, 40), "fight", true);
    ASSERT_NE(wide, nullptr);
    EXPECT_EQ(wide->getAtlasPage(), nullptr);
    EXPECT_EQ(wide->getWhiteSilhouette()->getAtlasPage(), nullptr);
    const uint8_t red[4] = {255, 0, 0, 90};
    b->updatePixels(1, 1, red);
    EXPECT_EQ(b->getAtlasPage(), nullptr);
    EXPECT_EQ(b->getWhiteSilhouette()->getAtlasPage(), nullptr);
    EXPECT_EQ(b->getWhiteSilhouette()->getPixels(), (std::vector<uint8_t>{255, 255, 255, 90}));
}

// A skeleton's page is drawn only by its regions, which often end well above its bottom (the
// hero's ends at row 663 of 1024): the sheet keeps the rows drawn and the next picture starts
// right under them. The rows left out read back clear, never as the neighbour's pixels.
TEST_F(EngineTest, ASheetKeepsOnlyTheRowsAPictureIsDrawnFrom) {
    TextureCache* cache = Director::getInstance()->getTextureCache();
    const std::string root = FileUtils::getInstance()->getWritablePath();
    const std::string pathA = writePicture(root + "kind_a", "a.png", 1000, 500, 10);
    Texture* a = cache->addImage(pathA, "fight", true, 200);
    Texture* b = cache->addImage(writePicture(root + "kind_b", "b.png", 1000, 300, 20), "fight", true);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    Texture* page = a->getAtlasPage();
    ASSERT_EQ(b->getAtlasPage(), page);
    EXPECT_EQ(a->getPixelsHigh(), 500) << "its size, and so its uv, stay the picture's";
    const int p = TextureAtlas::kPadding;
    // Its own two rows under the drawn ones stand in for the padding there.
    EXPECT_EQ(b->getAtlasY(), a->getAtlasY() + 200 + p + 2 * p);

    std::vector<uint8_t> decoded;
    int w = 0, h = 0;
    std::string error;
    ASSERT_TRUE(ImageDecoder::decodeFile(pathA, w, h, decoded, error));
    const size_t row = static_cast<size_t>(w) * 4;
    for (Texture* t : {a, a->getWhiteSilhouette()}) {
        const std::vector<uint8_t>& px = t->getPixels();
        ASSERT_EQ(px.size(), decoded.size());
        const bool white = t != a;
        EXPECT_EQ(px[row * 201 + 1], white ? 255 : decoded[row * 201 + 1]) << "a row kept";
        EXPECT_EQ(px[row * 201 + 3], 255);
        EXPECT_EQ(px[row * 202 + 3], 0) << "a row left out reads clear";
        EXPECT_EQ(px[row * 499 + 3], 0) << "where the next picture stands";
    }
}

// A renderer that cannot hold a sheet (an old phone's GPU takes 2048 pixels a side) would show
// nothing of a page it could not upload: its pictures are drawn on their own instead, and no
// folder page grows past what it holds.
TEST_F(EngineTest, PagesNeverOutgrowWhatTheRendererHolds) {
    TextureCache* cache = Director::getInstance()->getTextureCache();
    const std::string root = FileUtils::getInstance()->getWritablePath();
    std::vector<std::string> lines;
    setLogSink([&lines](const std::string& line) { lines.push_back(line); });
    cache->setMaxTextureSide(1100);
    setLogSink(nullptr);
    EXPECT_EQ(lines.size(), 1u) << "one line says why the sheets are off";

    Texture* figure = cache->addImage(writePicture(root + "kind", "f.png", 700, 300, 10), "fight", true);
    ASSERT_NE(figure, nullptr);
    EXPECT_EQ(figure->getAtlasPage(), nullptr);
    EXPECT_EQ(figure->getWhiteSilhouette()->getAtlasPage(), nullptr);
    for (int i = 0; i < 8; ++i) {
        Texture* t = cache->addImage(
            writePicture(root + "zone", "p" + std::to_string(i) + ".png", 500, 300, 20));
        ASSERT_NE(t, nullptr);
        ASSERT_NE(t->getAtlasPage(), nullptr);
        EXPECT_LE(t->getAtlasPage()->getPixelsHigh(), 1100);
    }
    EXPECT_EQ(cache->atlas().pageCount(), 2u) << "the folder's pictures spill onto a second page";
    cache->setMaxTextureSide(0);
}
