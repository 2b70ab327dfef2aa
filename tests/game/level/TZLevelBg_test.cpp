/*
 * Checks the scenery of a level: how the road and the three object layers are filled at creation,
 * how they move and drop out as the world scrolls, and which blood pool a beaten enemy leaves.
 * Tests pass a level description to the fixture's build, which puts two parent nodes in a running
 * scene and creates the background on them. They then drive it through update and addBloodspool
 * and read its object lists and cursors directly. Expected positions are derived from the screen
 * size, so they hold at other resolutions. Placement is random, so the last test seeds lrand48 and
 * replays the same draws.
 */
#include "level/TZLevelBg.h"

#include <cmath>

#include "engine/scene/Sprite.h"
#include "tests/game/level/LevelFixture.h"

using leveltest::zoneOneLevel;

namespace {

// Sets the path alone; tests that need an animation entry set isAnimation on the result
// themselves.
TZLevelInfo::BgAssetInfo element(const std::string& name) {
    TZLevelInfo::BgAssetInfo e;
    e.texturePath = "textures/levels/1/" + name + ".png";
    return e;
}

// Zone 1's pictures: one far skyline piece, one near house, one foreground lamp post.
TZLevelInfo sceneryLevel() {
    TZLevelInfo info = zoneOneLevel(1000);
    info.bgAssets.push_back(element("lamp_post"));
    // Element lists hold indexes into bgAssets. The base level already fills 0 and 1, so the first
    // picture pushed here is 2; pushing in another order would point the layers at the wrong
    // pictures.
    info.fgElements = {2};
    info.bgAssets.push_back(element("house_ruin"));
    info.closeBgElements = {3};
    info.bgAssets.push_back(element("skyline_a"));
    info.farBgElements = {4};
    return info;
}

class TZLevelBgTest : public leveltest::LevelTest {
protected:
    // The returned pointer is owned by the fixture's bg, so a second build in the same test would
    // replace that reference.
    TZLevelBg* build(TZLevelInfo& info) {
        scene = engine::Scene::create();
        back = engine::Node::create();
        front = engine::Node::create();
        scene->addChild(back);
        scene->addChild(front);
        engine::Director::getInstance()->runWithScene(scene);
        bg = TZLevelBg::create(back, front, info);
        return bg.get();
    }
    engine::Scene* scene = nullptr;
    engine::Node* back = nullptr;
    engine::Node* front = nullptr;
    engine::RefPtr<TZLevelBg> bg;
    TZLevelInfo info = sceneryLevel();
};

// Copies the positions out, so a list taken before a scroll can be compared with the sprites after
// it.
std::vector<float> xs(const engine::Vector<engine::Sprite*>& sprites) {
    std::vector<float> out;
    for (engine::Sprite* s : sprites) out.push_back(s->getPositionX());
    return out;
}

}  // namespace

TEST_F(TZLevelBgTest, RoadAndScaleFollowTheScreenHeight) {
    TZLevelBg* b = build(info);
    const float H = TZAppSettings::instance()->visibleSize.height;
    EXPECT_FLOAT_EQ(b->roadY, H * 0.3f);
    EXPECT_FLOAT_EQ(b->roadScale, H * 0.185f / 128.0f);
    EXPECT_FLOAT_EQ(b->roadTileWidth, 512 * b->roadScale);
    // Whole tiles that fit, plus one for the cut-off remainder and one for the shift of up to a
    // tile while scrolling. With W = 1000 and tiles of 400 that is 2 + 2 = 4.
    EXPECT_EQ(b->road->getChildrenCount(), static_cast<size_t>(W() / b->roadTileWidth) + 2);
}

TEST_F(TZLevelBgTest, FarObjectsTouchEdgeToEdgeUpTo110PercentOfTheWidth) {
    TZLevelBg* b = build(info);
    const float w = 460 * b->roadScale;
    const std::vector<float> far = xs(b->farObjects);
    ASSERT_FALSE(far.empty());
    for (size_t i = 0; i < far.size(); ++i) EXPECT_NEAR(far[i], w * i, 1e-3) << i;
    EXPECT_LT(far.back(), W() * 1.1f);
    // The cursor is where the next piece would start, so filling stops once it reaches the limit.
    // With W = 1000 and pieces of 400, pieces stand at 0, 400 and 800, and the cursor ends at
    // 1200, past 1100.
    EXPECT_GE(b->farCursor, W() * 1.1f);
    EXPECT_NEAR(b->widthCache[TZLevelBg::FBG_WIDTH_PREFIX], w, 1e-3);
}

