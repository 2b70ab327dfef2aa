// Pictures and text: decoding, the texture cache, sprites' geometry, labels, and batching of
// same-texture runs into single draw calls.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/io/DurableFile.h"
#include "engine/render/ImageDecoder.h"
#include "tests/support/TestHarness.h"

using namespace engine;
using ghtest::EngineTest;

namespace {

std::string fixture(const std::string& name) {
    return ghtest::Harness::sourceDir() + "/tests/engine/fixtures/textures/" + name;
}

// Makes a 4x4 picture, 64 bytes, with all four channels set to the same shade, alpha included.
// Each call gives a separate texture, and a test that needs one beyond a single scene holds it in
// a RefPtr.
Texture* solidTexture(uint8_t shade) {
    std::vector<uint8_t> px(4 * 4 * 4, shade);
    return Texture::createWithPixels(4, 4, px.data());
}

}  // namespace

TEST_F(EngineTest, PictureDecodesOnceWithRowsTopDown) {
    auto* cache = Director::getInstance()->getTextureCache();
    Texture* t = cache->addImage(fixture("rows_4x2.png"));
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->getPixelsWide(), 4);
    EXPECT_EQ(t->getPixelsHigh(), 2);
    const auto& px = t->getPixels();
    ASSERT_EQ(px.size(), 4u * 2 * 4);
    EXPECT_EQ(px[0], 255);  // first row red
    EXPECT_EQ(px[1], 0);
    // A row is 4 pixels of 4 bytes, so the second starts at byte 16; offsets 1 and 3 from there
    // are its first pixel's green and alpha.
    EXPECT_EQ(px[16 + 1], 255);  // second row green, half transparent, straight alpha
    EXPECT_EQ(px[16 + 3], 128);
    // The same pointer and a cache size of 1 show that the second request was answered from the
    // cache.
    EXPECT_EQ(cache->addImage(fixture("rows_4x2.png")), t);
    EXPECT_EQ(cache->size(), 1u);
}

// A picture that cannot be loaded still gives a usable sprite, with zero size and no texture, that
// draws no quad. Each case has its own file, so its single log line is not swallowed by an earlier
// failure.
TEST_F(EngineTest, MissingOrBrokenPictureLogsOnceAndGivesAnEmptySprite) {
    struct Case {
        const char* name;
        std::string file;
        const char* logPart;
    } cases[] = {
        {"missing", "textures/no_such_picture.png", "no_such_picture.png"},
        {"broken", fixture("broken.png"), "broken.png"},
        // 68 bytes whose header claims 65535x65535: refused before 16 GB of pixels are taken.
        {"too big", fixture("huge_header.png"), "65535x65535 pixels, more than a texture holds"},
    };
    Scene* scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        harness().clearLog();
        Sprite* s = Sprite::create(c.file);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->getContentSize(), Size::ZERO);
        EXPECT_EQ(s->getTexture(), nullptr);
        Sprite::create(c.file);  // asked again: no second line
        EXPECT_EQ(harness().logCount(c.logPart), 1u);
        scene->addChild(s);
        step(1);
        EXPECT_EQ(Director::getInstance()->getLastDrawList().quadCount(), 0u);
        // Taken out so that the next case's quad count covers its own sprite alone.
        s->removeFromParent();
    }
}

// A picture that did not decode is not decoded again each time it is asked for: mended on disk
// meanwhile, it still comes back empty until the cache is emptied.
TEST_F(EngineTest, APictureThatFailedToDecodeIsNotDecodedAgain) {
    // A private copy lets the file's contents change while its path, by which the cache knows it,
    // stays the same.
    const std::string copy = harness().writablePath() + "picture.png";
    auto* files = FileUtils::getInstance();
    auto* cache = Director::getInstance()->getTextureCache();
    for (const char* bad : {"broken.png", "huge_header.png"}) {
        SCOPED_TRACE(bad);
        ASSERT_TRUE(writeFileDurably(copy, files->getStringFromFile(fixture(bad))));
        EXPECT_EQ(cache->addImage(copy), nullptr);
        ASSERT_TRUE(writeFileDurably(copy, files->getStringFromFile(fixture("rows_4x2.png"))));
        // The file on disk is good by now, so this null can only come from the remembered failure.
        EXPECT_EQ(cache->addImage(copy), nullptr);
        EXPECT_EQ(harness().logCount("picture.png"), 1u);
        // Emptying the cache also forgets failures, so the next request reads the file again.
        cache->removeAllTextures();
        ASSERT_NE(cache->addImage(copy), nullptr);
        EXPECT_EQ(cache->addImage(copy)->getPixelsWide(), 4);
        // Without this the next round would be handed the good texture kept under the same path,
        // and its broken file would never be tried.
        cache->removeAllTextures();
        harness().clearLog();
    }
}

