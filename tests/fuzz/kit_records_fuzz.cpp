// The services kit's stored records. The first byte picks the file (core storage or level
// progress), the rest is what the file holds at start. Whatever it holds, the service starts
// (a damaged file is kept aside), and what it then saves reads back at the next start as the
// same records.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/base/Log.h"
#include "engine/io/DurableFile.h"
#include "engine/io/FileUtils.h"
#include "sk/services/CoreService.h"
#include "sk/services/LevelProgressService.h"
#include "sk/services/RecordFile.h"

namespace {

using sk::CoreService;
using sk::LevelProgressService;

std::string g_folder;
unsigned long g_probe = 0;

void emptyFolder() {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(g_folder, ec)) {
        std::filesystem::remove(entry.path(), ec);
    }
}

void readsAsRecords(const std::string& path) {
    engine::ValueMap map;
    if (!sk::RecordFile::read(path, map)) __builtin_trap();
}

void coreStorage(const std::string& bytes) {
    CoreService& core = CoreService::shared();
    const std::string path = core.filePath();
    engine::writeFileDurably(path, bytes);
    core.reset();
    core.initialize("fuzz");
    // A change makes the service write every record it took from the file.
    const std::string probe = "probe " + std::to_string(++g_probe);
    core.setValue("fuzz.probe", probe);
    readsAsRecords(path);
    core.reset();
    core.initialize("fuzz");
    if (core.getValue("fuzz.probe") != probe) __builtin_trap();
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

void levelProgress(const std::string& bytes) {
    LevelProgressService& service = LevelProgressService::shared();
    const std::string path = service.filePath();
    engine::writeFileDurably(path, bytes);
    service.reset();
    auto world = gameWorld();
    service.initialize(world);
    const std::vector<LevelSnapshot> before = snapshot(*world);
    // Opening a gate of its own makes the service write every record it took from the file.
    service.forceOpen(LevelProgressService::Gate{"fuzz_gate_" + std::to_string(++g_probe), true});
    readsAsRecords(path);
    service.reset();
    world = gameWorld();
    service.initialize(world);
    if (snapshot(*world) != before) __builtin_trap();
    service.reset();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::setLogSink([](const std::string&) {});
    // Each input syncs a few files: in memory (tmpfs) that costs nothing, on a disk it would
    // make the run crawl.
    std::error_code ec;
    const char* base = std::filesystem::is_directory("/dev/shm", ec) ? "/dev/shm" : "/tmp";
    std::string pattern = std::string(base) + "/gh-fuzz-kit-XXXXXX";
    if (!::mkdtemp(pattern.data())) __builtin_trap();
    g_folder = pattern;
    engine::FileUtils::getInstance()->setWritablePath(g_folder + "/");
    // The folder goes when the run ends, however many inputs it tried.
    std::atexit([] {
        std::error_code ec;
        std::filesystem::remove_all(g_folder, ec);
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    if (data[0] & 1) {
        levelProgress(bytes);
    } else {
        coreStorage(bytes);
    }
    emptyFolder();
    return 0;
}
