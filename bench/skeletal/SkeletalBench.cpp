// A crowd of characters of about twenty bones each, as a busy level has them: every frame
// each one advances its animation and the whole crowd is drawn into one draw list.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/io/FileUtils.h"
#include "engine/render/DrawContext.h"
#include "engine/render/DrawList.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"
#include "skeletal/Atlas.h"
#include "skeletal/SkeletonCache.h"
#include "skeletal/SkeletonData.h"
#include "skeletal/SkeletonNode.h"

namespace {

// Measures a made-up character in two ways: the frame cost of a crowd sharing one parsed skeleton,
// and the cost of loading it with a cold and a warm cache. The same generated JSON and atlas text
// feed both, parsed straight from memory for the crowd and written to a temporary folder for the
// loads. No director runs here, so the benchmarks update the nodes and drain the autorelease pool
// themselves.
constexpr int kBones = 20;
constexpr int kCharacters = 30;

// A root and a body of 19 bones in limbs of three, each with a slot and a picture, and a
// walk that turns every bone and raises an event twice per loop.
std::string characterJson() {
    // The root gets no slot, so a character draws kBones - 1 = 19 quads.
    std::string bones = R"({"name": "b0"})";
    std::string slots, attachments, timelines;
    for (int i = 1; i < kBones; ++i) {
        std::string name = "b" + std::to_string(i);
        // Bones 1, 4, 7 and so on hang from the root, the others from the bone before: b4 from b0,
        // b5 from b4, b6 from b5. With 20 bones, b19 starts a seventh limb and is alone in it.
        std::string parent = "b" + std::to_string(i % 3 == 1 ? 0 : i - 1);
        bones += R"(, {"name": ")" + name + R"(", "parent": ")" + parent +
                 R"(", "x": 12, "y": 8, "rotation": )" + std::to_string(i * 17) + "}";
        // The bone list already holds b0, so its entries can all begin with a comma; these three
        // lists start empty and need one only from the second entry on.
        if (i > 1) {
            slots += ", ";
            attachments += ", ";
            timelines += ", ";
        }
        slots += R"({"name": "s)" + std::to_string(i) + R"(", "bone": ")" + name +
                 R"(", "attachment": "p"})";
        // Every slot shows the same region, which lets the whole crowd share one texture and draw
        // as one batch.
        attachments +=
            R"("s)" + std::to_string(i) + R"(": {"p": {"region": "r", "width": 20, "height": 30}})";
        // The last key at 1.2 equals the first and falls on the animation's duration, so the walk
        // loops without a jump.
        timelines += "\"" + name + R"(": {"rotate": [{"time": 0, "angle": 0}, )" +
                     R"({"time": 0.4, "angle": 25}, {"time": 0.8, "angle": -10}, )" +
                     R"({"time": 1.2, "angle": 0}], "translate": [{"time": 0, "x": 0, "y": 0}, )" +
                     R"({"time": 0.6, "x": 2, "y": 1}, {"time": 1.2, "x": 0, "y": 0}]})";
    }
    return R"({"bones": [)" + bones + R"(], "slots": [)" + slots + R"(], "skins": {"default": {)" +
           attachments +
           R"(}}, "events": {"step": {}}, "animations": {"walk": {"duration": 1.2, "bones": {)" +
           timelines +
           R"(}, "events": [{"time": 0.3, "name": "step"}, {"time": 0.9, "name": "step"}]}}})";
}

// The region name must match the attachments in characterJson, and the page name the picture that
// CrowdFiles writes.
const char* const kAtlas =
    R"({"page": "crowd.png", "width": 64, "height": 64,
        "regions": {"r": {"x": 0, "y": 0, "width": 32, "height": 48}}})";

// Parses the texts without touching the disk, so the picture has to be attached by hand. Its 64x64
// pixels match the page size in kAtlas. A skeleton that does not parse ends the process, as there
// would be nothing to measure.
std::shared_ptr<skeletal::SkeletonData> characterData() {
    std::string error;
    auto atlas = skeletal::Atlas::parse(kAtlas, error);
    auto data = skeletal::SkeletonData::parse(characterJson(), *atlas, 1.0f, error);
    if (!data) std::abort();
    std::vector<uint8_t> pixels(64 * 64 * 4, 255);
    data->texture = engine::Texture::createWithPixels(64, 64, pixels.data());
    engine::AutoreleasePool::getInstance()->clear();
    return data;
}

