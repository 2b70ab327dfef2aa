// Loading skeleton and atlas files: sharing, scale, and every kind of damaged input.
#include "skeletal/SkeletonCache.h"

#include <gtest/gtest.h>

#include "engine/render/DrawContext.h"
#include "engine/render/DrawList.h"
#include "skeletal/SkeletonNode.h"
#include "tests/skeletal/SkeletalFixture.h"

namespace skeletal_test {
namespace {

using skeletal::SkeletonCache;
using skeletal::SkeletonNode;

// Exercises loading of skeleton and atlas files through the cache and through the node factory,
// using files the tests write or damage themselves. The good-path tests compare data pointers to
// prove sharing and check derived numbers for scaled and unscaled loads. The damaged-input test is
// driven by a table: each row spoils one of the two files, a node is created from the pair, and
// the captured log lines are compared with the row. Because log counts are exact, an additional
// message anywhere on a tested path makes a test fail.
class SkeletonCacheTest : public SkeletalFixture {};

TEST_F(SkeletonCacheTest, LoadsOncePerFileAndScaleAndSharesTheData) {
    SkeletonCache* cache = SkeletonCache::getInstance();
    auto first = cache->load("rig.json", "rig.atlas", 1.0f);
    // On failure the first captured log line is printed as the reason; the empty check matters
    // because front() on an empty vector is undefined.
    ASSERT_TRUE(first) << (logLines.empty() ? "" : logLines.front());
    EXPECT_TRUE(logLines.empty());
    EXPECT_EQ(first->name, "rig");
    EXPECT_EQ(first->bones.size(), 4u);
    EXPECT_EQ(first->slots.size(), 3u);
    ASSERT_TRUE(first->texture);
    EXPECT_EQ(first->texture->getPixelsWide(), 64);

    // The files may vanish once loaded: the second load must not read them again.
    write("rig.json", "garbage");
    // The file now holds text that cannot parse, so getting the same pointer back shows the answer
    // came from memory. The two nodes below must reach that same object through their own creation
    // path.
    EXPECT_EQ(cache->load("rig.json", "rig.atlas", 1.0f).get(), first.get());
    SkeletonNode* a = SkeletonNode::createWithFile("rig.json", "rig.atlas", 1.0f);
    SkeletonNode* b = SkeletonNode::createWithFile("rig.json", "rig.atlas", 1.0f);
    EXPECT_EQ(a->getData().get(), first.get());
    EXPECT_EQ(b->getData().get(), first.get());
    EXPECT_TRUE(logLines.empty());
}

// Lengths shrink with the scale while angles and ratios stay. At 0.5 the hip's y of 100 becomes 50
// and the 20x40 body becomes 10x20, but the arm's 90 degree rotation is unchanged.
TEST_F(SkeletonCacheTest, ScaleMultipliesPositionsAndSizesOnly) {
    auto one = SkeletonCache::getInstance()->load("rig.json", "rig.atlas", 1.0f);
    auto half = SkeletonCache::getInstance()->load("rig.json", "rig.atlas", 0.5f);
    ASSERT_TRUE(one && half);
    // The scale is baked into the stored numbers, so two scales of one file cannot share an
    // object.
    EXPECT_NE(one.get(), half.get());
    EXPECT_FLOAT_EQ(half->bones[1].y, 50.0f);
    EXPECT_FLOAT_EQ(half->bones[2].x, 25.0f);
    EXPECT_FLOAT_EQ(half->bones[2].rotation, 90.0f);
    EXPECT_FLOAT_EQ(half->height, 80.0f);
    const auto* body = half->getDefaultSkin()->find(0, "body");
    ASSERT_TRUE(body);
    EXPECT_FLOAT_EQ(body->width, 10.0f);
    EXPECT_FLOAT_EQ(body->height, 20.0f);
    // Sizes default to the region's pixel size, scaled too.
    const auto* arm = half->getDefaultSkin()->find(1, "arm");
    ASSERT_TRUE(arm);
    // The arm gives no size of its own, so region b's 32x8 pixels are used and halved to 16x4.
    EXPECT_FLOAT_EQ(arm->width, 16.0f);
    EXPECT_FLOAT_EQ(arm->height, 4.0f);
    const auto* turn = half->findAnimation("turn");
    ASSERT_TRUE(turn);
    for (const auto& timeline : turn->boneTimelines) {
        if (timeline.property == skeletal::Animation::BoneProperty::Translate) {
            // Translate keys are lengths, so the last key's 10, 20 becomes 5, 10.
            EXPECT_FLOAT_EQ(timeline.keys.back().x, 5.0f);
            EXPECT_FLOAT_EQ(timeline.keys.back().y, 10.0f);
        }
        // Scale keys are ratios and must keep their value; multiplying them too would shrink the
        // figure twice.
        if (timeline.property == skeletal::Animation::BoneProperty::Scale) {
            EXPECT_FLOAT_EQ(timeline.keys.back().x, 2.0f);
        }
    }
}

TEST_F(SkeletonCacheTest, PictureOfAnotherSizeThanDeclaredWinsWithOneLogLine) {
    // Only the declared page size changes. The atlas still names the same 64x64 picture, so
    // declaration and picture now disagree.
    write("big.atlas",
          replaced(kRigAtlas, R"("width": 64, "height": 64)", R"("width": 128, "height": 128)"));
    auto data = SkeletonCache::getInstance()->load("rig.json", "big.atlas", 1.0f);
    ASSERT_TRUE(data);
    // Has to be an ASSERT, since the next line indexes the first log entry.
    ASSERT_EQ(logLines.size(), 1u);
    EXPECT_NE(logLines[0].find("big.atlas"), std::string::npos) << logLines[0];
    // Region b (16,0 32x8) in the real 64x64 page.
    const auto* arm = data->getDefaultSkin()->find(1, "arm");
    // The left edge is 16 / 64 = 0.25 and the right edge (16 + 32) / 64 = 0.75. Dividing by the
    // declared 128 would give 0.125 and 0.375 instead.
    EXPECT_FLOAT_EQ(arm->uvs[0], 0.25f);
    EXPECT_FLOAT_EQ(arm->uvs[2], 0.75f);
    // The region starts at y 0 and is 8 high, so 8 / 64 is its lower edge in the picture.
    EXPECT_FLOAT_EQ(arm->uvs[1], 0.125f);
}

// One way of damaging one file. The pair `from` and `to` selects the method: text replaced, whole
// content replaced, file cut in half, or file never written.
struct BadInput {
    const char* name;
    const char* file;  // which file is damaged: "json" or "atlas"
    const char* from;  // text replaced in the good file; null: the whole file becomes `to`
    // Null together with a null `from` means the file is not created at all, whereas an empty
    // string creates an empty file.
    const char* to;
    const char* expected;  // part of the log line
    // The engine's texture cache adds its own line for a picture it cannot decode.
    size_t lines = 1;
};

// Each row's name also becomes part of a test name, so names must stay distinct after punctuation
// and spaces turn into underscores. A `from` text has to match the good file character for
// character, so edits to the fixture's rig may need edits here.
const BadInput kBadInputs[] = {
    {"missing skeleton", "json", nullptr, nullptr, "not found"},
    {"missing atlas", "atlas", nullptr, nullptr, "not found"},
    {"empty skeleton", "json", nullptr, "", "not valid JSON"},
    {"not JSON", "json", nullptr, "bones: root", "not valid JSON"},
    {"truncated skeleton", "json", "<half>", nullptr, "not valid JSON"},
    {"array instead of object", "json", nullptr, "[1, 2]", "not a JSON object"},
    {"no bones", "json", R"("bones": [)", R"("nobones": [)", "no bones"},
    {"unknown parent", "json", R"("parent": "arm", "x": 20)", R"("parent": "elbow", "x": 20)",
     "elbow"},
    {"parent listed after child", "json", R"("parent": "root", "y": 100)",
     R"("parent": "arm", "y": 100)", "not listed before"},
    {"bone its own parent", "json", R"("name": "hip", "parent": "root")",
     R"("name": "hip", "parent": "hip")", "not listed before"},
    {"second root", "json", R"("parent": "root", "y": 100)", R"("y": 100)", "no parent"},
    {"bone listed twice", "json", R"({"name": "hand", "parent": "arm")",
     R"({"name": "hip", "parent": "arm")", "twice"},
    {"number as text", "json", R"("y": 100)", R"("y": "100")", "not a number"},
    {"huge number", "json", R"("y": 100)", R"("y": 1e300)", "out of range"},
    {"slot on unknown bone", "json", R"("bone": "arm")", R"("bone": "leg")", "leg"},
    {"bad slot colour", "json", R"("ff8000ff")", R"("orange")", "colour"},
    {"skin names unknown slot", "json", R"("Blue": {"head")", R"("Blue": {"hat")", "hat"},
    {"unknown region", "json", R"({"region": "b"})", R"({"region": "zz"})", "zz"},
    {"attachment without size", "json", R"("width": 30)", R"("width": 0)", "no size"},
    {"animation of unknown bone", "json", R"("hand": {"scale")", R"("foot": {"scale")", "foot"},
    {"animation of unknown slot", "json", R"("slots": {"arm")", R"("slots": {"leg")", "leg"},
    {"unknown attachment key", "json", R"("name": "arm_2")", R"("name": "arm_9")", "arm_9"},
    {"undeclared event", "json", R"("name": "end")", R"("name": "finish")", "finish"},
    {"event at time 0", "json", R"({"time": 0.25, "name": "mark"})",
     R"({"time": 0, "name": "mark"})", "time 0"},
    {"keys out of order", "json", R"({"time": 0.5, "name": "arm_2"})",
     R"({"time": 0.8, "name": "arm_2"})", "order"},
    {"key after duration", "json", R"({"time": 0.5, "name": "edge"})",
     R"({"time": 0.6, "name": "edge"})", "after its duration"},
    {"negative duration", "json", R"("duration": 0.5)", R"("duration": -1)", "duration"},
    {"unknown curve", "json", R"("curve": "stepped")", R"("curve": "bezier")", "bezier"},
    {"unknown version", "json", R"("name": "rig",)", R"("name": "rig", "version": 2,)", "version"},
    {"atlas not JSON", "atlas", nullptr, "page: rig.png", "not valid JSON"},
    {"region outside the page", "atlas", R"("x": 16, "y": 0)", R"("x": 40, "y": 0)",
     "outside the page"},
    {"region without size", "atlas", R"("width": 16, "height": 16)", R"("width": 16, "height": 0)",
     "no size"},
    {"page picture missing", "atlas", R"("rig.png")", R"("gone.png")", "not found"},
    {"page outside the folder", "atlas", R"("rig.png")", R"("../rig.png")", "beside the atlas"},
    {"page not a picture", "atlas", R"("rig.png")", R"("rig.json")", "cannot be read", 2},
};

// The fixture already brings in the googletest base class, so only the parameter interface is
// added; this lets the same fixture serve plain and parameterised tests.
class BadFileTest : public SkeletalFixture, public ::testing::WithParamInterface<BadInput> {};

TEST_P(BadFileTest, FailsWithOneLineAndLeavesABodilessNode) {
    const BadInput& input = GetParam();
    bool json = std::string(input.file) == "json";
    std::string good = json ? kRig : kRigAtlas;
    std::string name = std::string("bad.") + input.file;
    // The marker is itself a non-null `from`, so it must be tested before the general replacement,
    // which would search the file for the literal text. Half of the file leaves its JSON brackets
    // open.
    if (input.from && std::string(input.from) == "<half>") {
        write(name, good.substr(0, good.size() / 2));
    } else if (input.from) {
        write(name, replaced(good, input.from, input.to));
    } else if (input.to) {
        write(name, input.to);
    }
    // The undamaged partner keeps its good name, so the expected message can only stem from the
    // damaged file.
    std::string skeletonFile = json ? "bad.json" : "rig.json";
    std::string atlasFile = json ? "rig.atlas" : "bad.atlas";

    SkeletonNode* node = SkeletonNode::createWithFile(skeletonFile, atlasFile, 1.0f);
    // A failed load still yields a node, just one without a body, so callers get an object they
    // can use.
    ASSERT_NE(node, nullptr);
    EXPECT_FALSE(node->hasBody());
    std::string all;
    for (const std::string& line : logLines) all += line + "\n";
    // Stops here on a wrong count, which also guards back() below against an empty list; the
    // collected lines are printed to show what was logged.
    ASSERT_EQ(logLines.size(), input.lines) << all;
    // The loader's own message comes last. In the undecodable picture row the texture cache logs
    // first, which makes two lines.
    const std::string& ours = logLines.back();
    EXPECT_NE(ours.find(json ? skeletonFile : atlasFile), std::string::npos) << ours;
    EXPECT_NE(ours.find(input.expected), std::string::npos) << ours;

    // Everything is a harmless no-op, and a second character of the same files is not logged
    // again.
    EXPECT_EQ(node->setAnimation(0, "attack", false), nullptr);
    EXPECT_FALSE(node->setSkin("Red"));
    EXPECT_FALSE(node->setAttachment("arm", "arm_2"));
    // FAIL() returns from the enclosing function, which works here because the lambda returns
    // void.
    node->setEventListener([](const skeletal::Event&) { FAIL(); });
    node->update(1.0f / 60);
    engine::DrawList list;
    engine::DrawContext ctx(list);
    node->draw(ctx, engine::AffineTransform::IDENTITY, 255, engine::Color3B::WHITE);
    EXPECT_EQ(list.quadCount(), 0u);
    EXPECT_EQ(node->getSkeletonBounds().size.width, 0.0f);
    engine::Vec2 bone;
    EXPECT_FALSE(node->getBonePosition("hip", bone));
    SkeletonNode::createWithFile(skeletonFile, atlasFile, 1.0f);
    // The unchanged count covers the calls above as well as the second creation: without a body,
    // even unknown names log nothing.
    EXPECT_EQ(logLines.size(), input.lines);
}

// Turns each table row into its own test, so one failing kind of damage is reported by name and
// the others still run.
INSTANTIATE_TEST_SUITE_P(Skeletal, BadFileTest, ::testing::ValuesIn(kBadInputs),
                         [](const ::testing::TestParamInfo<BadInput>& info) {
                             std::string name = info.param.name;
                             for (char& c : name) {
                                 // Test names may hold only letters, digits and underscores, so
                                 // "no bones" becomes "no_bones". The cast is needed because
                                 // isalnum is undefined for negative char values.
                                 if (!isalnum(static_cast<unsigned char>(c))) c = '_';
                             }
                             return name;
                         });

}  // namespace
}  // namespace skeletal_test