TEST_F(TZLevelBgTest, ScrollMovesEachLayerByItsFactor) {
    TZLevelBg* b = build(info);
    TZEnemy* zombie = TZEnemy::create("zombie", 1);
    zombie->setPosition(300, b->roadY);
    b->addBloodspool(zombie);
    const std::vector<float> fg = xs(b->fgObjects), nearX = xs(b->nearObjects),
                             far = xs(b->farObjects), pools = xs(b->bloodPools);
    const float road = b->road->getPositionX();

    b->update(0);
    EXPECT_EQ(xs(b->farObjects), far) << "update(0) changes nothing";
    EXPECT_EQ(b->road->getPositionX(), road);

    b->update(10);
    // For a scroll of 10 the foreground moves 20, the near layer, pools and road 10, and the far
    // layer 7: factors 2, 1 and 0.7.
    EXPECT_NEAR(b->fgObjects.at(0)->getPositionX(), fg[0] - 20, 1e-3);
    EXPECT_NEAR(b->nearObjects.at(0)->getPositionX(), nearX[0] - 10, 1e-3);
    EXPECT_NEAR(b->farObjects.at(0)->getPositionX(), far[0] - 7, 1e-3);
    EXPECT_NEAR(b->bloodPools.at(0)->getPositionX(), pools[0] - 10, 1e-3);
    EXPECT_NEAR(b->road->getPositionX(), road - 10, 1e-3);
}

TEST_F(TZLevelBgTest, RoadWrapsByOneTile) {
    TZLevelBg* b = build(info);
    b->road->setPositionX(-(b->roadTileWidth - 1));
    b->update(2);
    // One short of a full tile, then 2 further, is -(tile + 1); adding one tile back gives -1, so
    // the leftover step is kept rather than reset to 0.
    EXPECT_NEAR(b->road->getPositionX(), -1, 1e-3);
}

TEST_F(TZLevelBgTest, ObjectsAndPoolsLeaveAtTheirThresholds) {
    TZLevelBg* b = build(info);
    TZEnemy* zombie = TZEnemy::create("zombie", 1);
    zombie->setPosition(0, b->roadY);
    b->addBloodspool(zombie);
    // Holding a reference keeps the sprite alive after the background drops it, so its parent can
    // still be read.
    engine::RefPtr<engine::Sprite> pool(b->bloodPools.at(0));
    // Just above -0.6 W the pool stays; one step further it goes.
    b->update(W() * 0.6f - 1);
    EXPECT_EQ(b->bloodPools.size(), 1u);
    b->update(2);
    EXPECT_TRUE(b->bloodPools.empty());
    EXPECT_EQ(pool->getParent(), nullptr);

    engine::RefPtr<engine::Sprite> first(b->nearObjects.at(0));
    // Read only now because the scrolls above have already moved this object. The two updates
    // below bring it to 1 above -1.5 W and then 1 below it.
    const float x = first->getPositionX();
    const float toLimit = x + W() * 1.5f;  // near layer moves at factor 1
    b->update(toLimit - 1);
    EXPECT_TRUE(b->nearObjects.contains(first.get()));
    b->update(2);
    EXPECT_FALSE(b->nearObjects.contains(first.get()));
    EXPECT_EQ(first->getParent(), nullptr);
}

TEST_F(TZLevelBgTest, EmptyListsGiveBackdropAndRoadOnly) {
    TZLevelInfo bare = zoneOneLevel(1000);
    TZLevelBg* b = build(bare);
    b->update(500);
    EXPECT_TRUE(b->fgObjects.empty());
    EXPECT_TRUE(b->nearObjects.empty());
    EXPECT_TRUE(b->farObjects.empty());
    // The road does not depend on the element lists, and its tile count is unchanged after
    // scrolling.
    EXPECT_EQ(b->road->getChildrenCount(), static_cast<size_t>(W() / b->roadTileWidth) + 2);
}

TEST_F(TZLevelBgTest, AListOfOnlyAnimationsCountsAsEmpty) {
    TZLevelInfo animated = zoneOneLevel(1000);
    TZLevelInfo::BgAssetInfo anim = element("skyline_a");
    // An animation entry is skipped without advancing the cursor, so a fill that waited for the
    // cursor to reach its limit would never end on this list.
    anim.isAnimation = 1;
    animated.bgAssets.push_back(anim);
    animated.farBgElements = {2};
    TZLevelBg* b = build(animated);  // must return: the fill cannot place anything
    EXPECT_TRUE(b->farObjects.empty());
}

