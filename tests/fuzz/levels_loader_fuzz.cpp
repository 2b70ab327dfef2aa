// Feeds arbitrary bytes to the level catalogue loader and checks what it accepts: every
// level keeps its backdrop and road first, and every scenery index points into its assets.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "data/TLLevelLoader.h"
#include "engine/base/Log.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::setLogSink([](const std::string&) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<TZLevelInfo> levels;
    TLLevelLoader::loadFromText(std::string(reinterpret_cast<const char*>(data), size), levels,
                                "fuzz");
    for (const TZLevelInfo& level : levels) {
        if (level.bgAssets.size() < 2) __builtin_trap();
        const std::string zone = "textures/levels/" + std::to_string(level.zoneId) + "/";
        if (level.bgAssets[0].texturePath != zone + "bg.png") __builtin_trap();
        if (level.bgAssets[1].texturePath != zone + "road.png") __builtin_trap();
        for (const auto* list : {&level.fgElements, &level.closeBgElements, &level.farBgElements}) {
            for (int index : *list) {
                if (index < 2 || static_cast<size_t>(index) >= level.bgAssets.size()) {
                    __builtin_trap();
                }
            }
        }
        if (level.fgElements.size() + level.closeBgElements.size() + level.farBgElements.size() !=
            level.bgAssets.size() - 2) {
            __builtin_trap();
        }
    }
    return 0;
}
