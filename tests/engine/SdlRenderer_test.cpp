/*
 * Draws small scenes through the SDL view without a visible window and checks the resulting
 * pixels, for the software and the accelerated renderer alike. One fixture reads a saved
 * screenshot back and probes single points; another draws the same still scene twice, with the CPU
 * shortcuts off and on, and compares every pixel. Plain tests cover how a renderer is chosen, and
 * the last one holds the scaling and tinting routines against SDL's own output. Pictures are built
 * in memory as RGBA rows from the top down, while scene positions count from the bottom left.
 */
#include "engine/backends/sdl/SdlRenderer.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "engine/backends/sdl/SdlBlend.h"
#include "engine/backends/sdl/SdlGLView.h"
#include "engine/render/ImageDecoder.h"
#include "engine/render/Texture.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "tests/support/TestHarness.h"

using namespace engine;

namespace {

constexpr int kW = 320;
constexpr int kH = 180;

// The cast comes first so that the size is worked out in size_t and not in int.
Texture* solid(uint8_t r, uint8_t g, uint8_t b, uint8_t a, int w = 8, int h = 8) {
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
    for (size_t i = 0; i < px.size(); i += 4) {
        px[i] = r;
        px[i + 1] = g;
        px[i + 2] = b;
        px[i + 3] = a;
    }
    return Texture::createWithPixels(w, h, px.data());
}

// Top half red, bottom half green: shows which way up pictures land.
Texture* redOverGreen() {
    const int w = 8, h = 8;
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
            // Row 0 is the top of the picture, so the first four of the eight rows are red.
            p[0] = y < h / 2 ? 255 : 0;
            p[1] = y < h / 2 ? 0 : 255;
            p[2] = 0;
            p[3] = 255;
        }
    }
    return Texture::createWithPixels(w, h, px.data());
}

// Left half red, right half green.
Texture* redBesideGreen() {
    const int w = 8, h = 8;
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
            p[0] = x < w / 2 ? 255 : 0;
            p[1] = x < w / 2 ? 0 : 255;
            p[2] = 0;
            p[3] = 255;
        }
    }
    return Texture::createWithPixels(w, h, px.data());
}

// A sprite covering the point rectangle (x, y, w, h), origin bottom-left.
Sprite* rectSprite(Texture* tex, float x, float y, float w, float h) {
    Sprite* s = Sprite::createWithTexture(tex);
    s->setAnchorPoint(Vec2(0, 0));
    s->setPosition(x, y);
    // Scale is target size over pixel size: an 8 pixel texture meant to be 80 wide gets 10. A test
    // that sets its own scale afterwards replaces this and changes the size.
    s->setScale(w / tex->getPixelsWide(), h / tex->getPixelsHigh());
    return s;
}

// A point to sample and the colour expected there. Points are best kept well inside a shape, since
// edges may be filtered differently by each renderer.
struct Probe {
    const char* what;
    int x, y;  // points, origin bottom-left
    uint8_t r, g, b;
};

// Every test here runs once for each renderer kind in the instantiation further down, so what it
// expects must hold for both.
class SdlRendererTest : public ::testing::TestWithParam<SdlRenderer::Kind> {
protected:
    void SetUp() override {
        ghtest::HarnessOptions o;
        o.frameSize = Size(kW, kH);
        harness_ = std::make_unique<ghtest::Harness>(o);
        SdlGLView::Options vo;
        vo.size = Size(kW, kH);
        vo.headless = true;
        vo.renderer = GetParam();
        // Frames need not wait for a display refresh.
        vo.vsync = false;
        view_ = SdlGLView::create("renderer test", vo);
        ASSERT_NE(view_, nullptr);
        Director::getInstance()->setOpenGLView(view_);
    }
    void TearDown() override { harness_.reset(); }

