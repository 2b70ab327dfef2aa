// The zone bosses in a real level: each one's two blows and their wind-ups, the change of
// pattern past half its health, blows that hurt it without felling it at once, its bar, and its
// fall ending the level.
#include "level/TZBoss.h"

#include "LevelFixture.h"
#include "level/TZBossBar.h"
#include "skeletal/Animation.h"

namespace {

using leveltest::LevelTest;

class BossTest : public LevelTest {
protected:
    TZBoss* spawnBoss(const std::string& name, float x) {
        TZEnemy* enemy = spawn(name, x);
        auto* boss = dynamic_cast<TZBoss*>(enemy);
        EXPECT_NE(boss, nullptr) << name << " is not a boss";
        return boss;
    }
    // The attacks the boss starts over `frames` frames, in order, while it stands in reach of
    // a hero who takes no damage.
    std::vector<std::string> attacksOver(TZBoss* boss, int frames) {
        std::vector<std::string> started;
        // One under way when the watch begins is not counted.
        bool attacking = boss->currentState == TZCharacter::Attack;
        for (int f = 0; f < frames; ++f) {
            hero()->hp = hero()->maxHp;
            hero()->currentState = TZCharacter::Idle;
            step(1);
            const bool now = boss->currentState == TZCharacter::Attack;
            if (now && !attacking)
                started.push_back(boss->skeleton->getCurrent()->getAnimationName());
            attacking = now;
        }
        return started;
    }
};

TEST_F(BossTest, EachBossSmashesThenPastHalfAlternatesSwipeAndSmashFaster) {
    for (const char* name : {"boss1", "boss2", "boss3"}) {
        SCOPED_TRACE(name);
        startLevel(leveltest::zoneOneLevel(100000));
        TZBoss* boss = spawnBoss(name, hero()->getPositionX() + 40);
        ASSERT_NE(boss, nullptr);
        // Every blow of it has a wind-up of at least 0.4 s before it lands.
        for (const char* blow : {"smash", "swipe"}) {
            const skeletal::Animation* a = boss->skeleton->getData()->findAnimation(blow);
            ASSERT_NE(a, nullptr) << blow;
            ASSERT_FALSE(a->events.empty());
            EXPECT_GE(a->events.front().time, 0.4f) << blow;
        }
        const float calmSpeed = boss->speed;
        std::vector<std::string> calm = attacksOver(boss, 300);
        ASSERT_GE(calm.size(), 3u);
        for (const std::string& a : calm) EXPECT_EQ(a, "smash");
        EXPECT_FALSE(boss->enraged());

        while (boss->hp > boss->maxHp * 0.5f) boss->setDamage(TZBoss::kMostPerBlow);
        EXPECT_TRUE(boss->enraged());
        EXPECT_FLOAT_EQ(boss->speed, calmSpeed * TZBoss::kEnragedSpeed);
        std::vector<std::string> enraged = attacksOver(boss, 300);
        ASSERT_GE(enraged.size(), 4u);
        for (size_t i = 0; i < enraged.size(); ++i) {
            EXPECT_EQ(enraged[i], i % 2 == 0 ? "swipe" : "smash") << i;
        }
        engine::Director::getInstance()->reset();
    }
}

TEST_F(BossTest, NoBlowFellsItAtOnceAndItsBarShowsWhatIsLeft) {
    startLevel(leveltest::zoneOneLevel(100000));
    TZBoss* boss = spawnBoss("boss2", hero()->getPositionX() + 40);
    ASSERT_NE(boss, nullptr);
    ASSERT_NE(boss->bar(), nullptr);
    EXPECT_EQ(boss->bar()->getParent(), level->getGuiLayer()) << "on the HUD while it fights";
    const float full = boss->maxHp;

    boss->setCriticalDamage();  // what a power blow does
    EXPECT_TRUE(boss->isAlive);
    EXPECT_FLOAT_EQ(boss->hp, full - TZBoss::kPowerBlow);
    EXPECT_EQ(boss->currentState, TZCharacter::Hit) << "a power blow knocks it back";

    step(40);
    level->heroJump();  // kills every other enemy
    EXPECT_TRUE(boss->isAlive);
    EXPECT_FLOAT_EQ(boss->hp, full - TZBoss::kPowerBlow - TZBoss::kMostPerBlow);
    EXPECT_FLOAT_EQ(boss->bar()->share(), boss->hp / full);

    boss->setDamage(1);
    EXPECT_NE(boss->currentState, TZCharacter::Hit) << "a plain blow does not stop it";
}

TEST_F(BossTest, ItsFallEndsTheLevel) {
    startLevel(leveltest::zoneOneLevel(100000));
    TZBoss* boss = spawnBoss("boss1", hero()->getPositionX() + 40);
    ASSERT_NE(boss, nullptr);
    EXPECT_FALSE(level->fight().finishReached);
    while (boss->isAlive) boss->setDamage(TZBoss::kMostPerBlow);
    EXPECT_TRUE(level->fight().finishReached);
    EXPECT_TRUE(harness().stepUntil([this] { return level->fight().levelCompleted; }, 600));
}

}  // namespace