TEST(ImageHeaderTest, SizesAreReadFromPngAndJpegHeadersAlone) {
    const std::vector<uint8_t> png =
        FileUtils::getInstance()->getDataFromFile(fixture("huge_header.png"));
    // Start of image, an APP0 segment, then a baseline frame of 300 rows of 5000 columns.
    const std::vector<uint8_t> jpeg = {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x06, 'J',  'F',  'I',  'F',
                                       0xFF, 0xFF, 0xC0, 0x00, 0x11, 0x08, 0x01, 0x2C, 0x13, 0x88};
    // The PNG cut to 20 bytes still has its width, in bytes 16 to 19, but has lost the height that
    // follows. A header must be complete before any size is reported.
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        bool read;
        int width, height;
    } cases[] = {
        {"png", png, true, 65535, 65535},
        {"png cut short", std::vector<uint8_t>(png.begin(), png.begin() + 20), false, 0, 0},
        {"jpeg", jpeg, true, 5000, 300},
        {"jpeg cut short", std::vector<uint8_t>(jpeg.begin(), jpeg.end() - 1), false, 0, 0},
        {"neither", {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0}, false, 0, 0},
    };
    for (const Case& c : cases) {
        int w = 0, h = 0;
        EXPECT_EQ(ImageDecoder::readHeaderSize(c.bytes.data(), c.bytes.size(), w, h), c.read)
            << c.name;
        // Sizes are compared only for headers that could be read; for the others just the false
        // result matters.
        if (c.read) {
            EXPECT_EQ(std::make_pair(w, h), std::make_pair(c.width, c.height)) << c.name;
        }
    }
    // The result is the reason for refusal, empty when the size is accepted. kMaxSide itself is
    // still allowed, one more is not, and neither is a zero side.
    EXPECT_EQ(ImageDecoder::refuseSize(ImageDecoder::kMaxSide, ImageDecoder::kMaxSide), "");
    EXPECT_NE(ImageDecoder::refuseSize(ImageDecoder::kMaxSide + 1, 1), "");
    EXPECT_NE(ImageDecoder::refuseSize(0, 10), "");
}

TEST_F(EngineTest, SpriteQuadFollowsRectFlipTintAndOpacity) {
    Texture* t = solidTexture(200);
    Scene* scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    Sprite* s = Sprite::createWithTexture(t, Rect(1, 0, 2, 4));  // a 2x4 part of a 4x4 picture
    EXPECT_EQ(s->getContentSize(), Size(2, 4));
    s->setPosition(100, 100);
    s->setFlippedX(true);
    s->setColor(Color3B(255, 0, 128));
    s->setOpacity(100);
    scene->addChild(s);
    step(1);
    const auto& v = Director::getInstance()->getLastDrawList().vertices();
    ASSERT_EQ(v.size(), 4u);
    // Bottom-left corner: anchor (0.5, 0.5) puts it at (99, 98); flipped, it shows the right edge.
    EXPECT_FLOAT_EQ(v[0].x, 99);
    EXPECT_FLOAT_EQ(v[0].y, 98);
    // The part covers columns 1 to 3 of 4, so u runs from 0.25 to 0.75, and flipping gives the
    // left corners 0.75. Since v grows downwards in the picture while y grows upwards in the
    // scene, the bottom corner has v = 1.
    EXPECT_FLOAT_EQ(v[0].u, 0.75f);
    EXPECT_FLOAT_EQ(v[0].v, 1.0f);  // bottom of the picture
    EXPECT_FLOAT_EQ(v[2].u, 0.25f);
    EXPECT_FLOAT_EQ(v[2].v, 0.0f);
    // Tint and opacity travel in the vertex colour as set, not multiplied together or with the
    // texture's own pixels.
    EXPECT_EQ(v[0].color, Color4B(255, 0, 128, 100));
    EXPECT_EQ(s->getBoundingBox(), Rect(99, 98, 2, 4));  // flipping keeps the box
}