    // Reads the PNG that saveScreenshot wrote.
    void screenshot(std::vector<uint8_t>& rgba) {
        // Goes through the real file and decoder, so a screenshot with its rows upside down or its
        // channels swapped would fail the probes.
        const std::string path = harness_->writablePath() + "shot.png";
        ASSERT_TRUE(view_->getRenderer()->saveScreenshot(path));
        int w = 0, h = 0;
        std::string error;
        ASSERT_TRUE(ImageDecoder::decodeFile(path, w, h, rgba, error)) << error;
        ASSERT_EQ(w, kW);
        ASSERT_EQ(h, kH);
    }
    // Turns a point counted from the bottom into a byte offset in rows stored from the top. Point
    // (40, 60) is row 119, so its pixel starts at (119 * 320 + 40) * 4 = 152480. The caller must
    // keep x and y inside the window, as nothing is checked here.
    static const uint8_t* at(const std::vector<uint8_t>& rgba, int x, int y) {
        return &rgba[(static_cast<size_t>(kH - 1 - y) * kW + x) * 4];
    }
    void expectProbes(const std::vector<Probe>& probes) {
        std::vector<uint8_t> rgba;
        screenshot(rgba);
        // A failed ASSERT in screenshot only leaves that function. Without this line the probes
        // would index an empty buffer.
        if (HasFatalFailure()) return;
        for (const Probe& p : probes) {
            const uint8_t* px = at(rgba, p.x, p.y);
            // Three steps of leeway, since the renderers may round their blending differently.
            EXPECT_NEAR(px[0], p.r, 3) << p.what;
            EXPECT_NEAR(px[1], p.g, 3) << p.what;
            EXPECT_NEAR(px[2], p.b, 3) << p.what;
        }
    }

    std::unique_ptr<ghtest::Harness> harness_;
    SdlGLView* view_ = nullptr;
};

TEST_P(SdlRendererTest, ScreenshotShowsWhatWasDrawn) {
    Scene* scene = Scene::create();
    scene->addChild(LayerColor::create(Color4B(0, 0, 255, 255), Size(kW, kH)));
    // Way up: red is the top half of the picture.
    scene->addChild(rectSprite(redOverGreen(), 0, 0, 80, 80));
    // Straight alpha: half-transparent white over blue.
    scene->addChild(rectSprite(solid(255, 255, 255, 128), 100, 0, 40, 40));
    // Tint multiplies the texel.
    Sprite* tinted = rectSprite(solid(255, 255, 255, 255), 160, 0, 40, 40);
    tinted->setColor(Color3B(255, 255, 0));
    scene->addChild(tinted);
    // Node opacity over blue.
    Sprite* faded = rectSprite(solid(255, 0, 0, 255), 220, 0, 40, 40);
    faded->setOpacity(128);
    scene->addChild(faded);
    // Drawn later, drawn on top.
    scene->addChild(rectSprite(solid(0, 0, 0, 255), 100, 100, 60, 60));
    // This covers x 130 to 190 and the black one x 100 to 160, so (150, 150) lies in both and
    // shows which is on top, while (110, 110) is black alone.
    scene->addChild(rectSprite(solid(255, 255, 255, 255), 130, 130, 60, 40));
    // Mirrored sideways: green on the left.
    Sprite* mirrored = rectSprite(redBesideGreen(), 220, 100, 80, 30);
    mirrored->setFlippedX(true);
    scene->addChild(mirrored);
    // Turned upside down by a negative scale: red at the bottom.
    Sprite* upsideDown = rectSprite(redOverGreen(), 220, 140, 80, 40);
    upsideDown->setScale(upsideDown->getScaleX(), -upsideDown->getScaleY());
    // With its anchor at the bottom left, a negative height hangs down from the position. Moved to
    // y 180 it fills 140 to 180 again, now with red in the lower half.
    upsideDown->setPositionY(180);
    scene->addChild(upsideDown);
    // A quarter turn: the red half (the top) now faces right.
    Sprite* turned = rectSprite(redOverGreen(), 0, 0, 60, 60);
    // A node turns about its anchor, so the anchor moves to the centre before the sprite is
    // placed. At (40, 130) it then covers x 10 to 70 and y 100 to 160, turned or not.
    turned->setAnchorPoint(Vec2(0.5f, 0.5f));
    turned->setPosition(40, 130);
    turned->setRotation(90);
    scene->addChild(turned);
    Director::getInstance()->runWithScene(scene);
    harness_->step(2);

    // The mixed colours follow from straight alpha. White at 128 over blue gives 255 * 128 / 255 =
    // 128 in red and green and leaves blue full; red at 128 leaves 127 of the blue.
    expectProbes({
        {"background", 300, 170, 0, 0, 255},
        {"picture top is red", 40, 60, 255, 0, 0},
        {"picture bottom is green", 40, 20, 0, 255, 0},
        {"half-transparent white over blue", 120, 20, 128, 128, 255},
        {"white tinted yellow", 180, 20, 255, 255, 0},
        {"red at opacity 128 over blue", 240, 20, 128, 0, 127},
        {"earlier sprite where not covered", 110, 110, 0, 0, 0},
        {"later sprite on top", 150, 150, 255, 255, 255},
        {"mirrored: left is green", 240, 115, 0, 255, 0},
        {"mirrored: right is red", 290, 115, 255, 0, 0},
        {"upside down: bottom is red", 260, 150, 255, 0, 0},
        {"upside down: top is green", 260, 170, 0, 255, 0},
        {"quarter turn clockwise: red on the right", 55, 130, 255, 0, 0},
        {"quarter turn clockwise: green on the left", 25, 130, 0, 255, 0},
    });
    EXPECT_GE(view_->getRenderer()->drawCallsLastFrame(), 1);
}

