// Every character stands on a soft shadow that keeps to its body: as wide as the body, on the
// ground under it, smaller and fainter while the body is off the ground, and following a body
// thrown back in its fall.
#include "level/TZShadow.h"

#include <string>

#include "tests/game/level/LevelFixture.h"

using leveltest::zoneOneLevel;

namespace {

TZShadow* shadowOf(TZCharacter* c) {
    TZShadow* found = nullptr;
    for (engine::Node* child : c->getChildren()) {
        if (auto* s = dynamic_cast<TZShadow*>(child)) {
            EXPECT_EQ(found, nullptr) << "one shadow";
            found = s;
        }
    }
    return found;
}

float width(const TZShadow* s) {
    return s->getContentSize().width * s->getScaleX();
}

class ShadowTest : public leveltest::LevelTest {
protected:
    void SetUp() override {
        leveltest::LevelTest::SetUp();
        startLevel(zoneOneLevel(100000));
        ASSERT_NE(level, nullptr);
    }
};

TEST_F(ShadowTest, EveryCharacterStandsOnAShadowAsWideAsItsBody) {
    std::vector<TZCharacter*> everyone = {hero()};
    for (const char* name : {"zombie", "fat", "dog", "cat", "zombie2", "zombie4"}) {
        everyone.push_back(spawn(name, W() * 0.8f));
    }
    harness().step();
    for (TZCharacter* c : everyone) {
        SCOPED_TRACE(c == hero() ? std::string("hero") : static_cast<TZEnemy*>(c)->name);
        TZShadow* shadow = shadowOf(c);
        ASSERT_NE(shadow, nullptr);
        ASSERT_NE(shadow->getTexture(), nullptr) << "its picture is there";
        EXPECT_TRUE(shadow->isVisible());
        EXPECT_LT(shadow->getLocalZOrder(), c->skeleton->getLocalZOrder()) << "under the figure";
        EXPECT_EQ(shadow->getPositionY(), 0.0f) << "on the ground at the feet";
        const float body = c->skeleton->getSkeletonBoundingBox().size.width;
        EXPECT_GT(width(shadow), body * 0.6f);
        EXPECT_LT(width(shadow), body * 1.2f);
        EXPECT_LT(shadow->getScaleY() * shadow->getContentSize().height, width(shadow) * 0.5f)
            << "flat on the road";
    }
}

TEST_F(ShadowTest, InTheAirTheShadowShrinksAndFades) {
    TZShadow* shadow = shadowOf(hero());
    ASSERT_NE(shadow, nullptr);
    harness().step();
    const float onGround = width(shadow);
    const uint8_t opacity = shadow->getOpacity();
    level->fight().superModePoints = 100;
    level->heroStartJump();
    // The top of the leap.
    harness().step(static_cast<int>(0.4f * 60));
    EXPECT_LT(width(shadow), onGround * 0.85f);
    EXPECT_LT(shadow->getOpacity(), opacity);
}

TEST_F(ShadowTest, TheShadowFollowsABodyThrownBack) {
    TZEnemy* zombie = spawn("zombie", hero()->getPositionX() + 150);
    zombie->stopMoving();
    harness().step();
    TZShadow* shadow = shadowOf(zombie);
    ASSERT_NE(shadow, nullptr);
    const float before = shadow->getPositionX();
    zombie->setCriticalDamage();  // thrown back, away from the way it faces
    harness().step(50);
    // The zombie faces left, towards the hero, so its node is mirrored: "back" is +x on screen
    // and -x in its own space.
    EXPECT_LT(shadow->getPositionX(), before - 30);
}

// A body drawn a little up the road (one of a file of enemies) keeps its shadow at its feet,
// at full size: it is on the ground there, not in the air.
TEST_F(ShadowTest, ABodyDrawnFurtherUpTheRoadStandsOnItsShadow) {
    TZEnemy* zombie = spawn("zombie", hero()->getPositionX() + 150);
    zombie->stopMoving();
    harness().step();
    TZShadow* shadow = shadowOf(zombie);
    ASSERT_NE(shadow, nullptr);
    const float onRoad = width(shadow);
    zombie->setBodyOffset(engine::Vec2(12, 20));
    harness().step(3);
    EXPECT_FLOAT_EQ(shadow->getPositionY(), zombie->skeleton->getPositionY());
    EXPECT_NEAR(width(shadow), onRoad, onRoad * 0.08f) << "not shrunk as if in the air";
}

}  // namespace

namespace {

// Quads drawn from the shadow picture (its page when it shares one), and in how many batches.
struct ShadowDraws {
    int quads = 0;
    int batches = 0;
};

ShadowDraws shadowDraws(const TZShadow* any) {
    const engine::Texture* t = any->getTexture();
    const engine::Texture* drawn = t && t->getAtlasPage() ? t->getAtlasPage() : t;
    ShadowDraws out;
    for (const engine::DrawBatch& b :
         engine::Director::getInstance()->getLastDrawList().batches()) {
        if (b.texture == drawn) {
            ++out.batches;
            out.quads += static_cast<int>(b.indexCount / 6);
        }
    }
    return out;
}

}  // namespace

// Drawn each under its own figure, every shadow split the run of figures into two more draw
// calls; drawn together before the characters, they are one.
TEST_F(ShadowTest, EveryShadowOnTheRoadIsDrawnInOneBatchBeforeTheCharacters) {
    std::vector<TZCharacter*> everyone = {hero()};
    for (const char* name : {"zombie", "zombie", "fat", "dog", "zombie4"}) {
        everyone.push_back(spawn(name, W() * 0.7f));
    }
    harness().step(2);
    const ShadowDraws draws = shadowDraws(shadowOf(hero()));
    EXPECT_EQ(draws.quads, static_cast<int>(everyone.size()));
    EXPECT_EQ(draws.batches, 1);

    // A character that is hidden hides its shadow too; one that goes takes its shadow along.
    everyone[1]->setVisible(false);
    level->removeEnemy(static_cast<TZEnemy*>(everyone[2]));
    harness().step(2);
    EXPECT_EQ(shadowDraws(shadowOf(hero())).quads, static_cast<int>(everyone.size()) - 2);
}