// A new draw call starts whenever the texture differs from that of the quad before. "aabbbaab"
// splits into aa, bbb, aa and b, which makes 4. Sprites are not regrouped by texture, since that
// would change what covers what, so "ababab" costs 6.
TEST_F(EngineTest, DrawCallsAreRunsOfTheSameTexture) {
    RefPtr<Texture> a(solidTexture(10));  // outlive the scenes that use them
    RefPtr<Texture> b(solidTexture(20));
    struct Case {
        const char* name;
        std::string textures;  // one letter per sprite in drawing order
        int drawCalls;
    } cases[] = {
        {"one texture", "aaaaaa", 1},
        {"two runs", "aaabbb", 2},
        {"interleaved", "ababab", 6},
        {"runs", "aabbbaab", 4},
    };
    Director::getInstance()->runWithScene(Scene::create());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Scene* scene = Scene::create();
        // The sprites share the default z, so the order of adding is the order of drawing.
        for (size_t i = 0; i < c.textures.size(); ++i) {
            Sprite* s = Sprite::createWithTexture(c.textures[i] == 'a' ? a.get() : b.get());
            s->setPosition(10.0f * i, 10);
            scene->addChild(s);
        }
        Director::getInstance()->replaceScene(scene);
        // The counters describe the last frame drawn, so a frame must run after the scene is
        // replaced.
        step(1);
        EXPECT_EQ(Director::getInstance()->getDrawCallsLastFrame(), c.drawCalls);
        EXPECT_EQ(harness().renderer()->quadsLastFrame(), c.textures.size());
    }
}

// A node drawing its own triangles sits between two sprites of the same texture, and all three
// must end up in one batch.
TEST_F(EngineTest, CustomGeometryJoinsTheBatchOfItsTexture) {
    Texture* t = solidTexture(50);
    class Triangles : public Node {
    public:
        Texture* tex = nullptr;
        void draw(DrawContext& ctx, const AffineTransform& toWorld, uint8_t opacity,
                  const Color3B& color) override {
            Vertex v[4];
            const Vec2 local[4] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
            for (int i = 0; i < 4; ++i) {
                Vec2 p = toWorld.apply(local[i]);
                v[i].x = p.x;
                v[i].y = p.y;
                v[i].color = Color4B(color, opacity);
            }
            // Indices count from the start of v, so 0 to 3 are valid. Just the triangle that names
            // 9 is dropped; the two before it remain, which gives this node 6 of the 18 indices.
            const uint16_t idx[] = {0, 1, 2, 0, 2, 3, 0, 1, 9};  // the last one is out of range
            ctx.addTriangles(tex, v, 4, idx, 9);
        }
    };
    Scene* scene = Scene::create();
    scene->addChild(Sprite::createWithTexture(t));
    // A new node starts with a reference of its own; autorelease below gives that up, leaving the
    // scene as the owner.
    auto* tri = new Triangles();
    tri->tex = t;
    tri->setPosition(50, 50);
    tri->autorelease();
    scene->addChild(tri);
    scene->addChild(Sprite::createWithTexture(t));
    Director::getInstance()->runWithScene(scene);
    step(1);
    const DrawList& list = Director::getInstance()->getLastDrawList();
    ASSERT_EQ(list.batches().size(), 1u);
    EXPECT_EQ(list.batches()[0].indexCount, 6u + 6u + 6u);
    // The first sprite takes vertices 0 to 3, so 4 + 2 is this node's corner (10,10), moved by 50
    // to x = 60.
    EXPECT_FLOAT_EQ(list.vertices()[4 + 2].x, 60);
}

TEST_F(EngineTest, UnusedTexturesAreDroppedFromTheCache) {
    auto* cache = Director::getInstance()->getTextureCache();
    Scene* scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    scene->addChild(Sprite::create(fixture("blue_8x8.png")));
    cache->addImage(fixture("rows_4x2.png"));
    // The frame releases the creation references. After it the cache alone holds rows_4x2.png,
    // while the sprite still uses blue_8x8.png.
    step(1);
    cache->removeUnusedTextures();
    EXPECT_EQ(cache->size(), 1u);
    EXPECT_NE(cache->getTextureForKey(fixture("blue_8x8.png")), nullptr);
}

// ---- labels ----

namespace {

// Label tests need a real font. On a machine without one, the skip in SetUp keeps the test body
// from running.
class LabelTest : public EngineTest {
protected:
    void SetUp() override {
        // The base class must set up the harness first, as the test bodies rely on it.
        EngineTest::SetUp();
        font = ghtest::Harness::findTestFont();
        if (font.empty()) GTEST_SKIP() << "no TrueType font found for label tests";
    }
    std::string font;
};

}  // namespace