TEST_P(SdlRendererTest, ChangedPixelsAreUploadedAgain) {
    Texture* tex = solid(255, 0, 0, 255);
    Scene* scene = Scene::create();
    scene->addChild(rectSprite(tex, 0, 0, kW, kH));
    Director::getInstance()->runWithScene(scene);
    harness_->step(1);
    expectProbes({{"first upload", 10, 10, 255, 0, 0}});

    // The new picture is 16 by 16 where the first was 8 by 8, so the renderer cannot just
    // overwrite the pixels of its old texture.
    std::vector<uint8_t> green(16 * 16 * 4, 0);
    for (size_t i = 1; i < green.size(); i += 4) green[i] = 255, green[i + 2] = 0;
    // Has to follow the loop above, which writes 0 to the alpha byte at i + 2; without this pass
    // the picture would be fully clear.
    for (size_t i = 3; i < green.size(); i += 4) green[i] = 255;
    tex->updatePixels(16, 16, green.data());
    harness_->step(1);
    expectProbes({{"after updatePixels", 10, 10, 0, 255, 0}});
}

TEST_P(SdlRendererTest, TexturesOutliveOrPrecedeTheRendererSafely) {
    // This reference carries the texture past the end of the scene and of the first renderer.
    RefPtr<Texture> kept(solid(0, 255, 0, 255));
    {
        Scene* scene = Scene::create();
        scene->addChild(rectSprite(kept.get(), 0, 0, kW, kH));
        // Ends with the block, so from then on this texture lives only through the sprite that
        // shows it.
        RefPtr<Texture> shortLived(solid(255, 0, 0, 255));
        scene->addChild(rectSprite(shortLived.get(), 0, 0, 10, 10));
        Director::getInstance()->runWithScene(scene);
        harness_->step(1);
        // The owner is the renderer holding the uploaded copy, and it is set by drawing.
        EXPECT_EQ(kept->getBackendOwner(), view_->getRenderer());
    }
    // The window goes away while the texture lives on; a new window uploads it afresh.
    Director::getInstance()->reset();
    // The scenes go first, then the view and its renderer. The texture must forget its owner here,
    // or it would later point to a renderer that no longer exists.
    Director::getInstance()->setOpenGLView(nullptr);
    EXPECT_EQ(kept->getBackendOwner(), nullptr);

    SdlGLView::Options vo;
    vo.size = Size(kW, kH);
    vo.headless = true;
    vo.renderer = GetParam();
    view_ = SdlGLView::create("second", vo);
    ASSERT_NE(view_, nullptr);
    Director::getInstance()->setOpenGLView(view_);
    Scene* scene = Scene::create();
    scene->addChild(rectSprite(kept.get(), 0, 0, kW, kH));
    Director::getInstance()->runWithScene(scene);
    harness_->step(1);
    // The pixels kept in the texture must be enough to upload it again, as its first copy went
    // with the old renderer.
    expectProbes({{"re-uploaded to the new renderer", 100, 100, 0, 255, 0}});
}

