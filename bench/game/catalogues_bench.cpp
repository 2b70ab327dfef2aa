// Loading the level and enemy catalogues from the shipped data files, as the first level start
// does (resolve, read, parse, walk).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "data/TLLevelLoader.h"
#include "data/TZEnemyDataLoader.h"
#include "engine/io/FileUtils.h"

namespace {

// Three benchmarks time the two catalogue loaders together and then each on its own. Each points
// the file search at the assets before its timed loop, and every iteration fills a fresh vector or
// loader, so no pass adds to the results of an earlier one.
void useShippedAssets() {
    const char* env = std::getenv("GH_ASSETS_DIR");
    // A variable that is set but empty counts as unset, and the folder compiled in is used.
    engine::FileUtils::getInstance()->setSearchPaths({env && *env ? env : GH_ASSETS_DIR});
}

void BM_LoadBothCatalogues(benchmark::State& state) {
    useShippedAssets();
    for (auto _ : state) {
        std::vector<TZLevelInfo> levels;
        TLLevelLoader::loadInto(levels);
        TZEnemyDataLoader enemies;
        enemies.load();
        // An empty catalogue would pass for a very fast load. SkipWithError does not leave the
        // loop by itself, hence the break.
        if (levels.empty() || enemies.getEnemies().empty()) {
            state.SkipWithError("the shipped data files did not load");
            break;
        }
        benchmark::DoNotOptimize(levels.data());
        benchmark::DoNotOptimize(enemies.getEnemies().data());
    }
}
BENCHMARK(BM_LoadBothCatalogues)->Unit(benchmark::kMicrosecond);

void BM_LoadLevels(benchmark::State& state) {
    useShippedAssets();
    for (auto _ : state) {
        std::vector<TZLevelInfo> levels;
        TLLevelLoader::loadInto(levels);
        benchmark::DoNotOptimize(levels.data());
    }
}
BENCHMARK(BM_LoadLevels)->Unit(benchmark::kMicrosecond);

void BM_LoadEnemies(benchmark::State& state) {
    useShippedAssets();
    for (auto _ : state) {
        TZEnemyDataLoader enemies;
        enemies.load();
        benchmark::DoNotOptimize(enemies.getEnemies().data());
    }
}
BENCHMARK(BM_LoadEnemies)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
