// The skeleton node: timelines, events and their listener, drawing.
#include "skeletal/SkeletonNode.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/render/DrawContext.h"
#include "engine/render/DrawList.h"
#include "engine/render/TextureAtlas.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "tests/skeletal/SkeletalFixture.h"

// Sections: timelines; events; listener re-entry and owner removal; runtime misses; drawing.

namespace skeletal_test {
namespace {

using skeletal::Event;
using skeletal::SkeletonNode;

class SkeletonNodeTest : public SkeletalFixture {
protected:
    SkeletonNode* rig() {
        SkeletonNode* node = SkeletonNode::createWithFile("rig.json", "rig.atlas", 1.0f);
        EXPECT_TRUE(node->hasBody());
        return node;
    }
    const skeletal::Skeleton::Bone& bone(SkeletonNode* node, const char* name) {
        return node->getSkeleton()->getBones()[node->getData()->findBone(name)];
    }
    // Steps `node` n times by dt and returns the names heard, each as "name@frame".
    std::vector<std::string> run(SkeletonNode* node, float dt, int frames) {
        std::vector<std::string> heard;
        int frame = 0;
        node->setEventListener(
            [&](const Event& e) { heard.push_back(e.name + "@" + std::to_string(frame)); });
        for (frame = 1; frame <= frames; ++frame) node->update(dt);
        node->setEventListener(nullptr);
        return heard;
    }
};

// ---- timelines ----

struct PoseCase {
    float time;
    float hipRotation;  // linear 0 -> 90 over 1 s
    float armRotation;  // stepped: 90 + 0, then 90 + 30 from 0.5
    float rootX;        // linear 0 -> 10
    float handScaleY;   // linear 1 -> 3
};

TEST_F(SkeletonNodeTest, LinearAndSteppedTimelinesAtAndBetweenKeys) {
    const PoseCase cases[] = {
        {0.0f, 0, 90, 0, 1},    {0.25f, 22.5f, 90, 2.5f, 1.5f},
        {0.5f, 45, 120, 5, 2},  {0.75f, 67.5f, 120, 7.5f, 2.5f},
        {1.0f, 90, 120, 10, 3},
    };
    for (const PoseCase& c : cases) {
        SkeletonNode* node = rig();
        ASSERT_NE(node->setAnimation(0, "turn", false), nullptr);
        if (c.time > 0) node->update(c.time);
        EXPECT_NEAR(bone(node, "hip").rotation, c.hipRotation, 1e-4) << c.time;
        EXPECT_NEAR(bone(node, "arm").rotation, c.armRotation, 1e-4) << c.time;
        EXPECT_NEAR(bone(node, "root").x, c.rootX, 1e-4) << c.time;
        EXPECT_NEAR(bone(node, "hand").scaleY, c.handScaleY, 1e-4) << c.time;
        // World transforms follow the animated locals.
        engine::Vec2 hip;
        ASSERT_TRUE(node->getBonePosition("hip", hip));
        EXPECT_NEAR(hip.x, c.rootX, 1e-4);
        EXPECT_NEAR(hip.y, 100 + c.rootX * 2, 1e-4);
    }
}

TEST_F(SkeletonNodeTest, FinishedAnimationHoldsItsLastPoseAndNewOneStartsFromSetup) {
    SkeletonNode* node = rig();
    const skeletal::TrackEntry* entry = node->setAnimation(0, "turn", false);
    node->update(0.75f);
    node->update(0.75f);
    EXPECT_TRUE(entry->isComplete());
    EXPECT_FLOAT_EQ(entry->getTime(), 1.0f);
    node->update(5.0f);
    EXPECT_NEAR(bone(node, "hip").rotation, 90, 1e-4);
    // "attack" animates no bone: everything is back in the setup pose.
    node->setAnimation(0, "attack", false);
    EXPECT_NEAR(bone(node, "hip").rotation, 0, 1e-4);
    EXPECT_NEAR(bone(node, "root").x, 0, 1e-4);
    EXPECT_EQ(node->getCurrent()->getAnimationName(), "attack");
}

TEST_F(SkeletonNodeTest, AttachmentKeysSwapSlotsAndRepeatOnEveryLoop) {
    SkeletonNode* node = rig();
    const auto& arm = node->getSkeleton()->getSlots()[node->getData()->findSlot("arm")];
    node->setAttachment("arm", nullptr);
    node->setAnimation(0, "swap", true);
    EXPECT_EQ(arm.attachmentName, "arm");  // key at 0 applies at the start
    node->update(0.5f);
    EXPECT_EQ(arm.attachmentName, "arm_2");
    node->update(0.25f);
    EXPECT_EQ(arm.attachmentName, "");
    EXPECT_EQ(arm.attachment, nullptr);
    node->update(0.375f);  // wraps to 0.125
    EXPECT_EQ(arm.attachmentName, "arm");
    // Without attachment keys, what the game set survives a change of animation.
    node->setAttachment("arm", "arm_2");
    node->setAnimation(0, "turn", true);
    node->update(0.5f);
    EXPECT_EQ(arm.attachmentName, "arm_2");
}

// ---- events ----

struct EventCase {
    const char* name;
    const char* animation;
    bool loop;
    float dt;
    int frames;
    std::vector<std::string> heard;
};

TEST_F(SkeletonNodeTest, EventsFireOncePerPass) {
    const EventCase cases[] = {
        {"once, on the frame that reaches the key",
         "attack",
         false,
         0.125f,
         12,
         {"hit@3", "end@8"}},
        {"a key exactly at the end of a one-shot", "attack", false, 0.5f, 2, {"hit@1", "end@2"}},
        {"one update across all keys", "attack", false, 3.0f, 1, {"hit@1", "end@1"}},
        {"every loop",
         "loop",
         true,
         0.125f,
         12,
         {"mark@2", "edge@4", "mark@6", "edge@8", "mark@10", "edge@12"}},
        {"a frame that spans the loop boundary",
         "loop",
         true,
         0.375f,
         4,
         {"mark@1", "edge@2", "mark@2", "edge@3", "mark@4", "edge@4"}},
        {"one frame of several loops",
         "loop",
         true,
         1.25f,
         1,
         {"mark@1", "edge@1", "mark@1", "edge@1", "mark@1"}},
        {"no events after a one-shot ended", "pair", false, 0.75f, 6, {"a@1", "b@1"}},
        {"no events in an animation without keys", "turn", true, 0.3f, 10, {}},
    };
    for (const EventCase& c : cases) {
        SkeletonNode* node = rig();
        ASSERT_NE(node->setAnimation(0, c.animation, c.loop), nullptr);
        EXPECT_EQ(run(node, c.dt, c.frames), c.heard) << c.name;
    }
}

TEST_F(SkeletonNodeTest, EventCarriesItsDataAndTime) {
    SkeletonNode* node = rig();
    node->setAnimation(0, "attack", false);
    std::vector<Event> heard;
    node->setEventListener([&](const Event& e) { heard.push_back(e); });
    node->update(0.5f);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].name, "hit");
    EXPECT_EQ(heard[0].intValue, 7);             // declared default
    EXPECT_FLOAT_EQ(heard[0].floatValue, 2.5f);  // overridden by the key
    EXPECT_EQ(heard[0].stringValue, "punch");
    EXPECT_FLOAT_EQ(heard[0].time, 0.375f);
}