TEST_P(SdlRendererTest, UnwritableScreenshotPathFailsWithOneLine) {
    Director::getInstance()->runWithScene(Scene::create());
    harness_->step(1);
    // Start-up lines are dropped, so the count below covers the failed save alone.
    harness_->clearLog();
    EXPECT_FALSE(view_->getRenderer()->saveScreenshot("/nonexistent-folder/x/shot.png"));
    EXPECT_EQ(harness_->logLines().size(), 1u);
}

// The CPU path's shortcuts (blits from pictures kept scaled and mirrored, opaque rows without
// blending, culling, the clear left out under an opaque backdrop, runs of triangles in one
// call) against the plain copies and triangles they replace, on the same frame.
class SoftwareShortcutsTest : public SdlRendererTest {
protected:
    // The switch takes effect on the next frame, so one is drawn before reading back. The setting
    // stays as it was last left. EXPECT is used because an ASSERT cannot stand in a function that
    // returns a value.
    std::vector<uint8_t> frame(bool shortcuts) {
        SdlRenderer* r = view_->getSdlRenderer();
        r->setCpuShortcuts(shortcuts);
        harness_->step(1);
        int w = 0, h = 0;
        std::vector<uint8_t> rgba;
        EXPECT_TRUE(r->readPixels(w, h, rgba));
        return rgba;
    }
    // Every channel of every pixel within `tolerance`; says where the first difference is.
    void expectSamePixels(const char* what, int tolerance = 2) {
        // The two frames may differ only in the way they were drawn, so the scene has to stand
        // still: an action or a timer in it would show up as a difference.
        const std::vector<uint8_t> plain = frame(false);
        const std::vector<uint8_t> cheap = frame(true);
        ASSERT_EQ(plain.size(), cheap.size());
        size_t off = 0;
        int worst = 0;
        for (size_t i = 0; i < plain.size(); ++i) {
            if (i % 4 == 3) continue;  // the window has no alpha to show
            const int d = std::abs(plain[i] - cheap[i]);
            // Counts channels, not pixels, so one wrong pixel can add up to three.
            if (d > tolerance) ++off;
            // Also tracks differences within the tolerance, so it may be above zero when nothing
            // failed.
            worst = std::max(worst, d);
        }
        EXPECT_EQ(off, 0u) << what << ": worst difference " << worst;
    }
};

// A picture with its top half opaque and its bottom half see-through.
Texture* halfOpaque(int w, int h) {
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
            // Red grows with x and green with y, so a copy that is shifted, mirrored or taken from
            // the wrong row changes colour and cannot pass unnoticed.
            p[0] = static_cast<uint8_t>(x * 255 / w);
            p[1] = static_cast<uint8_t>(y * 255 / h);
            p[2] = 90;
            // Below the middle, alpha runs from 0 at the left to just under 255: 64 pixels wide it
            // ends at 63 * 255 / 64 = 251. The upper rows are fully opaque, so one picture
            // exercises both kinds of row.
            p[3] = y < h / 2 ? 255 : static_cast<uint8_t>(x * 255 / w);
        }
    }
    return Texture::createWithPixels(w, h, px.data());
}

