// The warning over an enemy's coming blow, watched in a real level for every kind: it shows a
// quarter of a second or more before each blow lands, whether the enemy walks up to a standing
// or a walking hero, strikes again and again, or is struck in between; it goes out again between
// blows; and it changes nothing the fight does.
#include "level/TZWindUpMark.h"

#include "LevelFixture.h"

namespace {

using leveltest::LevelTest;

struct Watch {
    int blows = 0;
    int shortestLead = 1 << 30;  // frames the mark showed before a blow, the fewest
    bool outBetweenBlows = true;
};

class WindUpTest : public LevelTest {
protected:
    // `frames` frames of one enemy of `kind` coming from the right at a hero who walks at it
    // or stands, and who strikes it every `strikeEvery` frames (0: never). Every blow the
    // enemy lands is seen through the level's count of the hero's landed blows, which each
    // blow at him clears, whatever state he is in.
    Watch watch(const std::string& kind, bool heroWalks, int strikeEvery, int frames = 900) {
        hero()->stopMoving();
        hero()->setPositionX(W() * 0.25f);
        hero()->hp = hero()->maxHp = 1.0e6f;
        TZEnemy* enemy = spawn(kind, W() * 0.75f);
        enemy->hp = enemy->maxHp = 1.0e6f;
        EXPECT_NE(enemy->windUp, nullptr) << kind;
        Watch w;
        if (!enemy->windUp) return w;
        EXPECT_FALSE(enemy->windUp->isShowing()) << kind << ": far off, nothing is coming yet";
        if (heroWalks) hero()->moveTo(TZCharacter::Right);
        int shownSince = -1;
        bool wentOut = true;
        const bool standing = enemy->positionsType == 0;
        for (int f = 0; f < frames; ++f) {
            if (strikeEvery > 0 && f % strikeEvery == 0 &&
                hero()->currentState == TZCharacter::Idle && !hero()->isMoving) {
                standing ? hero()->startPunch() : hero()->startKick();
            }
            level->fight().hitCount = 1000;
            step(1);
            if (level->fight().hitCount < 1000) {
                ++w.blows;
                const int lead = shownSince < 0 ? 0 : f - shownSince;
                w.shortestLead = std::min(w.shortestLead, lead);
                if (!wentOut) w.outBetweenBlows = false;
                wentOut = false;
            }
            if (enemy->windUp->isShowing()) {
                if (shownSince < 0) shownSince = f;
            } else {
                shownSince = -1;
                wentOut = true;
            }
        }
        level->removeEnemy(enemy);
        return w;
    }
};

TEST_F(WindUpTest, EveryBlowOfEveryKindIsAnnouncedAQuarterSecondAhead) {
    startLevel(leveltest::zoneOneLevel(100000));
    struct Case {
        bool heroWalks;
        int strikeEvery;
    };
    const Case cases[] = {{false, 0}, {true, 0}, {false, 53}, {true, 23}};
    const int quarter = 15;  // frames at 60 a second
    for (const char* kind :
         {"zombie", "fat", "dog", "cat", "zombie2", "zombie4", "boss1", "boss2", "boss3"}) {
        for (const Case& c : cases) {
            const Watch w = watch(kind, c.heroWalks, c.strikeEvery);
            const std::string what = std::string(kind) + (c.heroWalks ? ", hero walking" : "") +
                                     ", struck every " + std::to_string(c.strikeEvery);
            EXPECT_GE(w.blows, 3) << what;
            EXPECT_GE(w.shortestLead, quarter) << what;
            EXPECT_TRUE(w.outBetweenBlows) << what << ": the mark never went out";
        }
    }
}

TEST_F(WindUpTest, OutForTheDeadAndWhenTheHeroIsGone) {
    startLevel(leveltest::zoneOneLevel(100000));
    TZEnemy* zombie = spawn("zombie", hero()->getPositionX() + 30);
    step(3);
    ASSERT_TRUE(zombie->windUp->isShowing()) << "in reach and about to strike";
    zombie->setDamage(zombie->hp);
    step(1);
    EXPECT_FALSE(zombie->windUp->isShowing());

    TZEnemy* cat = spawn("cat", hero()->getPositionX() + 30);
    step(3);
    ASSERT_TRUE(cat->windUp->isShowing());
    hero()->setDamage(hero()->hp + 1, false);
    step(1);
    EXPECT_FALSE(cat->windUp->isShowing()) << "no blow comes at a dead hero";
}

}  // namespace