// Setup stays outside the timed loop. Character i starts 0.04 * i seconds into the walk, so the
// last one, at 1.16, is still within the first 1.2 second loop.
void BM_CrowdUpdateAndDraw(benchmark::State& state) {
    auto data = characterData();
    engine::RefPtr<engine::Node> level(engine::Node::create());
    int events = 0;
    for (int i = 0; i < kCharacters; ++i) {
        skeletal::SkeletonNode* node = skeletal::SkeletonNode::createWithData(data);
        node->setPosition(40.0f * i, 0);
        // Every second character is mirrored, so negative scales are part of the measured
        // transforms.
        if (i % 2) node->setScaleX(-1);
        node->setAnimation(0, "walk", true);
        node->setEventListener([&events](const skeletal::Event&) { ++events; });
        // Spread the crowd over the loop.
        node->update(0.04f * i);
        level->addChild(node);
    }
    // The level holds its children by now; draining here keeps the setup's leftovers out of the
    // timing.
    engine::AutoreleasePool::getInstance()->clear();
    engine::DrawList list;
    engine::DrawContext ctx(list);
    const auto& children = level->getChildren();
    for (auto _ : state) {
        for (engine::Node* child : children) child->update(1.0f / 60);
        // Without this the quads of every earlier frame would pile up in the list and each frame
        // would cost more than the last.
        list.clear();
        level->visit(ctx, engine::AffineTransform::IDENTITY, 255, engine::Color3B::WHITE);
        benchmark::DoNotOptimize(list.vertices().data());
    }
    // Looks at the last frame only: 30 characters of 19 quads must give 570 quads in a single
    // batch, or the time would describe some other workload.
    if (list.batches().size() != 1 || list.quadCount() != kCharacters * (kBones - 1)) {
        state.SkipWithError("the crowd did not draw as one batch of every quad");
    }
    state.counters["quads"] = static_cast<double>(list.quadCount());
    state.counters["batches"] = static_cast<double>(list.batches().size());
}
BENCHMARK(BM_CrowdUpdateAndDraw)->Unit(benchmark::kMillisecond);

// Files in a temporary folder, for the load benchmarks.
class CrowdFiles {
public:
    CrowdFiles() {
        // mkdtemp writes the chosen name over the X's, so this must be a writable array and not a
        // pointer to a literal.
        char pattern[] = "/tmp/gh-skeletal-bench-XXXXXX";
        if (!mkdtemp(pattern)) std::abort();
        _dir = std::string(pattern) + "/";
        // Each temporary stream closes at the end of its statement, so the files are complete
        // before any load reads them.
        std::ofstream(_dir + "crowd.json") << characterJson();
        std::ofstream(_dir + "crowd.atlas") << kAtlas;
        // A 64 x 64 white PNG.
        static const unsigned char png[] = {
            0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48,
            0x44, 0x52, 0x00, 0x00, 0x00, 0x40, 0x00, 0x00, 0x00, 0x40, 0x08, 0x06, 0x00, 0x00,
            0x00, 0xaa, 0x69, 0x71, 0xde, 0x00, 0x00, 0x00, 0x60, 0x49, 0x44, 0x41, 0x54, 0x78,
            0xda, 0xed, 0xd0, 0x01, 0x0d, 0x00, 0x00, 0x0c, 0x02, 0x20, 0xfb, 0x97, 0xd6, 0x1c,
            0xdf, 0x21, 0x02, 0xe9, 0x73, 0x11, 0x20, 0x40, 0x80, 0x00, 0x01, 0x02, 0x04, 0x08,
            0x10, 0x20, 0x40, 0x80, 0x00, 0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80, 0x00,
            0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80, 0x00, 0x01, 0x02, 0x04, 0x08, 0x10,
            0x20, 0x40, 0x80, 0x00, 0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80, 0x00, 0x01,
            0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80, 0x00, 0x01, 0x02, 0x04, 0x08, 0x10, 0x20,
            0x40, 0x80, 0x00, 0x01, 0x02, 0xee, 0x1b, 0x46, 0xd0, 0xc3, 0xb2, 0xa8, 0xd9, 0x3b,
            0xc0, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};
        std::ofstream(_dir + "crowd.png", std::ios::binary)
            .write(reinterpret_cast<const char*>(png), sizeof png);
        // Lets the benchmarks name the files without their folder.
        engine::FileUtils::getInstance()->addSearchPath(_dir, true);
    }
    ~CrowdFiles() { std::system(("rm -rf '" + _dir + "'").c_str()); }

private:
    // Ends in a slash, so file names are appended directly.
    std::string _dir;
};

void BM_FirstLoad(benchmark::State& state) {
    CrowdFiles files;
    skeletal::SkeletonCache* cache = skeletal::SkeletonCache::getInstance();
    for (auto _ : state) {
        // Clearing inside the loop makes each load start cold; the time to clear is counted too.
        cache->clear();
        auto data = cache->load("crowd.json", "crowd.atlas", 1.0f);
        if (!data) state.SkipWithError("load failed");
        benchmark::DoNotOptimize(data.get());
    }
    cache->clear();
}
BENCHMARK(BM_FirstLoad)->Unit(benchmark::kMicrosecond);

// What every further character of an already loaded kind costs: the node and its own pose.
void BM_SecondLoad(benchmark::State& state) {
    CrowdFiles files;
    skeletal::SkeletonCache* cache = skeletal::SkeletonCache::getInstance();
    cache->clear();
    // Fills the cache before timing starts, so the loop finds the skeleton already loaded.
    cache->load("crowd.json", "crowd.atlas", 1.0f);
    for (auto _ : state) {
        skeletal::SkeletonNode* node =
            skeletal::SkeletonNode::createWithFile("crowd.json", "crowd.atlas", 1.0f);
        benchmark::DoNotOptimize(node);
        // Nothing else keeps the node, so this frees it; the measured time covers its destruction,
        // and nodes do not gather over the iterations.
        engine::AutoreleasePool::getInstance()->clear();
    }
    cache->clear();
}
BENCHMARK(BM_SecondLoad)->Unit(benchmark::kMicrosecond);

}  // namespace