TEST_P(SoftwareShortcutsTest, DrawTheSamePixelsAsThePlainPath) {
    struct Case {
        const char* what;
        std::function<void(Scene*)> build;
    };
    const std::vector<Case> cases = {
        {"opaque backdrop at its own size, see-through rows over the clear colour",
         [](Scene* s) {
             // Drawn at scale 1, but its lower half lets the clear colour through, so the clear
             // may not be left out although the picture covers the whole screen.
             Sprite* back = rectSprite(halfOpaque(kW, kH), 0, 0, kW, kH);
             s->addChild(back);
             s->addChild(rectSprite(solid(255, 255, 255, 128), 40, 40, 60, 60));
         }},
        {"opaque fill over the screen, then an opaque picture at its own size",
         [](Scene* s) {
             // This fill hides the whole screen, which makes it a backdrop under which the clear
             // can be skipped without a visible change.
             s->addChild(LayerColor::create(Color4B(20, 200, 40, 255), Size(kW, kH)));
             s->addChild(rectSprite(redOverGreen(), 10, 10, 8, 8));
             s->addChild(LayerColor::create(Color4B(0, 0, 255, 100), Size(kW, 50)));
         }},
        {"scaled, mirrored and tinted pictures, some partly or wholly off screen",
         [](Scene* s) {
             s->addChild(LayerColor::create(Color4B(0, 0, 255, 255), Size(kW, kH)));
             // Starts 30 points left of the screen, so the copy must be cut on the side that
             // mirroring swaps.
             Sprite* big = rectSprite(halfOpaque(64, 40), -30, 20, 150, 93);
             big->setFlippedX(true);
             s->addChild(big);
             Sprite* upside = rectSprite(redOverGreen(), 200, 120, 90, 90);
             upside->setFlippedY(true);
             upside->setColor(Color3B(255, 200, 100));
             s->addChild(upside);
             Sprite* faded = rectSprite(halfOpaque(64, 40), 150, 10, 77, 51);
             faded->setOpacity(150);
             s->addChild(faded);
             // These two lie wholly outside, one past the right edge and one ending at -30 on both
             // axes. Culling them must change nothing.
             s->addChild(rectSprite(redBesideGreen(), kW + 10, 0, 50, 50));
             s->addChild(rectSprite(redBesideGreen(), -80, -80, 50, 50));
         }},
        {"turned, tinted and faded pictures side by side, one partly off screen",
         [](Scene* s) {
             s->addChild(LayerColor::create(Color4B(30, 30, 30, 255), Size(kW, kH)));
             // Angles run from 10 to 100 degrees and widths from 40 to 94. By i % 3 the sprites
             // are plain, tinted or faded in turn, so neighbours differ in the state a run of
             // triangles would share. The first, centred at x 5, sticks out on the left.
             for (int i = 0; i < 7; ++i) {
                 Sprite* t = rectSprite(halfOpaque(32, 32), 0, 0, 40 + 9 * i, 40);
                 t->setAnchorPoint(Vec2(0.5f, 0.5f));
                 t->setPosition(5.0f + 45.0f * i, 90.0f + 9.0f * i);
                 t->setRotation(15.0f * i + 10.0f);
                 if (i % 3 == 1) t->setColor(Color3B(200, 255, 90));
                 if (i % 3 == 2) t->setOpacity(170);
                 s->addChild(t);
             }
             // Drawn at a fraction of their size, the parts of a big picture step over
             // several texels a pixel, most rows far from its edges.
             Texture* big = halfOpaque(400, 300);
             // 400 texels squeezed into 60, 90 and 120 points means steps of about 6.7, 4.4 and
             // 3.3 texels a pixel.
             for (int i = 0; i < 3; ++i) {
                 Sprite* t = rectSprite(big, 0, 0, 60 + 30 * i, 45 + 20 * i);
                 t->setAnchorPoint(Vec2(0.5f, 0.5f));
                 t->setPosition(60.0f + 95.0f * i, 130.0f);
                 t->setRotation(-25.0f + 40.0f * i);
                 if (i == 1) t->setOpacity(200);
                 s->addChild(t);
             }
             Sprite* away = rectSprite(redOverGreen(), 0, 0, 40, 40);
             // Far enough to the left that even its turned corners stay off the screen.
             away->setPosition(-200, 90);
             away->setRotation(30);
             s->addChild(away);
         }},
    };
    for (const Case& c : cases) {
        Scene* scene = Scene::create();
        c.build(scene);
        // From the second case on, a scene is already running, so it is swapped. The two steps let
        // the change happen before any frame is compared.
        Director::getInstance()->replaceScene(scene);
        harness_->step(2);
        expectSamePixels(c.what);
    }
}

