#include "engine/backends/sdl/SdlRenderer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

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
    s->setScale(w / tex->getPixelsWide(), h / tex->getPixelsHigh());
    return s;
}

struct Probe {
    const char* what;
    int x, y;  // points, origin bottom-left
    uint8_t r, g, b;
};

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
        vo.vsync = false;
        view_ = SdlGLView::create("renderer test", vo);
        ASSERT_NE(view_, nullptr);
        Director::getInstance()->setOpenGLView(view_);
    }
    void TearDown() override { harness_.reset(); }

    // Reads the PNG that saveScreenshot wrote.
    void screenshot(std::vector<uint8_t>& rgba) {
        const std::string path = harness_->writablePath() + "shot.png";
        ASSERT_TRUE(view_->getRenderer()->saveScreenshot(path));
        int w = 0, h = 0;
        std::string error;
        ASSERT_TRUE(ImageDecoder::decodeFile(path, w, h, rgba, error)) << error;
        ASSERT_EQ(w, kW);
        ASSERT_EQ(h, kH);
    }
    static const uint8_t* at(const std::vector<uint8_t>& rgba, int x, int y) {
        return &rgba[(static_cast<size_t>(kH - 1 - y) * kW + x) * 4];
    }
    void expectProbes(const std::vector<Probe>& probes) {
        std::vector<uint8_t> rgba;
        screenshot(rgba);
        if (HasFatalFailure()) return;
        for (const Probe& p : probes) {
            const uint8_t* px = at(rgba, p.x, p.y);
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
    scene->addChild(rectSprite(solid(255, 255, 255, 255), 130, 130, 60, 40));
    // Mirrored sideways: green on the left.
    Sprite* mirrored = rectSprite(redBesideGreen(), 220, 100, 80, 30);
    mirrored->setFlippedX(true);
    scene->addChild(mirrored);
    // Turned upside down by a negative scale: red at the bottom.
    Sprite* upsideDown = rectSprite(redOverGreen(), 220, 140, 80, 40);
    upsideDown->setScaleY(-upsideDown->getScaleY());
    upsideDown->setPositionY(180);
    scene->addChild(upsideDown);
    // A quarter turn: the red half (the top) now faces right.
    Sprite* turned = rectSprite(redOverGreen(), 0, 0, 60, 60);
    turned->setAnchorPoint(Vec2(0.5f, 0.5f));
    turned->setPosition(40, 130);
    turned->setRotation(90);
    scene->addChild(turned);
    Director::getInstance()->runWithScene(scene);
    harness_->step(2);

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

    std::vector<uint8_t> green(16 * 16 * 4, 0);
    for (size_t i = 1; i < green.size(); i += 4) green[i] = 255, green[i + 2] = 0;
    for (size_t i = 3; i < green.size(); i += 4) green[i] = 255;
    tex->updatePixels(16, 16, green.data());
    harness_->step(1);
    expectProbes({{"after updatePixels", 10, 10, 0, 255, 0}});
}

TEST_P(SdlRendererTest, TexturesOutliveOrPrecedeTheRendererSafely) {
    RefPtr<Texture> kept(solid(0, 255, 0, 255));
    {
        Scene* scene = Scene::create();
        scene->addChild(rectSprite(kept.get(), 0, 0, kW, kH));
        RefPtr<Texture> shortLived(solid(255, 0, 0, 255));
        scene->addChild(rectSprite(shortLived.get(), 0, 0, 10, 10));
        Director::getInstance()->runWithScene(scene);
        harness_->step(1);
        EXPECT_EQ(kept->getBackendOwner(), view_->getRenderer());
    }
    // The window goes away while the texture lives on; a new window uploads it afresh.
    Director::getInstance()->reset();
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
    expectProbes({{"re-uploaded to the new renderer", 100, 100, 0, 255, 0}});
}

TEST_P(SdlRendererTest, UnwritableScreenshotPathFailsWithOneLine) {
    Director::getInstance()->runWithScene(Scene::create());
    harness_->step(1);
    harness_->clearLog();
    EXPECT_FALSE(view_->getRenderer()->saveScreenshot("/nonexistent-folder/x/shot.png"));
    EXPECT_EQ(harness_->logLines().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Kinds, SdlRendererTest,
                         ::testing::Values(SdlRenderer::Kind::Software,
                                           SdlRenderer::Kind::Accelerated),
                         [](const auto& info) {
                             return info.param == SdlRenderer::Kind::Software ? "Software"
                                                                              : "Accelerated";
                         });

}  // namespace
