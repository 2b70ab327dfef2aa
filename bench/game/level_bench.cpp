// One frame of a level in full fight: the level's frame loop, every skeleton's animation, the
// engine's actions and the draw list, with 10, 30 and 100 living enemies around the hero.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/TZAppSettings.h"
#include "data/TLLevelLoader.h"
#include "data/TZEnemyDataLoader.h"
#include "data/TZPlayerInfo.h"
#include "engine/audio/Audio.h"
#include "engine/audio/NullAudio.h"
#include "engine/backends/headless/NullGLView.h"
#include "engine/backends/sdl/SdlBackend.h"
#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "level/TZEnemy.h"
#include "level/TZHero.h"
#include "level/TZLevel.h"
#include "level/TZLevelBg.h"

namespace {

const char* const kKinds[] = {"zombie", "fat", "dog", "cat", "zombie2", "zombie4"};

// The first shipped level with its scenery, the hero standing on the road and `count` enemies
// spread over the screen, walking in from both sides and fighting him.
TZLevel* buildFight(int count) {
    engine::Director* director = engine::Director::getInstance();
    director->reset();
    // The game logs every animation it starts; a benchmark measures the frame, not stderr.
    engine::setLogSink([](const std::string&) {});
    if (!director->getOpenGLView()) director->setOpenGLView(engine::NullGLView::create());
    // The level's pictures and text are read as the game reads them; nothing is drawn.
    engine::useSdlBackend();
    const char* env = std::getenv("GH_ASSETS_DIR");
    engine::FileUtils::getInstance()->setSearchPaths({env && *env ? env : GH_ASSETS_DIR});
    engine::FileUtils::getInstance()->setWritablePath("/tmp/gravel-havoc-bench/");
    engine::Audio::setBackend(std::make_unique<engine::NullAudio>());
    TZAppSettings::instance()->init();
    TZPlayerInfo::instance()->init();
    TZEnemyDataLoader::shared()->load();
    if (TZLevel::_levels.empty()) TLLevelLoader::loadInto(TZLevel::_levels);
    if (TZLevel::_levels.empty()) return nullptr;
    srand48(7);

    director->runWithScene(TZLevel::scene(0));
    for (int i = 0; i < 200 && !(TZLevel::_instance && TZLevel::_instance->getHero()); ++i) {
        director->mainLoop(1.0f / 60.0f);
    }
    TZLevel* level = TZLevel::_instance;
    if (!level || !level->getHero()) return nullptr;
    // Nobody dies: the fight goes on for as long as the benchmark runs.
    level->getHero()->hp = level->getHero()->maxHp = 1e9f;
    level->fight().enemyEntries.clear();
    const float W = TZAppSettings::instance()->visibleSize.width;
    for (int i = 0; i < count; ++i) {
        TZLevelInfo::EnemyInfo entry;
        entry.name = kKinds[i % 6];
        entry.direction = i % 2;
        entry.bonus = i % 3 == 0 ? 1 : 0;
        level->fight().enemyEntries.push_back(entry);
    }
    level->fight().nextEntry = 0;
    for (int i = 0; i < count; ++i) {
        level->addNextEnemy();
        TZEnemy* enemy = level->getEnemies().back();
        enemy->hp = enemy->maxHp = 1e9f;
        enemy->setPositionX(W * (0.05f + 0.9f * static_cast<float>(i) / count));
    }
    return level;
}

void BM_LevelFrame(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    TZLevel* level = buildFight(count);
    if (!level) {
        state.SkipWithError("the shipped level did not start");
        return;
    }
    engine::Director* director = engine::Director::getInstance();
    // Let the fight settle into walking, attacking and recoiling.
    for (int i = 0; i < 60; ++i) director->mainLoop(1.0f / 60.0f);
    int frame = 0;
    // Each frame's own time, for the median and the slow frames (an average hides those).
    std::vector<double> micros;
    micros.reserve(1 << 20);
    int mostDrawCalls = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        // The hero keeps punching and kicking, as a player would.
        if (frame % 20 == 0) level->control_onPressed(TZLevelGui::ControlPunch);
        if (frame % 20 == 10) level->control_onPressed(TZLevelGui::ControlKick);
        director->mainLoop(1.0f / 60.0f);
        ++frame;
        if (micros.size() < micros.capacity()) {
            micros.push_back(
                std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
                    .count());
        }
        mostDrawCalls = std::max(mostDrawCalls, director->getDrawCallsLastFrame());
    }
    state.counters["enemies"] = static_cast<double>(level->getEnemies().size());
    state.counters["draw_calls"] = director->getDrawCallsLastFrame();
    state.counters["draw_calls_max"] = mostDrawCalls;
    if (!micros.empty()) {
        auto at = [&micros](double q) {
            const size_t k = static_cast<size_t>(q * static_cast<double>(micros.size() - 1));
            std::nth_element(micros.begin(), micros.begin() + static_cast<long>(k), micros.end());
            return micros[k];
        };
        state.counters["median_us"] = at(0.5);
        state.counters["p99_us"] = at(0.99);
    }
    director->reset();
}
BENCHMARK(BM_LevelFrame)->Arg(10)->Arg(30)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