// The road is a row of tiles scaled to the screen, each starting where the last one ends at a
// fraction of a pixel: no column of the clear colour may show between two of them.
TEST_P(SoftwareShortcutsTest, TilesThatMeetAtFractionsOfAPixelLeaveNoGap) {
    Scene* scene = Scene::create();
    const float width = 20.7f;
    for (int i = 0; i < 12; ++i) {
        // Tile edges fall at 3.6, 24.3, 45.0 and so on up to 252. Position and width have to be
        // rounded together: rounding each tile's width by itself could leave a column uncovered.
        scene->addChild(rectSprite(solid(250, 250, 250, 255, 16, 16), 3.6f + width * i, 60, width, 30));
    }
    Director::getInstance()->runWithScene(scene);
    harness_->step(1);
    for (bool shortcuts : {false, true}) {
        SCOPED_TRACE(shortcuts ? "cheap path" : "plain path");
        const std::vector<uint8_t> px = frame(shortcuts);
        // Row 105 from the top is about 75 points up, halfway through tiles that reach from 60 to
        // 90.
        const int row = kH - 75;  // through the middle of the tiles, rows top down
        int gaps = 0;
        // Stops short of both ends, where a partly covered column would be no gap between tiles.
        for (int x = 5; x < static_cast<int>(3.6f + width * 12) - 1; ++x) {
            // Only red is looked at: the tiles have 250 there, so anything under 200 means that
            // something else shows through.
            gaps += px[(static_cast<size_t>(row) * kW + x) * 4] < 200 ? 1 : 0;
        }
        EXPECT_EQ(gaps, 0);
    }
}

TEST_P(SoftwareShortcutsTest, KeptPicturesGoOnceNotDrawnAndStayBoundedWhileTheSizeChanges) {
    Scene* scene = Scene::create();
    Sprite* pulsing = rectSprite(halfOpaque(32, 32), 10, 10, 40, 40);
    scene->addChild(pulsing);
    Director::getInstance()->runWithScene(scene);
    SdlRenderer* r = view_->getSdlRenderer();
    for (int i = 0; i < 120; ++i) {
        // Sixty sizes, gone through twice, from 1 to 3.95 times the picture. A scaled copy kept
        // for each of them would pass the limit of 40 checked below, so old ones must go while new
        // ones are made.
        pulsing->setScale(1.0f + 0.05f * static_cast<float>(i % 60));
        harness_->step(1);
    }
    EXPECT_GE(r->keptPictures(), 1u);
    EXPECT_LE(r->keptPictures(), 40u);
    pulsing->setVisible(false);
    // Hidden, the sprite asks for no copy, and forty frames must be enough for every kept one to
    // be dropped.
    harness_->step(40);
    EXPECT_EQ(r->keptPictures(), 0u);
    // The byte count is checked beside the number of pictures, so that a size added on keeping and
    // not taken off on dropping shows up.
    EXPECT_EQ(r->keptPictureBytes(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Software, SoftwareShortcutsTest,
                         ::testing::Values(SdlRenderer::Kind::Software));

TEST(SdlRendererChoice, AutoDrawsOnTheCpuWhenTheGLWouldAndSaysWhyInOneLine) {
    ghtest::HarnessOptions o;
    o.frameSize = Size(kW, kH);
    ghtest::Harness harness(o);
    // Mesa's switch for a GL that draws on the CPU, whatever the machine has.
    const char* before = std::getenv("LIBGL_ALWAYS_SOFTWARE");
    // Copied because setenv may invalidate the pointer that getenv returned.
    const std::string saved = before ? before : "";
    // Has to be set before the view is created, as that is when the Auto kind is settled.
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    SdlGLView::Options vo;
    vo.size = Size(kW, kH);
    vo.headless = true;
    vo.renderer = SdlRenderer::Kind::Auto;
    vo.vsync = false;
    harness.clearLog();
    RefPtr<SdlGLView> view(SdlGLView::create("choice", vo));
    // The environment belongs to the whole process, so it is put back before the first ASSERT; a
    // failure would otherwise leave later tests drawing with it.
    if (before) {
        setenv("LIBGL_ALWAYS_SOFTWARE", saved.c_str(), 1);
    } else {
        unsetenv("LIBGL_ALWAYS_SOFTWARE");
    }
    // The view is declared after the harness and so is released before it.
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->getSdlRenderer()->isSoftware());
    EXPECT_EQ(harness.logCount("renderer: "), 1u);
    EXPECT_TRUE(harness.logContains("renderer: software (")) << "the line says which and why";
}

TEST(SdlRendererChoice, SoftwareGLsAreKnownByTheirRendererString) {
    // One of the hardware rows also mentions LLVM, so that word alone must not decide. An empty
    // name counts as hardware.
    const struct {
        const char* renderer;
        bool software;
    } cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Google SwiftShader", true},
        {"ANGLE (Google, Vulkan 1.3.0 (SwiftShader Device (Subzero)), SwiftShader driver)", true},
        {"Mesa DRI Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49)", false},
        {"NVIDIA GeForce GTX 1080/PCIe/SSE2", false},
        {"", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SdlRenderer::isSoftwareGL(c.renderer), c.software) << c.renderer;
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, SdlRendererTest,
                         ::testing::Values(SdlRenderer::Kind::Software,
                                           SdlRenderer::Kind::Accelerated),
                         [](const auto& info) {
                             return info.param == SdlRenderer::Kind::Software ? "Software"
                                                                              : "Accelerated";
                         });

}  // namespace

