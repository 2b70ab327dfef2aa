// Feeds arbitrary bytes to the atlas parser and, against a fixed atlas, to the skeleton parser;
// then plays every animation of whatever parses, so odd but accepted data is exercised too.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "skeletal/Animation.h"
#include "skeletal/Atlas.h"
#include "skeletal/Skeleton.h"
#include "skeletal/SkeletonData.h"

namespace {

const skeletal::Atlas& fixedAtlas() {
    static std::shared_ptr<skeletal::Atlas> atlas = [] {
        std::string error;
        return skeletal::Atlas::parse(
            R"({"page":"p.png","width":64,"height":64,"regions":{)"
            R"("a":{"x":0,"y":0,"width":8,"height":8},"b":{"x":8,"y":0,"width":16,"height":8}}})",
            error);
    }();
    return *atlas;
}

void exercise(const std::shared_ptr<skeletal::SkeletonData>& data) {
    skeletal::Skeleton skeleton(data);
    for (const skeletal::SkeletonData::Skin& skin : data->skins) skeleton.setSkin(skin.name);
    for (const skeletal::Animation& animation : data->animations) {
        for (float t = 0; t <= animation.duration; t += animation.duration / 4) {
            skeleton.setBonesToSetupPose();
            animation.applyBones(skeleton, t);
            animation.applyAttachments(skeleton, 0, t, true);
            skeleton.updateWorldTransform();
            skeleton.computeBounds();
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    std::string text(reinterpret_cast<const char*>(bytes), size);
    std::string error;
    // The first byte picks the parser so one corpus covers both.
    if (size > 0 && bytes[0] == 'A') {
        skeletal::Atlas::parse(text.substr(1), error);
        return 0;
    }
    std::shared_ptr<skeletal::SkeletonData> data =
        skeletal::SkeletonData::parse(text, fixedAtlas(), 0.5f, error);
    if (data) exercise(data);
    return 0;
}