// ---- listener re-entry and owner removal ----

TEST_F(SkeletonNodeTest, AnimationReplacedInsideTheListenerDropsTheRestOfTheOld) {
    SkeletonNode* node = rig();
    node->setAnimation(0, "pair", false);
    std::vector<std::string> heard;
    node->setEventListener([&](const Event& e) {
        heard.push_back(e.name);
        // Like a character ending an attack: the next animation is set from the event.
        if (e.name == "a") node->setAnimation(0, "attack", false);
    });
    node->update(0.75f);  // a and b due together; b belongs to the replaced animation
    EXPECT_EQ(heard, std::vector<std::string>{"a"});
    EXPECT_EQ(node->getCurrent()->getAnimationName(), "attack");
    EXPECT_FLOAT_EQ(node->getCurrent()->getTime(), 0.0f);
    node->update(0.5f);
    EXPECT_EQ(heard, (std::vector<std::string>{"a", "hit"}));
}

TEST_F(SkeletonNodeTest, ListenerReplacedInsideTheListenerTakesOverAfterTheCall) {
    SkeletonNode* node = rig();
    node->setAnimation(0, "pair", false);
    std::vector<std::string> heard;
    auto second = [&](const Event& e) { heard.push_back("second:" + e.name); };
    node->setEventListener([&, second](const Event& e) {
        node->setEventListener(second);
        // The running listener's captures must still be usable here.
        heard.push_back("first:" + e.name);
    });
    node->update(0.75f);
    EXPECT_EQ(heard, (std::vector<std::string>{"first:a", "second:b"}));
}

