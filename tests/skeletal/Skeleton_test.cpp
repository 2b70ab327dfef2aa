// Poses: bone world transforms through the parent chain, mirrored bones, skins and attachments.
#include "skeletal/Skeleton.h"

#include <gtest/gtest.h>

#include "tests/skeletal/SkeletalFixture.h"

namespace skeletal_test {
namespace {

using skeletal::Skeleton;

struct Point {
    float x, y;
};

Point boneOrigin(const Skeleton& skeleton, const char* name) {
    const auto& bone = skeleton.getBones()[skeleton.getData().findBone(name)];
    return {bone.worldX, bone.worldY};
}

// Where a bone maps a point of its own space.
Point boneApply(const Skeleton& skeleton, const char* name, float x, float y) {
    const auto& b = skeleton.getBones()[skeleton.getData().findBone(name)];
    return {b.a * x + b.b * y + b.worldX, b.c * x + b.d * y + b.worldY};
}

TEST(SkeletonPose, ParentChainComposesTranslateRotateScale) {
    auto data = parseRig();
    ASSERT_TRUE(data);
    Skeleton skeleton(data);
    // hip (0,100); arm 50 along hip, turned 90° counter-clockwise; hand 20 along the arm.
    Point arm = boneOrigin(skeleton, "arm");
    Point hand = boneOrigin(skeleton, "hand");
    EXPECT_NEAR(arm.x, 50, 1e-4);
    EXPECT_NEAR(arm.y, 100, 1e-4);
    EXPECT_NEAR(hand.x, 50, 1e-4);
    EXPECT_NEAR(hand.y, 120, 1e-4);

    auto& bones = skeleton.getBones();
    bones[1].rotation = 90;  // hip
    bones[1].scaleX = 2;     // stretches the arm's offset along the hip
    bones[0].x = 10;         // root
    skeleton.updateWorldTransform();
    arm = boneOrigin(skeleton, "arm");
    hand = boneOrigin(skeleton, "hand");
    EXPECT_NEAR(arm.x, 10, 1e-4);
    EXPECT_NEAR(arm.y, 200, 1e-4);
    // The arm now points left (90 + 90). It lies along the hip's y axis, so the hip's
    // stretch along its x does not lengthen it.
    EXPECT_NEAR(hand.x, -10, 1e-3);
    EXPECT_NEAR(hand.y, 200, 1e-3);
}

TEST(SkeletonPose, NegativeScaleOnAParentMirrorsItsChildren) {
    auto data = parseRig(replaced(kRig, R"("parent": "root", "y": 100)",
                                  R"("parent": "root", "y": 100, "scaleX": -1)"));
    ASSERT_TRUE(data);
    Skeleton skeleton(data);
    Point arm = boneOrigin(skeleton, "arm");
    Point hand = boneOrigin(skeleton, "hand");
    EXPECT_NEAR(arm.x, -50, 1e-4);
    EXPECT_NEAR(arm.y, 100, 1e-4);
    // Mirrored, the arm's 90° turn still points up.
    EXPECT_NEAR(hand.x, -50, 1e-4);
    EXPECT_NEAR(hand.y, 120, 1e-4);
    // A point right of the hip in its own space lands on the left.
    Point p = boneApply(skeleton, "hip", 5, 0);
    EXPECT_NEAR(p.x, -5, 1e-4);
}

TEST(SkeletonPose, AttachmentQuadFollowsItsBone) {
    auto data = parseRig();
    Skeleton skeleton(data);
    // body: 20x40 centred on the hip.
    float quad[8];
    ASSERT_TRUE(skeleton.computeQuad(0, quad));
    EXPECT_NEAR(quad[0], -10, 1e-4);
    EXPECT_NEAR(quad[1], 80, 1e-4);
    EXPECT_NEAR(quad[4], 10, 1e-4);
    EXPECT_NEAR(quad[5], 120, 1e-4);
    // arm: region b's 32x8 centred on the arm bone, turned 90°: 8 wide, 32 high.
    auto bounds = skeleton.computeBounds();
    ASSERT_FALSE(bounds.empty);
    ASSERT_TRUE(skeleton.computeQuad(1, quad));
    float minX = std::min({quad[0], quad[2], quad[4], quad[6]});
    float maxY = std::max({quad[1], quad[3], quad[5], quad[7]});
    EXPECT_NEAR(minX, 46, 1e-4);
    EXPECT_NEAR(maxY, 116, 1e-4);
    EXPECT_NEAR(bounds.minX, -10, 1e-4);
    EXPECT_NEAR(bounds.maxX, 54, 1e-4);
    EXPECT_NEAR(bounds.minY, 80, 1e-4);
    EXPECT_NEAR(bounds.maxY, 120, 1e-4);
}

TEST(SkeletonSkins, NamedSkinFirstThenDefaultAndSlotsKeepTheirNames) {
    auto data = parseRig();
    Skeleton skeleton(data);
    const auto& slots = skeleton.getSlots();
    const int arm = data->findSlot("arm"), head = data->findSlot("head");
    // No skin yet: the head lives only in named skins.
    EXPECT_EQ(slots[head].attachment, nullptr);
    EXPECT_EQ(slots[arm].attachment, data->getDefaultSkin()->find(arm, "arm"));

    ASSERT_TRUE(skeleton.setSkin("Red"));
    EXPECT_EQ(slots[head].attachment, data->findSkin("Red")->find(head, "head"));
    EXPECT_EQ(slots[arm].attachment, data->findSkin("Red")->find(arm, "arm"));
    // arm_2 exists only in the default skin.
    ASSERT_TRUE(skeleton.setAttachment("arm", "arm_2"));
    EXPECT_EQ(slots[arm].attachment, data->getDefaultSkin()->find(arm, "arm_2"));

    ASSERT_TRUE(skeleton.setSkin("Blue"));
    EXPECT_EQ(slots[head].attachment, data->findSkin("Blue")->find(head, "head"));
    EXPECT_EQ(slots[arm].attachmentName, "arm_2");

    EXPECT_FALSE(skeleton.setSkin("Green"));
    EXPECT_EQ(skeleton.getSkin(), data->findSkin("Blue"));
}

struct AttachmentCase {
    const char* slot;
    const char* attachment;
    bool accepted;
    const char* shows;  // attachment name afterwards in slot "arm"
};

TEST(SkeletonSkins, SetAttachmentTable) {
    const AttachmentCase cases[] = {
        {"arm", "arm_2", true, "arm_2"}, {"arm", "", true, ""},
        {"arm", "arm_9", false, "arm"},   // unknown attachment: unchanged
        {"leg", "arm_2", false, "arm"},   // unknown slot: unchanged
        {"head", "arm_2", false, "arm"},  // another slot's attachment is not this slot's
    };
    auto data = parseRig();
    for (const AttachmentCase& c : cases) {
        Skeleton skeleton(data);
        EXPECT_EQ(skeleton.setAttachment(c.slot, c.attachment), c.accepted)
            << c.slot << " " << c.attachment;
        EXPECT_EQ(skeleton.getSlots()[data->findSlot("arm")].attachmentName, c.shows)
            << c.slot << " " << c.attachment;
    }
}

}  // namespace
}  // namespace skeletal_test
