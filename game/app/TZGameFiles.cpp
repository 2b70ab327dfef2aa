#include "app/TZGameFiles.h"

#include <cjson/cJSON.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>

#include "app/TZAppSettings.h"
#include "app/TZDamagedFilesScreen.h"
#include "app/TZLoadingScreen.h"
#include "data/TLLevelLoader.h"
#include "data/TZEnemyDataLoader.h"
#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/render/FontRasterizer.h"
#include "engine/render/ImageDecoder.h"
#include "engine/scene/Director.h"
#include "skeletal/Atlas.h"
#include "skeletal/SkeletonCache.h"

namespace {

TZGameFiles::Fault g_damaged;

TZGameFiles::Fault fault(const std::string& file, const std::string& problem) {
    TZGameFiles::Fault f;
    f.file = file;
    f.problem = problem;
    // The decoder's messages end in a full stop; the line they go into goes on.
    while (!f.problem.empty() && (f.problem.back() == '.' || f.problem.back() == ' ')) {
        f.problem.pop_back();
    }
    return f;
}

void sayDamaged() {
    engine::log("game files: %s: %s; the game cannot be played without it, reinstall it",
                g_damaged.file.c_str(), g_damaged.problem.c_str());
}

std::string folderOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Reads a file the game needs into text; a fault when it is not there.
TZGameFiles::Fault readText(const std::string& file, std::string& text) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    const std::string path = files->fullPathForFilename(file);
    if (path.empty()) return fault(file, "missing");
    text = files->getStringFromFile(path);
    if (text.empty()) return fault(file, "empty or unreadable");
    return TZGameFiles::Fault();
}

uint32_t bigEndian32(const uint8_t* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}