TEST_F(SkeletonNodeTest, OwnerRemovedAndReleasedInsideTheListenerIsClean) {
    // The node's owner is the only holder of the node; the listener has the owner removed
    // from its parent, which releases and destroys it. ASan catches any use after that.
    engine::RefPtr<engine::Node> level(engine::Node::create());
    engine::Node* owner = engine::Node::create();
    level->addChild(owner);
    SkeletonNode* node = rig();
    owner->addChild(node);
    engine::AutoreleasePool::getInstance()->clear();
    ASSERT_EQ(owner->getReferenceCount(), 1u);
    ASSERT_EQ(node->getReferenceCount(), 1u);

    int calls = 0;
    node->setAnimation(0, "pair", false);
    node->setEventListener([&calls, owner](const Event&) {
        ++calls;
        owner->removeFromParent();  // a second event would reach a dead owner
    });
    node->update(0.75f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(level->getChildrenCount(), 0u);
}

TEST_F(SkeletonNodeTest, PlaysFrameByFrameInTheRunningSceneAndMayBeRemovedFromItsEvent) {
    engine::Director* director = engine::Director::getInstance();
    engine::Scene* scene = engine::Scene::create();
    director->runWithScene(scene);
    engine::Node* enemy = engine::Node::create();
    scene->addChild(enemy);
    SkeletonNode* node = rig();
    enemy->addChild(node);
    node->setAnimation(0, "attack", false);
    std::vector<std::string> heard;
    node->setEventListener([&heard, enemy](const Event& e) {
        heard.push_back(e.name);
        // Like a dead enemy leaving the level on its last event.
        if (e.name == "end") enemy->removeFromParent();
    });
    for (int frame = 0; frame < 12; ++frame) director->mainLoop(0.125f);
    EXPECT_EQ(heard, (std::vector<std::string>{"hit", "end"}));
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    director->reset();
}

// ---- runtime misses ----

TEST_F(SkeletonNodeTest, MissingNamesLogOneLineAndChangeNothing) {
    SkeletonNode* node = rig();
    node->setSkin("Red");
    node->setAnimation(0, "loop", true);
    node->update(0.125f);
    logLines.clear();

    EXPECT_EQ(node->setAnimation(0, "dance", true), nullptr);
    EXPECT_FALSE(node->setSkin("Green"));
    EXPECT_FALSE(node->setAttachment("tail", "tail"));
    EXPECT_FALSE(node->setAttachment("arm", "claw"));
    EXPECT_EQ(node->setAnimation(1, "loop", true), nullptr);
    ASSERT_EQ(logLines.size(), 5u);
    EXPECT_NE(logLines[0].find("dance"), std::string::npos);
    EXPECT_NE(logLines[1].find("Green"), std::string::npos);
    EXPECT_NE(logLines[2].find("tail"), std::string::npos);
    EXPECT_NE(logLines[3].find("claw"), std::string::npos);

    EXPECT_EQ(node->getCurrent()->getAnimationName(), "loop");
    EXPECT_FLOAT_EQ(node->getCurrent()->getTime(), 0.125f);
    EXPECT_EQ(node->getSkeleton()->getSkin(), node->getData()->findSkin("Red"));
    EXPECT_EQ(node->getSkeleton()->getSlots()[1].attachmentName, "arm");
}

// ---- drawing ----

TEST_F(SkeletonNodeTest, DrawsOneBatchOfQuadsInSlotOrderTintedAndMirrored) {
    SkeletonNode* node = rig();
    node->setSkin("Red");
    engine::DrawList list;
    engine::DrawContext ctx(list);
    node->draw(ctx, engine::AffineTransform::IDENTITY, 128, engine::Color3B(255, 255, 0));
    ASSERT_EQ(list.quadCount(), 3u);
    ASSERT_EQ(list.batches().size(), 1u);
    // A small page is itself packed into the engine's shared atlas; then that is what draws.
    engine::Texture* page = node->getData()->texture.get();
    EXPECT_EQ(list.batches()[0].texture, page->getAtlasPage() ? page->getAtlasPage() : page);
    const auto& v = list.vertices();
    ASSERT_EQ(v.size(), 12u);
    // body first (bottom-left corner at (-10, 80)), arm second with its slot colour ff8000
    // times the yellow tint, head last.
    EXPECT_NEAR(v[0].x, -10, 1e-4);
    EXPECT_NEAR(v[0].y, 80, 1e-4);
    EXPECT_EQ(v[4].color, engine::Color4B(255, 128, 0, 128));
    EXPECT_EQ(v[8].color, engine::Color4B(255, 255, 0, 128));
    EXPECT_NEAR(v[8].y, 155, 1e-4);  // the head sits 60 above the hip, 10 high

    // Mirrored by the node's transform, as an enemy facing the other way.
    list.clear();
    node->setScaleX(-1);
    node->setPosition(200, 0);
    node->visit(ctx, engine::AffineTransform::IDENTITY, 255, engine::Color3B::WHITE);
    ASSERT_EQ(list.quadCount(), 3u);
    EXPECT_NEAR(list.vertices()[0].x, 210, 1e-4);
    engine::Rect box = node->getSkeletonBoundingBox();
    EXPECT_NEAR(box.getMinX(), 200 - 70, 1e-4);  // Red's 40-wide arm reaches 70 right
    EXPECT_NEAR(box.getMaxX(), 210, 1e-4);
}

TEST_F(SkeletonNodeTest, AFlashDrawsTheFigureAgainInWhiteAndFadesOut) {
    SkeletonNode* node = rig();
    node->setSkin("Red");
    node->setAnimation(0, "turn", false);
    engine::Texture* page = node->getData()->texture.get();
    engine::Texture* white = page->getWhiteSilhouette();
    auto drawn = [&](engine::DrawList& list) {
        list.clear();
        engine::DrawContext ctx(list);
        node->draw(ctx, engine::AffineTransform::IDENTITY, 255, engine::Color3B::WHITE);
    };
    engine::DrawList list;
    node->flash(0.1f);
    drawn(list);
    ASSERT_EQ(list.batches().size(), 2u) << "the figure, then its white copy over it";
    EXPECT_EQ(list.batches()[1].texture, white);
    ASSERT_EQ(list.quadCount(), 6u);
    for (size_t i = 12; i < 24; ++i)
        EXPECT_EQ(list.vertices()[i].color, engine::Color4B(255, 255, 255, 255));
    // Same place and same picture coordinates as the quads it covers.
    for (size_t i = 0; i < 12; ++i) {
        EXPECT_EQ(list.vertices()[i].x, list.vertices()[i + 12].x);
        EXPECT_EQ(list.vertices()[i].y, list.vertices()[i + 12].y);
    }

    // Fading, and gone after its time, also on a finished animation.
    node->update(0.07f);
    EXPECT_GT(node->getFlashAmount(), 0.0f);
    EXPECT_LT(node->getFlashAmount(), 1.0f);
    node->update(1.0f);
    node->update(0.04f);
    EXPECT_EQ(node->getFlashAmount(), 0.0f);
    drawn(list);
    EXPECT_EQ(list.batches().size(), 1u);
}

// Loaded into a sheet, the page's white copy stands beside it in the same texture: a struck
// figure stays one batch, so a crowd being hit no longer splits into calls around each flash.
TEST_F(SkeletonNodeTest, AFigureFromASheetFlashesInTheSameBatch) {
    SkeletonNode* node = SkeletonNode::createWithFile("rig.json", "rig.atlas", 1.0f, "fight");
    ASSERT_TRUE(node->hasBody());
    node->setSkin("Red");
    node->flash(0.1f);
    engine::DrawList list;
    engine::DrawContext ctx(list);
    node->draw(ctx, engine::AffineTransform::IDENTITY, 255, engine::Color3B::WHITE);
    ASSERT_EQ(list.batches().size(), 1u);
    ASSERT_EQ(list.quadCount(), 6u);
    engine::Texture* page = node->getData()->texture.get();
    ASSERT_NE(page->getAtlasPage(), nullptr);
    EXPECT_EQ(list.batches()[0].texture, page->getAtlasPage());
    // The white quads cover the figure's and sample the copy, one padded picture to the right.
    const float shift = static_cast<float>(page->getPixelsWide() + 2 * engine::TextureAtlas::kPadding) /
                        static_cast<float>(page->getAtlasPage()->getPixelsWide());
    const auto& v = list.vertices();
    for (size_t i = 0; i < 12; ++i) {
        EXPECT_EQ(v[i + 12].x, v[i].x);
        EXPECT_EQ(v[i + 12].y, v[i].y);
        EXPECT_NEAR(v[i + 12].u, v[i].u + shift, 1e-6);
        EXPECT_EQ(v[i + 12].v, v[i].v);
    }
}

}  // namespace
}  // namespace skeletal_test
