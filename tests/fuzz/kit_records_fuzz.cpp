// The services kit's stored records. The first byte picks the file (core storage or level
// progress), the rest is what the file holds at start. Whatever it holds, the service takes
// what it can of it, and what it would then save reads back at the next start as the same
// records. All in memory: the files' reading and durable writing have tests of their own, and
// here they would cost more than the records.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "sk/services/CoreService.h"
#include "sk/services/LevelProgressService.h"
#include "sk/services/RecordFile.h"

namespace {

using sk::CoreService;
using sk::LevelProgressService;

std::string g_folder;

// What the service would write, read back as a file; traps when it does not read.
engine::ValueMap readBack(const std::string& text) {
    engine::ValueMap map;
    if (!sk::RecordFile::parse(text, map)) __builtin_trap();
    return map;
}

void coreStorage(const engine::ValueMap& stored) {
    CoreService& core = CoreService::shared();
    core.reset();
    core.takeRecords(stored);
    const std::string saved = core.recordsText();
    core.reset();
    core.takeRecords(readBack(saved));
    if (core.recordsText() != saved) __builtin_trap();
    for (const auto& [key, value] : stored) {
        if (value.getType() == engine::Value::Type::STRING &&
            core.getValue(key) != value.asString()) {
            __builtin_trap();
        }
    }
    core.reset();
}

// The game's world: nine levels, each with its gate and score.
std::shared_ptr<LevelProgressService::World> gameWorld() {
    auto world = std::make_shared<LevelProgressService::World>("GlobalWorld");
    const LevelProgressService::Score score{"Score", "Score (name)", true};
    world->addScore(score);
    world->batchAddLevels(9, LevelProgressService::Gate{"LevelGate", true}, score);
    return world;
}

using LevelSnapshot = std::tuple<int, bool, int, int, int, int, int, double, double>;

std::vector<LevelSnapshot> snapshot(const LevelProgressService::World& world) {
    const LevelProgressService& s = LevelProgressService::shared();
    const LevelProgressService::Score& score = world.scores[0];
    std::vector<LevelSnapshot> out;
    for (const auto& level : world.innerWorlds) {
        out.emplace_back(static_cast<int>(s.state(*level)), s.isOpen(level->gate),
                         s.timesStarted(*level), s.timesCompleted(*level), s.fastestPlayMs(*level),
                         s.lastPlayMs(*level), s.slowestPlayMs(*level), s.bestScore(*level, score),
                         s.lastScore(*level, score));
        if (s.timesStarted(*level) < 0 || s.timesCompleted(*level) < 0) __builtin_trap();
    }
    out.emplace_back(0, false, 0, 0, 0, 0, 0, s.bestScore(world, score), s.lastScore(world, score));
    return out;
}

void levelProgress(const engine::ValueMap& stored) {
    static const std::shared_ptr<LevelProgressService::World> world = gameWorld();
    LevelProgressService& service = LevelProgressService::shared();
    service.reset();
    service.takeRecords(stored);
    const std::vector<LevelSnapshot> before = snapshot(*world);
    const std::string saved = service.recordsText();
    service.reset();
    service.takeRecords(readBack(saved));
    if (snapshot(*world) != before || service.recordsText() != saved) __builtin_trap();
    service.reset();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::setLogSink([](const std::string&) {});
    // Nothing is written, but a service that looked would find an empty folder of its own.
    std::error_code ec;
    std::string pattern =
        (std::filesystem::temp_directory_path(ec) / "gh-fuzz-kit-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) __builtin_trap();
    g_folder = pattern;
    engine::FileUtils::getInstance()->setWritablePath(g_folder + "/");
    std::atexit([] {
        std::error_code ec;
        std::filesystem::remove_all(g_folder, ec);
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    engine::ValueMap stored;
    // A file that is not a JSON object is kept aside and the service starts empty: nothing of
    // it is taken.
    if (!sk::RecordFile::parse(std::string(reinterpret_cast<const char*>(data) + 1, size - 1),
                               stored)) {
        return 0;
    }
    if (data[0] & 1) {
        levelProgress(stored);
    } else {
        coreStorage(stored);
    }
    return 0;
}