// The CPU path scales, mirrors and tints its copies itself; the pixels must be those SDL's own
// software renderer and blitter make, so that what the player sees does not depend on who drew it.
TEST(SdlPixelWork, ScalingAndTintingGiveSdlsOwnPixels) {
#if !defined(__SSE2__)
    GTEST_SKIP() << "SDL's scaling without SSE2 rounds in other steps";
#endif
    ghtest::Harness harness;
    // The hint only counts if it is set before the video subsystem starts.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("pixels", 0, 0, 16, 16, SDL_WINDOW_HIDDEN);
    ASSERT_NE(window, nullptr);
    // Target textures are needed because every case below is drawn into a texture of its own size.
    SDL_Renderer* r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    ASSERT_NE(r, nullptr);
    // A fixed seed gives the same pixels on every run, so a failure can be repeated. The shift
    // drops the low bits, which repeat after short periods in a generator of this kind.
    uint32_t seed = 12345;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return seed >> 8;
    };
    const int tw = 37, th = 29;
    std::vector<uint8_t> rgba(static_cast<size_t>(tw) * th * 4);
    for (uint8_t& v : rgba) v = static_cast<uint8_t>(next());
    SDL_Texture* tex = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, tw, th);
    SDL_UpdateTexture(tex, nullptr, rgba.data(), tw * 4);
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
    // Without blending a copy replaces the target, alpha included, so the result depends on the
    // scaling alone and not on what the new target held.
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_NONE);

    // Up, down, one way only, by a pixel, mirrored either way or both, from a part of the page.
    const struct {
        SDL_Rect part;
        int w, h, flip;
    } cases[] = {
        {{0, 0, tw, th}, 90, 71, SDL_FLIP_NONE},       {{3, 2, 20, 11}, 7, 5, SDL_FLIP_NONE},
        {{0, 0, tw, th}, tw + 1, th, SDL_FLIP_HORIZONTAL}, {{5, 7, 9, 13}, 9, 40, SDL_FLIP_VERTICAL},
        {{1, 1, 30, 25}, 61, 12, SDL_FLIP_HORIZONTAL | SDL_FLIP_VERTICAL},
        {{10, 4, 1, 1}, 6, 3, SDL_FLIP_NONE},          {{0, 0, tw, th}, tw, th, SDL_FLIP_HORIZONTAL},
    };
    std::vector<int> columns;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + " flip " + std::to_string(c.flip));
        SDL_Texture* target =
            SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, c.w, c.h);
        SDL_SetRenderTarget(r, target);
        SDL_RenderCopyEx(r, tex, &c.part, nullptr, 0, nullptr, static_cast<SDL_RendererFlip>(c.flip));
        std::vector<uint8_t> sdl(static_cast<size_t>(c.w) * c.h * 4), own(sdl.size());
        // Reads from the current render target, so it must come before the target is unset below,
        // and the texture may only be destroyed after that.
        ASSERT_EQ(SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_RGBA32, sdl.data(), c.w * 4), 0);
        SDL_SetRenderTarget(r, nullptr);
        SDL_DestroyTexture(target);
        // Starts at the part's first texel but steps by the row length of the whole page: for the
        // part at (3, 2) the offset is (2 * 37 + 3) * 4 = 308 bytes and the stride 148.
        scaleRgba(&rgba[(static_cast<size_t>(c.part.y) * tw + c.part.x) * 4],
                  static_cast<size_t>(tw) * 4, c.part.w, c.part.h, own.data(), c.w, c.h, c.flip,
                  columns);
        // No tolerance here, unlike the comparison of whole frames: every byte has to match, alpha
        // too.
        EXPECT_EQ(own, sdl);
    }

    // Tinted and faded, over a screen of other colours: SDL's blitter with colour and alpha mods.
    const int n = 64;
    std::vector<uint8_t> src(static_cast<size_t>(n) * 4);
    for (uint8_t& v : src) v = static_cast<uint8_t>(next());
    // Byte 3 is the alpha of the first pixel and byte 7 that of the second. Setting them makes
    // sure the fully clear and the fully opaque case occur, which random values might miss.
    src[3] = 0;
    src[7] = 255;
    std::vector<uint32_t> under(n);
    for (uint32_t& v : under) v = next() & 0xffffffu;
    // This surface only borrows src, which must stay in place until it is freed; the converted
    // picture below has pixels of its own.
    SDL_Surface* from = SDL_CreateRGBSurfaceWithFormatFrom(src.data(), n, 1, 32, n * 4,
                                                           SDL_PIXELFORMAT_RGBA32);
    SDL_Surface* picture = SDL_ConvertSurfaceFormat(from, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_SetSurfaceBlendMode(picture, SDL_BLENDMODE_BLEND);
    // Red, green, blue and alpha factors: colour only, fading only, and both together.
    const uint8_t tints[][4] = {{255, 200, 100, 255}, {255, 255, 255, 150}, {90, 180, 255, 40}};
    for (const auto& tint : tints) {
        // Both start from the same background, as blending writes over what it reads.
        std::vector<uint32_t> sdl = under, own = under;
        // Wraps the sdl vector, so the blit writes straight into it, and freeing the surface
        // leaves the vector's memory alone.
        SDL_Surface* screen = SDL_CreateRGBSurfaceWithFormatFrom(sdl.data(), n, 1, 32, n * 4,
                                                                 SDL_PIXELFORMAT_RGB888);
        SDL_SetSurfaceColorMod(picture, tint[0], tint[1], tint[2]);
        SDL_SetSurfaceAlphaMod(picture, tint[3]);
        SDL_BlitSurface(picture, nullptr, screen, nullptr);
        SDL_FreeSurface(screen);
        blendTintedOntoXrgb(own.data(), src.data(), n, false, tint);
        for (int i = 0; i < n; ++i) {
            // The top byte of this format carries no colour, and the two ways may leave different
            // values in it, so it is masked off.
            EXPECT_EQ(own[i] & 0xffffffu, sdl[i] & 0xffffffu) << "pixel " << i << " tint alpha "
                                                              << int(tint[3]);
        }
    }
    SDL_FreeSurface(picture);
    SDL_FreeSurface(from);
    // Texture, renderer, window: each goes before the thing it was made from.
    SDL_DestroyTexture(tex);
    SDL_DestroyRenderer(r);
    SDL_DestroyWindow(window);
}
