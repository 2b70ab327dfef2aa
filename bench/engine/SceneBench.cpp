// One engine frame (timers, actions, traversal, draw-list building, the null renderer's count)
// for 2,000 sprites using 10 textures, with the textures grouped in runs or interleaved.
// The counter "batches" is the draw calls of a frame: one per run of same-texture quads.

#include <benchmark/benchmark.h>

#include <vector>

#include "engine/Engine.h"

using namespace engine;

namespace {

constexpr int kSprites = 2000;
constexpr int kTextures = 10;

struct World {
    RefPtr<NullGLView> view;
    std::vector<RefPtr<Texture>> textures;

    World() {
        Director::getInstance()->reset();
        view = NullGLView::create(Size(1280, 720));
        Director::getInstance()->setOpenGLView(view.get());
        for (int i = 0; i < kTextures; ++i) {
            std::vector<uint8_t> px(64 * 64 * 4, static_cast<uint8_t>(20 * i));
            textures.emplace_back(Texture::createWithPixels(64, 64, px.data()));
        }
    }
    ~World() {
        Director::getInstance()->reset();
        Director::getInstance()->setOpenGLView(nullptr);
    }

    // interleaved: texture i % 10 for sprite i; else 200 sprites of each texture in a row.
    void build(bool interleaved, bool transformed) {
        Scene* scene = Scene::create();
        Node* layer = Layer::create();
        scene->addChild(layer);
        for (int i = 0; i < kSprites; ++i) {
            int t = interleaved ? i % kTextures : i / (kSprites / kTextures);
            Sprite* s = Sprite::createWithTexture(textures[t].get());
            s->setPosition(static_cast<float>(i % 50) * 25.0f, static_cast<float>(i / 50) * 18.0f);
            if (transformed) {
                s->setRotation(static_cast<float>(i % 360));
                s->setScale(0.5f + (i % 7) * 0.1f, 0.8f);
                s->setFlippedX(i % 2 == 0);
                s->setColor(Color3B(255, static_cast<uint8_t>(i % 256), 128));
                s->setOpacity(200);
            }
            layer->addChild(s);
        }
        Director::getInstance()->runWithScene(scene);
        Director::getInstance()->mainLoop(1.0f / 60);  // settle: sort once, drain the pool
    }
};

void frame(benchmark::State& state, bool interleaved, bool transformed) {
    World world;
    world.build(interleaved, transformed);
    auto* director = Director::getInstance();
    for (auto _ : state) {
        director->mainLoop(1.0f / 60);
        benchmark::ClobberMemory();
    }
    state.counters["batches"] = director->getDrawCallsLastFrame();
    state.counters["quads"] = static_cast<double>(world.view->getNullRenderer()->quadsLastFrame());
}

void BM_Frame_Grouped(benchmark::State& state) {
    frame(state, false, false);
}
void BM_Frame_Interleaved(benchmark::State& state) {
    frame(state, true, false);
}
void BM_Frame_GroupedTransformed(benchmark::State& state) {
    frame(state, false, true);
}

// Movement by actions on every sprite on top of drawing.
void BM_Frame_GroupedWithActions(benchmark::State& state) {
    World world;
    world.build(false, false);
    auto* director = Director::getInstance();
    Node* layer = director->getRunningScene()->getChildren().at(0);
    for (Node* s : layer->getChildren()) {
        s->runAction(RepeatForever::create(Sequence::create(
            MoveBy::create(0.5f, Vec2(10, 0)), MoveBy::create(0.5f, Vec2(-10, 0)), nullptr)));
    }
    director->mainLoop(1.0f / 60);
    for (auto _ : state) {
        director->mainLoop(1.0f / 60);
        benchmark::ClobberMemory();
    }
    state.counters["batches"] = director->getDrawCallsLastFrame();
}

}  // namespace

BENCHMARK(BM_Frame_Grouped)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Frame_Interleaved)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Frame_GroupedTransformed)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Frame_GroupedWithActions)->Unit(benchmark::kMillisecond);
