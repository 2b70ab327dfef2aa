/*
 * Turns a skeleton file and its atlas into one SkeletonData that all its users share, with the
 * page texture attached. A request is first looked up by paths and scale; on a miss the atlas is
 * parsed, its page picture is loaded and measured, and only then is the skeleton parsed against
 * that atlas. Each failing step ends the load with null, and that null is stored like any result,
 * so later requests for the same key return it without touching the files until clear() is called.
 */
#include "skeletal/SkeletonCache.h"

#include <algorithm>
#include <cstdio>

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"

namespace skeletal {

namespace {

// Keeps the trailing slash so a file name can be appended directly: "animations/vavez.atlas" gives
// "animations/", and a bare file name gives an empty string.
std::string folderOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace

SkeletonCache* SkeletonCache::getInstance() {
    static SkeletonCache instance;
    return &instance;
}

std::shared_ptr<const SkeletonData> SkeletonCache::load(const std::string& skeletonPath,
                                                        const std::string& atlasPath, float scale,
                                                        const std::string& sheet) {
    char scaleText[32];
    // %a writes the float exactly, so scales that differ only in the last bit still get separate
    // entries; rounded decimal text could merge them.
    std::snprintf(scaleText, sizeof scaleText, "%a", static_cast<double>(scale));
    // The line breaks keep the two paths from running together. The sheet is not part of the key,
    // so on a hit it has no effect.
    std::string key = skeletonPath + '\n' + atlasPath + '\n' + scaleText;
    auto found = _entries.find(key);
    if (found != _entries.end()) return found->second;
    std::shared_ptr<const SkeletonData> data = loadUncached(skeletonPath, atlasPath, scale, sheet);
    _entries.emplace(std::move(key), data);
    return data;
}

void SkeletonCache::removeUnused() {
    for (auto it = _entries.begin(); it != _entries.end();) {
        // A file that failed stays remembered, so it is still reported once.
        if (it->second && it->second.use_count() == 1) {
            it = _entries.erase(it);
        } else {
            ++it;
        }
    }
}

std::shared_ptr<const SkeletonData> SkeletonCache::loadUncached(const std::string& skeletonPath,
                                                                const std::string& atlasPath,
                                                                float scale,
                                                                const std::string& sheet) {
    // culprit: the file at fault when it is not the one named (a page picture of the atlas).
    auto failure = [&](const std::string& file, const std::string& what,
                       const std::string& culprit = std::string()) {
        // For a bad page picture the log line names the atlas, while the listener is given the
        // picture itself.
        engine::log("skeletal: cannot load %s: %s", file.c_str(), what.c_str());
        if (_failureListener)
            _failureListener(skeletonPath, culprit.empty() ? file : culprit, what);
        return std::shared_ptr<const SkeletonData>();
    };
    engine::FileUtils* files = engine::FileUtils::getInstance();
    std::string skeletonFile = files->fullPathForFilename(skeletonPath);
    if (skeletonFile.empty()) return failure(skeletonPath, "file not found");
    std::string atlasFile = files->fullPathForFilename(atlasPath);
    if (atlasFile.empty()) return failure(atlasPath, "file not found");

    std::string error;
    std::shared_ptr<Atlas> atlas = Atlas::parse(files->getStringFromFile(atlasFile), error);
    if (!atlas) return failure(atlasPath, error);

    std::string pageFile = folderOf(atlasFile) + atlas->getPageFile();
    if (!files->isFileExist(pageFile)) {
        return failure(atlasPath, "page picture '" + atlas->getPageFile() + "' not found",
                       folderOf(atlasPath) + atlas->getPageFile());
    }
    // Only the regions are ever drawn: the sheet need not hold the page's clear rows below them.
    int rowsDrawn = 0;
    // Finds the lowest edge of the regions: one at y 0 with height 100 and one at y 90 with height
    // 40 give 130 rows.
    for (const Atlas::Region& region : atlas->getRegions()) {
        rowsDrawn = std::max(rowsDrawn, region.y + region.height);
    }
    engine::Texture* texture = engine::Director::getInstance()->getTextureCache()->addImage(
        pageFile, sheet, true, rowsDrawn);
    if (!texture) {
        return failure(atlasPath, "page picture '" + atlas->getPageFile() + "' cannot be read",
                       folderOf(atlasPath) + atlas->getPageFile());
    }
    if (texture->getPixelsWide() != atlas->getPageWidth() ||
        texture->getPixelsHigh() != atlas->getPageHeight()) {
        engine::log(
            "skeletal: %s declares a %dx%d page but '%s' is %dx%d; using the picture's size",
            atlasPath.c_str(), atlas->getPageWidth(), atlas->getPageHeight(),
            atlas->getPageFile().c_str(), texture->getPixelsWide(), texture->getPixelsHigh());
        // Has to happen before the skeleton is parsed, because its attachments take their texture
        // coordinates from this atlas.
        atlas->setPageSize(texture->getPixelsWide(), texture->getPixelsHigh());
    }

    std::shared_ptr<SkeletonData> data =
        SkeletonData::parse(files->getStringFromFile(skeletonFile), *atlas, scale, error);
    if (!data) return failure(skeletonPath, error);
    // The last write to the data before it is shared as const.
    data->texture = texture;
    return data;
}

}  // namespace skeletal