TEST_F(LabelTest, SizeFollowsTheTextAndRasterisesOnlyOnChange) {
    Label* l = Label::createWithTTF("Coins", font, 40);
    Size one = l->getContentSize();
    EXPECT_GT(one.width, 40);
    EXPECT_GT(one.height, 30);
    EXPECT_EQ(l->getAnchorPoint(), Vec2(0.5f, 0.5f));
    unsigned rasters = l->getRasterCount();

    l->setString("Coins");
    l->setTextColor(Color4B(255, 0, 0, 255));
    l->setColor(Color3B(0, 255, 0));
    // Neither the same text nor a change of colour may draw the glyphs again; just a different
    // string does, once.
    EXPECT_EQ(l->getRasterCount(), rasters);

    l->setString("Coins Coins");
    EXPECT_EQ(l->getRasterCount(), rasters + 1);
    // Twice the word is not exactly twice the width, because of the space between and the glyph
    // edges, so the bound leaves room.
    EXPECT_GT(l->getContentSize().width, one.width * 1.5f);
    l->setString("");
    EXPECT_EQ(l->getContentSize(), Size::ZERO);
}

TEST_F(LabelTest, TwoLinesAreCentredAndTaller) {
    Label* single = Label::createWithTTF("free", font, 30);
    Label* two = Label::createWithTTF("free\ncoins", font, 30, Size::ZERO, TextHAlignment::CENTER);
    EXPECT_GT(two->getContentSize().height, single->getContentSize().height * 1.7f);
    // "free" is narrower than "coins": with centring its ink starts right of the left edge.
    Texture* t = nullptr;
    Director::getInstance()->runWithScene(Scene::create());
    // Only the two-line label joins the scene, so the frame's single batch carries its texture.
    Director::getInstance()->getRunningScene()->addChild(two);
    step(1);
    const DrawList& list = Director::getInstance()->getLastDrawList();
    ASSERT_EQ(list.batches().size(), 1u);
    t = list.batches()[0].texture;
    ASSERT_NE(t, nullptr);
    // Finds the leftmost column with any ink between rowFrom and rowTo, the latter excluded, or -1
    // if there is none. Ink is any pixel whose alpha, the fourth byte of the pixel, is above 0.
    auto firstInkColumn = [&](int rowFrom, int rowTo) {
        for (int x = 0; x < t->getPixelsWide(); ++x) {
            for (int y = rowFrom; y < rowTo; ++y) {
                if (t->getPixels()[(static_cast<size_t>(y) * t->getPixelsWide() + x) * 4 + 3] > 0)
                    return x;
            }
        }
        return -1;
    };
    int h = t->getPixelsHigh();
    // Pixel rows run from the top down, so the upper half holds "free" and the lower half "coins".
    int topLine = firstInkColumn(0, h / 2);
    int bottomLine = firstInkColumn(h / 2, h);
    // The extra pixel keeps soft glyph edges from deciding the result.
    EXPECT_GT(topLine, bottomLine + 1);
}

TEST_F(EngineTest, LabelWithMissingFontLogsAndStaysEmpty) {
    Label* l = Label::createWithTTF("Hello", "fonts/missing.ttf", 30);
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->getContentSize(), Size::ZERO);
    // Changing the text needs the font again, but its absence must not be logged a second time.
    l->setString("Again");
    EXPECT_EQ(harness().logCount("missing.ttf"), 1u);
}

// Calls that add nothing must not open a batch of their own. If the two calls with b did, the
// quads of a on either side would end up in separate draw calls.
TEST_F(EngineTest, DrawListGeometryWithNothingDrawableLeavesTheRunWhole) {
    RefPtr<Texture> a(solidTexture(1));
    RefPtr<Texture> b(solidTexture(2));
    DrawList list;
    Vertex quad[4];
    list.addQuad(a.get(), quad);
    const uint16_t outOfRange[] = {7, 8, 9};
    list.addTriangles(b.get(), quad, 4, outOfRange, 3);  // no valid triangle
    list.addTriangles(b.get(), quad, 2);                 // fewer than three vertices
    list.addQuad(a.get(), quad);
    ASSERT_EQ(list.batches().size(), 1u);
    EXPECT_EQ(list.batches()[0].indexCount, 12u);
    // Two quads of 4 vertices and 6 indices each are all that may remain. The refused triangles
    // leave no vertices behind, and each stored index points at one of the 8.
    EXPECT_EQ(list.vertices().size(), 8u);
    for (int index : list.indices()) EXPECT_LT(index, 8);
}