TEST_F(TZLevelBgTest, BloodPoolFramesByKindAndOutcome) {
    TZLevelBg* b = build(info);
    struct Case {
        const char* kind;
        bool kill;
        float row;
        bool large;
    };
    const Case cases[] = {
        {"zombie", true, 97, true}, {"zombie", false, 97, false}, {"cat", true, 48, false},
        {"cat", false, 48, false},  {"fat", true, 0, true},
    };
    for (const Case& c : cases) {
        TZEnemy* enemy = TZEnemy::create(c.kind, 1);
        // Damage equal to the full health is the killing case; the others leave a living enemy.
        if (c.kill) enemy->setDamage(enemy->hp);
        b->addBloodspool(enemy);
        // Pools pile up over the cases, so the newest one is at the back.
        const engine::Rect rect = b->bloodPools.back()->getTextureRect();
        EXPECT_EQ(rect.origin.y, c.row) << c.kind;
        // The wide frame needs a kill and a kind that has one: a killed cat still leaves the small
        // pool.
        EXPECT_EQ(rect.size.width == 159, c.large) << c.kind << " kill=" << c.kill;
    }
}

// Each placement draws the list position, then (foreground and near only) the gap's random
// part, then, if something is placed, the flip; a replay of the same seed must land every
// object at the same x with the same flip.
TEST_F(TZLevelBgTest, PlacementsDrawPositionGapAndFlipInThatOrder) {
    TZLevelInfo mixed = zoneOneLevel(1000);
    for (const char* name :
         {"lamp_post", "hydrant", "house_ruin", "billboard", "skyline_a", "skyline_b"}) {
        mixed.bgAssets.push_back(element(name));
    }
    TZLevelInfo::BgAssetInfo anim = element("lantern");
    anim.isAnimation = 1;
    mixed.bgAssets.push_back(anim);  // index 8
    mixed.fgElements = {2, 8, 3};
    mixed.closeBgElements = {4, 5};
    mixed.farBgElements = {6, 8, 7};
    // Seeded before build, because the placements are drawn while the background is being created.
    srand48(99);
    TZLevelBg* b = build(mixed);

    struct Layer {
        const char* what;
        const std::vector<int>& list;
        const engine::Vector<engine::Sprite*>& objects;
        // Copied after build, so it holds the cursor as the initial fill left it; no update may
        // run before the comparison.
        float cursor;
        bool randomGap;
        double gapBase;
        double gapRandom;
    };
    const double w = W();
    const Layer layers[] = {
        {"foreground", mixed.fgElements, b->fgObjects, b->fgCursor, true, 0.175 * w, 0.4},
        {"near", mixed.closeBgElements, b->nearObjects, b->nearCursor, true, 0.15 * w, 0.3},
        {"far", mixed.farBgElements, b->farObjects, b->farCursor, false, 0, 0},
    };
    srand48(99);
    // The layers share one random stream, so they must be replayed in the order they were filled:
    // foreground, near, far.
    for (const Layer& layer : layers) {
        float cursor = 0;
        size_t placed = 0;
        while (cursor < W() * 1.1f) {
            const long p = lrand48() % static_cast<long>(layer.list.size());
            // Drawn even when the entry turns out to be an animation, and not drawn at all for the
            // far layer; either slip would shift every later draw.
            const long r = layer.randomGap ? lrand48() : 0;
            const TZLevelInfo::BgAssetInfo& e = mixed.bgAssets[layer.list[p]];
            if (e.isAnimation) continue;
            const bool flip = lrand48() % 2 == 1;
            // Stops the test before at() could read past the end of the list.
            ASSERT_LT(placed, layer.objects.size()) << layer.what;
            engine::Sprite* s = layer.objects.at(placed);
            EXPECT_FLOAT_EQ(s->getPositionX(), cursor) << layer.what << " #" << placed;
            EXPECT_EQ(s->isFlippedX(), flip) << layer.what << " #" << placed;
            const float width =
                engine::Sprite::create(e.texturePath)->getContentSize().width * b->roadScale;
            // The last digit of the draw picks one of ten steps: r = 27 gives 7 tenths of
            // gapRandom on top of gapBase.
            const float gap = layer.randomGap
                                  ? static_cast<float>(layer.gapBase + static_cast<double>(r % 10) *
                                                                           layer.gapRandom / 10.0)
                                  : 0.0f;
            cursor += width + gap;
            ++placed;
        }
        // Catches surplus objects, which the loop above would not notice.
        EXPECT_EQ(placed, layer.objects.size()) << layer.what;
        EXPECT_FLOAT_EQ(layer.cursor, cursor) << layer.what;
    }
}