uint32_t crc32(const uint8_t* p, size_t n) {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    uint32_t c = 0xFFFFFFFFu;
    for (size_t i = 0; i < n; ++i) c = table[(c ^ p[i]) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

bool isPng(const std::vector<uint8_t>& b) {
    static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    return b.size() >= 8 && std::equal(kSignature, kSignature + 8, b.begin());
}

// Whether a PNG file is whole, without decoding its pixels (the game decodes each picture
// when it first shows it; decoding every one here as well would double the launch's work):
// after the signature, chunks that each end inside the file with their checksum right, the
// header first, picture data, and the end chunk last. A file cut short, overwritten with
// something else, or with a byte changed anywhere fails. Empty when whole, else what is wrong.
std::string pngDamage(const std::vector<uint8_t>& b, int& width, int& height) {
    size_t at = 8;
    bool header = false, data = false;
    while (at + 12 <= b.size()) {
        const uint32_t length = bigEndian32(&b[at]);
        if (length > b.size() - at - 12) return "cut short";
        const uint8_t* type = &b[at + 4];
        if (bigEndian32(type + 4 + length) != crc32(type, 4 + length)) return "a chunk is damaged";
        const std::string name(reinterpret_cast<const char*>(type), 4);
        if (!header) {
            if (name != "IHDR" || length < 8) return "no picture header";
            header = true;
            width = static_cast<int>(std::min<uint32_t>(bigEndian32(type + 4), 1u << 30));
            height = static_cast<int>(std::min<uint32_t>(bigEndian32(type + 8), 1u << 30));
        }
        if (name == "IDAT") data = true;
        at += 12 + length;
        if (name == "IEND") return data ? std::string() : "no picture data";
    }
    return "cut short";
}

TZGameFiles::Fault checkSkeleton(const std::string& base) {
    const std::string atlasFile = base + ".atlas";
    std::string text;
    if (auto f = readText(atlasFile, text)) return f;
    std::string error;
    std::shared_ptr<skeletal::Atlas> atlas = skeletal::Atlas::parse(text, error);
    if (!atlas) return fault(atlasFile, error);

    const std::string pageFile = folderOf(atlasFile) + atlas->getPageFile();
    engine::FileUtils* files = engine::FileUtils::getInstance();
    const std::string pagePath = files->fullPathForFilename(pageFile);
    if (pagePath.empty()) return fault(pageFile, "missing");
    std::vector<uint8_t> bytes;
    files->getDataFromFile(pagePath, bytes);
    int width = 0, height = 0;
    if (isPng(bytes)) {
        error = pngDamage(bytes, width, height);
    } else {
        // A picture of another kind is decoded whole; what is neither fails to.
        std::vector<uint8_t> pixels;
        engine::ImageDecoder::decodeFile(pagePath, width, height, pixels, error);
    }
    if (!error.empty()) return fault(pageFile, error);
    for (const skeletal::Atlas::Region& region : atlas->getRegions()) {
        if (region.x + region.width > width || region.y + region.height > height) {
            return fault(pageFile, "region '" + region.name + "' lies outside its " +
                                       std::to_string(width) + "x" + std::to_string(height) +
                                       " pixels");
        }
    }

    // The skeleton itself is read in full when a level needs it; a file that is not even
    // JSON (cut short, overwritten) is found here for a fraction of that.
    const std::string skeletonFile = base + ".json";
    if (auto f = readText(skeletonFile, text)) return f;
    cJSON* root = cJSON_ParseWithLength(text.data(), text.size());
    const bool object = cJSON_IsObject(root);
    cJSON_Delete(root);
    if (!object) return fault(skeletonFile, "not a JSON object");
    return TZGameFiles::Fault();
}

TZGameFiles::Fault checkCatalogues() {
    std::string text;
    if (auto f = readText(TLLevelLoader::kFileName, text)) return f;
    std::vector<TZLevelInfo>& levels = TLLevelLoader::sharedLevels();
    if (levels.empty() && !TLLevelLoader::loadFromText(text, levels)) {
        return fault(TLLevelLoader::kFileName, "not a JSON object");
    }
    if (levels.empty()) return fault(TLLevelLoader::kFileName, "lists no levels");

    if (auto f = readText(TZEnemyDataLoader::kFileName, text)) return f;
    TZEnemyDataLoader* enemies = TZEnemyDataLoader::shared();
    if (enemies->getEnemies().empty() && !enemies->loadFromText(text)) {
        return fault(TZEnemyDataLoader::kFileName, "not a JSON object");
    }
    if (enemies->getEnemies().empty())
        return fault(TZEnemyDataLoader::kFileName, "lists no enemies");
    return TZGameFiles::Fault();
}

TZGameFiles::Fault checkFont() {
    const std::string& font = TZAppSettings::instance()->fontName;
    const std::string path = engine::FileUtils::getInstance()->fullPathForFilename(font);
    if (path.empty()) return fault(font, "missing");
    int w = 0, h = 0;
    std::vector<uint8_t> pixels;
    std::string error;
    if (!engine::FontRasterizer::render(path, 24, "Gravel Havoc 0123", engine::TextHAlignment::LEFT,
                                        0, w, h, pixels, error) ||
        w <= 0 || h <= 0) {
        return fault(font, error.empty() ? "draws no letters" : error);
    }
    return TZGameFiles::Fault();
}

}  // namespace

const std::vector<std::string>& TZGameFiles::skeletons() {
    // The hero and the kinds of enemy (TZEnemy): the dog wears the cat's skeleton, the fat
    // zombie the first zombie's, the green zombie the hero's; the zone bosses their own.
    static const std::vector<std::string> kSkeletons = {"animations/vavez", "animations/zombie1",
                                                        "animations/cat", "animations/zombie4",
                                                        "animations/boss"};
    return kSkeletons;
}

TZGameFiles::Fault TZGameFiles::check() {
    g_damaged = checkFont();
    if (!g_damaged) g_damaged = checkCatalogues();
    for (const std::string& base : skeletons()) {
        if (g_damaged) break;
        // Skeletons still on their way (the browser fetches them after the launch) are
        // checked as they load, by watch().
        if (TZLoadingScreen::onItsWay({base + ".atlas", base + ".json"})) continue;
        g_damaged = checkSkeleton(base);
    }
    if (g_damaged) sayDamaged();
    return g_damaged;
}

const TZGameFiles::Fault& TZGameFiles::damaged() {
    return g_damaged;
}

void TZGameFiles::watch() {
    skeletal::SkeletonCache::getInstance()->setFailureListener([](const std::string& skeletonPath,
                                                                  const std::string& file,
                                                                  const std::string& what) {
        const std::vector<std::string>& needed = skeletons();
        const bool mustHave = std::any_of(needed.begin(), needed.end(), [&](const auto& base) {
            return skeletonPath == base + ".json";
        });
        if (!mustHave || g_damaged) return;
        g_damaged = fault(file, what);
        sayDamaged();
        // Not in the middle of building the scene that asked for it.
        engine::Director::getInstance()->performFunctionInMainThread([] {
            engine::Director::getInstance()->replaceScene(TZDamagedFilesScreen::scene(g_damaged));
        });
    });
}
